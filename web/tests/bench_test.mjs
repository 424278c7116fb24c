// The web bench's own load (web/bench/load.mjs) puts nothing of its own on the page's main
// thread while it measures: the only scripts the page runs until its first element is usable are
// the page's and the bench's probe. Playwright's waiting would compile its injected script of
// about 300 KB there, inside the interval measured, and with the CPU slowed that alone is more
// than a third of the bare page's time. Also: the first element usable is found on the built page
// under each throttling, and a page that never gets ready is a failed load, not a sample.
// Usage: node bench_test.mjs PAGE.html
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './chromium.mjs';
import { measureLoad } from '../bench/load.mjs';

const [pageFile] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), 'tervix-bench-'));
copyFileSync(pageFile, join(folder, 'page.html'));
// A page whose picture never comes: it never gets usable.
writeFileSync(join(folder, 'never.html'), '<!DOCTYPE html><html lang="ru" data-ready="true"><body><h1 id="element-name">ИЛИ</h1><img id="picture" alt=""></body></html>');
let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve(folder);
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// Every script the page compiles during the load, with its address and its source's start.
const scriptsOf = async (condition) => {
  const scripts = [];
  const result = await measureLoad(browser, `${server.url}/page.html`, 'trainer', condition, {
    watch: async (page, session) => {
      session.on('Debugger.scriptParsed', (event) => scripts.push(event));
      await session.send('Debugger.enable');
    },
  });
  return { result, scripts };
};

for (const condition of [{ key: 'cpu', cpu: 4 }, { key: 'loopback' }]) {
  test(`${condition.key}: until the first element is usable the page runs its own scripts and the probe, nothing else`, async () => {
    const { result, scripts } = await scriptsOf(condition);
    assert.deepEqual(result.errors, []);
    assert.ok(result.usable > 0, 'a time for the first element usable');
    assert.ok(scripts.some((script) => script.url.endsWith('/page.html')), 'the page\'s own scripts are seen');
    // Scripts without an address are the probe (in the blank page first, then in the page) and
    // the expression that awaits it: none is large (Playwright's injected script is about 300 KB).
    // The page's WebAssembly modules are its own too.
    const foreign = scripts.filter((script) => !script.url.endsWith('/page.html') && script.length > 0 &&
      script.scriptLanguage !== 'WebAssembly');
    for (const script of foreign) {
      assert.ok(script.length < 8000, `a script of ${script.length} characters from ${script.url || 'no address'} ran in the page`);
    }
    assert.ok(foreign.length > 0 && foreign.length <= 3, `the probe and its awaiting: ${foreign.map((s) => s.length).join(', ')}`);
  });
}

test('a page that never shows its first element usable gives an error, no time', async () => {
  const result = await measureLoad(browser, `${server.url}/never.html`, 'trainer', { key: 'loopback' }, {
    watch: async (page) => { await page.addInitScript(() => { window.setTimeout = ((set) => (f, ms) => set(f, Math.min(ms, 500)))(window.setTimeout); }); },
  });
  assert.equal(result.usable, undefined);
  assert.match(result.errors.join('\n'), /not usable within/);
});
