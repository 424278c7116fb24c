// The page's controls against the program's: the page at the 96-dpi size (the window 420 pixels
// wide, one device pixel to a CSS pixel) in Chromium beside the rectangles the running program
// reports under Wine (tervix_web_rects), control by control of the control table. Each edge may
// lie at most 2 pixels from the program's. Saves both shots and the differences in OUT_DIR.
// Usage: node rectangles_test.mjs PAGE.html PROGRAM_RECTS.txt LAYOUT.json OUT_DIR
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, open } from './chromium.mjs';

const [pageFile, rectsFile, layoutFile, outDir] = process.argv.slice(2);
const layout = JSON.parse(readFileSync(layoutFile, 'utf8'));
const program = new Map(readFileSync(rectsFile, 'utf8').trim().split(/\r?\n/).map((line) => {
  const [id, left, top, width, height] = line.trim().split(/\s+/).map(Number);
  return [id, { left, top, width, height }];
}));
const kAllowedPixels = 2;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('every control of the table stands where the program has it, within 2 pixels', async () => {
  assert.equal(program.size, layout.controls.length, 'the program reported every control');
  // Room for the window at its 96-dpi size and the two switches under it.
  const page = await newPage(browser, { viewport: { width: 420, height: 540 }, deviceScaleFactor: 1 });
  await open(page, `file://${pageFile}`);
  const onPage = await page.evaluate(() => {
    const client = document.getElementById('window').getBoundingClientRect();
    return Object.fromEntries([...document.querySelectorAll('[data-control]')].map((element) => {
      const r = element.getBoundingClientRect();
      return [element.dataset.control, { left: r.left - client.left, top: r.top - client.top, width: r.width, height: r.height }];
    }));
  });
  await page.locator('#window').screenshot({ path: join(outDir, 'page.png') });
  await page.context().close();

  const lines = ['control           program (l t w h)     page (l t w h)          largest edge difference'];
  let largest = 0;
  for (const control of layout.controls) {
    const want = program.get(control.id);
    const got = onPage[control.id];
    assert.ok(want && got, `control ${control.id} on both`);
    const edges = (r) => [r.left, r.top, r.left + r.width, r.top + r.height];
    const differences = edges(got).map((value, i) => Math.abs(value - edges(want)[i]));
    const worst = Math.max(...differences);
    largest = Math.max(largest, worst);
    lines.push(`${String(control.id).padEnd(6)} ${(control.text ?? '(name)').slice(0, 10).padEnd(10)} ` +
      `${[want.left, want.top, want.width, want.height].join(' ').padEnd(21)} ` +
      `${[got.left, got.top, got.width, got.height].map((v) => +v.toFixed(2)).join(' ').padEnd(23)} ${+worst.toFixed(2)}`);
    assert.ok(worst <= kAllowedPixels, `control ${control.id}: edges ${differences} pixels from the program's`);
  }
  lines.push(`largest difference: ${+largest.toFixed(2)} px`);
  writeFileSync(join(outDir, 'rectangles.txt'), `${lines.join('\n')}\n`);
  console.log(lines.join('\n'));
});
