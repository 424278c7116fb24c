// Measures the web edition's page in Chromium against a bare page that only shows the same
// picture at the same size (and, for the click, a button that changes one text):
// - navigation: from the navigation's start to the paint of the window, the largest
//   contentful paint (the picture, drawn with the controls in the same frame);
// - click: from a click on input X1 (X2 entered) to the end of the frame that shows the repainted output.
// Each round measures both pages in alternating order; a ratio is the median of the ratios
// paired within a round, given with its quartiles. Also prints the page's size.
// Usage: node measure.mjs PAGE.html ROUNDS [PAGE_WITH_PNG.html TRAINER.wasm PICTURES_DIR]
import { readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { launch } from '../tests/chromium.mjs';
import { pageDataOf } from '../tests/page_data.mjs';

const [pageFile, roundsText, pngPageFile, moduleFile, picturesDir] = process.argv.slice(2);
const rounds = Number(roundsText);
const data = pageDataOf(pageFile);

// The bare page: the first picture of the default form in a box of the window's size, and a
// button on the place of input X1 that sets a text where the output indicator is.
const barePage = join(dirname(pageFile), 'bare.html');
writeFileSync(barePage, `<!DOCTYPE html><html lang="ru" data-ready="true"><head><meta charset="utf-8">
<style>body{margin:0} #window{position:relative;width:420px;height:395px} img{width:100%;height:100%}
#input-a{position:absolute;left:45px;top:137px;width:23px;height:24px}
#output-shown{position:absolute;left:353px;top:176px;width:22px;height:24px;background:#fff}</style></head>
<body><div id="window"><img src="${data.pictures[data.forms[0].pictures[0]]}" alt=""><button id="input-a">?</button><div id="output-shown"> ?</div></div>
<script>let level = 0; document.getElementById('input-a').onclick = () => { document.getElementById('output-shown').textContent = ' ' + (level ^= 1); };</script>
</body></html>`);

// In both pages before their scripts: the largest contentful paint, and the click's frame.
const probe = () => {
  window.benchPaints = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.benchPaints.push(entry.renderTime || entry.startTime);
  }).observe({ type: 'largest-contentful-paint', buffered: true });
  window.benchClick = () => new Promise((done) => {
    const button = document.getElementById('input-a');
    const output = document.getElementById('output-shown');
    const before = output.textContent;
    const start = performance.now();
    button.click();
    if (output.textContent === before) throw new Error('the click changed no output');
    // The frame that shows the change has ended when a task queued from its animation frame runs.
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(performance.now() - start);
      channel.port2.postMessage(0);
    });
  });
};

const measure = async (browser, url) => {
  const context = await browser.newContext({ viewport: { width: 420, height: 460 } });
  await context.addInitScript(probe);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  await page.waitForFunction(() => window.benchPaints.length > 0 && document.querySelector('img').complete);
  await page.waitForTimeout(100);
  const navigation = await page.evaluate(() => window.benchPaints.at(-1));
  // With X2 entered, every click on X1 changes the output.
  if (await page.$('#input-b')) await page.click('#input-b');
  const clicks = [];
  for (let i = 0; i < 5; i += 1) clicks.push(await page.evaluate(() => window.benchClick()));
  await context.close();
  clicks.sort((a, b) => a - b);
  return { navigation, click: clicks[2] };
};

const quartiles = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => {
    const position = (sorted.length - 1) * q;
    const low = Math.floor(position);
    return sorted[low] + (sorted[Math.min(low + 1, sorted.length - 1)] - sorted[low]) * (position - low);
  };
  return [at(0.25), at(0.5), at(0.75)];
};

const browser = await launch();
const pairs = { navigation: [], click: [] };
const times = { page: { navigation: [], click: [] }, bare: { navigation: [], click: [] } };
for (let round = 0; round < rounds; round += 1) {
  const order = round % 2 === 0 ? ['page', 'bare'] : ['bare', 'page'];
  const result = {};
  for (const subject of order) result[subject] = await measure(browser, `file://${subject === 'page' ? pageFile : barePage}`);
  for (const what of ['navigation', 'click']) {
    pairs[what].push(result.page[what] / result.bare[what]);
    times.page[what].push(result.page[what]);
    times.bare[what].push(result.bare[what]);
  }
}
await browser.close();

const ms = (value) => `${value.toFixed(2)} ms`;
console.log(`| measure | page | bare page | ratio (quartiles) | rounds |`);
console.log(`|---|---|---|---|---|`);
for (const [what, name] of [['navigation', 'navigation to the first complete paint'], ['click', 'click on X1 to the repainted output']]) {
  const [q1, median, q3] = quartiles(pairs[what]);
  console.log(`| ${name} | ${ms(quartiles(times.page[what])[1])} | ${ms(quartiles(times.bare[what])[1])} | ${median.toFixed(3)} (${q1.toFixed(3)}-${q3.toFixed(3)}) | ${rounds} |`);
}
const size = statSync(pageFile).size;
console.log(`| the pupils' page's size (SVG) | ${size} B | | goal <= 409600 B: ${size <= 409600 ? 'met' : 'missed'} | |`);
if (pngPageFile) {
  const pngSize = statSync(pngPageFile).size;
  console.log(`| - the same page with PNG at twice the size | ${pngSize} B | | ${pngSize <= 409600 ? 'within' : 'beyond'} 409600 B | |`);
  console.log(`| trainer module | ${statSync(moduleFile).size} B | | | |`);
  for (const ext of ['svg', 'png']) {
    let total = 0;
    for (const form of readdirSync(picturesDir)) for (const n of [1, 2, 3, 4]) total += statSync(join(picturesDir, form, `${n}.${ext}`)).size;
    console.log(`| the 12 picture files as ${ext.toUpperCase()}${ext === 'png' ? ' (840 x 790)' : ''} | ${total} B | | | |`);
  }
}
