// The page's unpacking (web/page/unpack.js) under node, against node's own zlib: every kind of
// DEFLATE block zlib writes (stored, fixed and dynamic codes, matches reaching back the whole
// window, streams of many blocks), the page's very blocks of pictures, and damaged streams refused
// with a message rather than read as something else.
// Usage: node unpack_test.mjs PAGE.html...
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { constants, deflateRawSync, inflateRawSync } from 'node:zlib';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const pages = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
// The page's base64 decoding is the trainer's (page.js): node has no Uint8Array.fromBase64, so
// here it takes the way of the browsers without one.
const pageScript = readFileSync(join(here, '..', 'page', 'page.js'), 'utf8');
const base64Decoding = /^const bytesOfBase64 = [\s\S]*?^};$/m.exec(pageScript);
assert.ok(base64Decoding, 'page.js defines bytesOfBase64');
const context = vm.createContext({ atob, TextDecoder, Uint8Array });
vm.runInContext(`${base64Decoding[0]}
${readFileSync(join(here, '..', 'page', 'unpack.js'), 'utf8')}
globalThis.unpacking = { tervixInflate, tervixUnpack, fromBase64: typeof Uint8Array.fromBase64 };`, context);
assert.equal(context.unpacking.fromBase64, 'undefined', 'the decoding under test is the page\'s own loop');
const { tervixInflate, tervixUnpack } = context.unpacking;
const inflate = (bytes) => Buffer.from(tervixInflate(new Uint8Array(bytes)));

// Bytes no compressor can shorten, from a fixed seed.
const noise = (length) => {
  const bytes = Buffer.alloc(length);
  let state = 20;
  for (let i = 0; i < length; i += 1) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
};
const svgLike = Buffer.from(Array.from({ length: 3000 }, (_, i) => `<path d="M ${i % 97}.25 ${i % 13}.5 L ${(i * 7) % 420} 395 Z"/>`).join('\n'));
const inputs = [
  ['nothing', Buffer.alloc(0)],
  ['one byte', Buffer.from('a')],
  ['a short text', Buffer.from('Элемент ИЛИ-НЕ, Элемент И-НЕ, Элемент ИЛИ')],
  ['noise over several stored blocks', noise(200000)],
  ['one byte repeated (matches of 258 at distance 1)', Buffer.alloc(100000, 0x41)],
  ['text like the pictures, matches reaching back the whole window', Buffer.concat([svgLike, noise(40000), svgLike])],
];
const settings = [
  ['stored', { level: 0 }],
  ['fixed codes', { level: 9, strategy: constants.Z_FIXED }],
  ['dynamic codes', { level: 9 }],
  ['small blocks', { level: 6, memLevel: 1 }],
];

for (const [name, input] of inputs) {
  test(`${name}: every kind of block zlib writes comes back byte for byte`, () => {
    for (const [kind, options] of settings) assert.ok(inflate(deflateRawSync(input, options)).equals(input), kind);
  });
}

test('the pages\' packed blocks: the same values as zlib reads from them', () => {
  assert.ok(pages.length > 0, 'no page given');
  for (const page of pages) {
    const html = readFileSync(page, 'utf8');
    const blocks = [...html.matchAll(/<script id="(tervix-[a-z-]*pictures)" type="text\/plain">([^<]*)<\/script>/g)];
    assert.deepEqual(blocks.map((block) => block[1]), ['tervix-next-pictures', 'tervix-pictures'], page);
    for (const [, id, base64] of blocks) {
      const expected = JSON.parse(inflateRawSync(Buffer.from(base64, 'base64')).toString('utf8'));
      assert.ok(expected.length > 0 && expected.every((address) => address.startsWith('data:image/')), id);
      // The context's arrays are of another realm: compared as JSON.
      assert.equal(JSON.stringify(tervixUnpack(base64)), JSON.stringify(expected), `${page}: ${id}`);
    }
  }
});

test('a damaged stream is refused with a message, never read as something else', () => {
  const packed = deflateRawSync(svgLike, { level: 9 });
  const stored = deflateRawSync(Buffer.from('Тервикс'), { level: 0 });
  const withStoredLength = Buffer.from(stored);
  withStoredLength[1] ^= 0x01;
  const cases = [
    ['cut short', packed.subarray(0, packed.length >> 1)],
    ['cut before its last byte', packed.subarray(0, packed.length - 1)],
    ['a block of the reserved type', Buffer.from([0x07])],
    ['a stored block whose length does not match its complement', withStoredLength],
    ['a stored block longer than the stream', stored.subarray(0, stored.length - 2)],
    ['a match reaching before the start', Buffer.from([0x03, 0x02, 0x00])],
  ];
  for (const [name, bytes] of cases) {
    assert.throws(() => inflate(bytes), /the packed data is damaged/, name);
  }
  // What zlib itself refuses, the page refuses too.
  const zlibRefuses = (bytes) => { try { inflateRawSync(bytes); return false; } catch { return true; } };
  for (const [name, bytes] of cases) assert.ok(zlibRefuses(bytes), `zlib refuses it too: ${name}`);
});
