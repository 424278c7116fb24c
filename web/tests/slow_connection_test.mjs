// The pupils' page over a slow connection, in a real Chromium: a server sends the file up to a
// point and holds the rest, and the page must paint nothing before the trainer's script, let the
// first element be used before the rest has come, and keep «Проверь себя» from delaying it.
// Usage: node slow_connection_test.mjs PAGE.html
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage } from './chromium.mjs';
import { formPictures, pageDataOf } from './page_data.mjs';

const [pageFile] = process.argv.slice(2);
const pageData = pageDataOf(pageFile);
// The default form's pictures, the first one in the window from the start.
const firstForm = formPictures(pageData, pageData.forms[0].key);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// A server of a slow connection: it sends the page up to `split` and holds the rest until
// it is released.
const holdingBack = async (html, split) => {
  let rest = null;
  const server = createServer((request, response) => {
    if (request.url !== '/tervix.html') { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.write(html.subarray(0, split));
    rest = () => response.end(html.subarray(split));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/tervix.html`,
    release: () => { rest?.(); rest = null; },
    close: () => new Promise((done) => server.close(done)),
  };
};

// The first frame the page paints is the window usable: while the file has come only up to the
// trainer's script (the style, the window, its picture and texts) the page paints nothing, and
// its first animation frame, once the script has come, finds the trainer ready. A frame before
// it would cost a slow computer a layout and a paint of a window whose buttons do nothing yet.
test('no frame is painted before the trainer\'s script has come, and the first one shows it ready', async () => {
  const html = readFileSync(pageFile);
  const split = html.indexOf('<script id="tervix-trainer">');
  assert.ok(split > 0 && html.indexOf('<img id="picture"') < split, 'the window and its picture come before the trainer\'s script');
  assert.match(html.subarray(0, html.indexOf('</head>')).toString('utf8'), /<link rel="expect" href="#tervix-trainer" blocking="render">/);
  const server = await holdingBack(html, split);
  const page = await newPage(browser);
  try {
    await page.addInitScript(() => {
      window.frames = [];
      const frame = () => {
        window.frames.push(document.documentElement?.dataset.ready === 'true');
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    page.goto(server.url).catch(() => {});
    await page.waitForFunction(() => document.getElementById('picture')?.complete);
    // Time for the frames a page that rendered meanwhile would have painted.
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.frames), [], 'no frame before the trainer\'s script');
    server.release();
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => window.frames.length > 0);
    assert.equal(await page.evaluate(() => window.frames[0]), true, 'the first frame finds the trainer ready');
    assert.deepEqual(page.errors, []);
  } finally {
    server.release();
    await page.context().close();
    await server.close();
  }
});

// A slow connection delivers the file from its start: the first screen is at the start, and
// the element can be used before the other pictures have come. The server here sends the page
// up to them and holds the rest until it is told.
test('the first element is drawn and used before the rest of the file has arrived', async () => {
  const html = readFileSync(pageFile);
  const split = html.indexOf('<script id="tervix-next-pictures"');
  assert.ok(split > 0 && split < html.indexOf('<template id="tervix-quiz-parts"'), 'the next pictures come after the trainer, before the quiz');
  const firstPart = html.subarray(0, split).toString('utf8');
  assert.equal(firstPart.match(/data:image\//g).length, 1, 'only the first picture comes before them');
  const server = await holdingBack(html, split);
  const release = () => server.release();
  const page = await newPage(browser);
  try {
    await page.addInitScript(() => {
      window.paintedPictures = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (entry.element) window.paintedPictures.push(entry.element.id);
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
    page.goto(server.url).catch(() => {});
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => window.paintedPictures.includes('picture'));
    assert.equal(await page.evaluate(() => document.readyState), 'loading', 'the rest is still on its way');
    assert.equal(await page.textContent('h1'), ' Элемент ИЛИ');
    assert.equal(await page.getAttribute('#picture', 'src'), firstForm[0]);
    await page.click('#input-a');
    await page.click('#input-b');
    assert.equal(await page.textContent('#output-shown'), ' 0');
    // A step before the next picture has come shows none rather than a wrong one.
    await page.click('#next');
    assert.equal(await page.textContent('h1'), ' Элемент И');
    assert.equal(await page.getAttribute('#picture', 'src'), null);
    release();
    await page.waitForFunction(() => document.readyState !== 'loading');
    await page.waitForFunction((src) => document.getElementById('picture').getAttribute('src') === src, firstForm[1]);
    assert.deepEqual(page.errors, []);
  } finally {
    release();
    await page.context().close();
    await server.close();
  }
});

// The trainer does not wait for «Проверь себя»: with the quiz's part of the file (its style, its
// panel, the circuits, its module, its script) held back the trainer works, and a mode chosen
// meanwhile opens once that part has come, its panel under the window and styled.
test('the trainer is usable before «Проверь себя» has arrived, and a mode chosen early opens then', async () => {
  const html = readFileSync(pageFile);
  const split = html.indexOf('<template id="tervix-quiz-parts"');
  assert.ok(split > 0 && split < html.indexOf('<script id="tervix-pictures"'), 'the quiz comes before the other pictures');
  const firstPart = html.subarray(0, split).toString('utf8');
  for (const quizPart of ['const tervixQuiz', 'id="quiz"', '#quiz', 'tervix-circuits', 'tervix-quiz-module']) {
    assert.ok(!firstPart.includes(quizPart), `nothing of the quiz before the trainer is usable: ${quizPart}`);
  }
  const server = await holdingBack(html, split);
  const release = () => server.release();
  const page = await newPage(browser);
  try {
    page.goto(server.url).catch(() => {});
    await page.waitForSelector('html[data-ready="true"]');
    await page.click('#input-a');
    await page.click('#input-b');
    assert.equal(await page.textContent('#output-shown'), ' 0');
    // The default form's other pictures came before the quiz's part: a step shows its picture.
    await page.click('#next');
    await page.waitForFunction((src) => document.getElementById('picture').getAttribute('src') === src, firstForm[1]);
    assert.equal(await page.evaluate(() => document.readyState), 'loading', 'the rest is still on its way');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.quizReady), undefined);
    await page.check('#modes input[value="quiz"]');
    release();
    await page.waitForSelector('html[data-quiz-ready="true"]');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.mode), 'quiz');
    assert.equal(await page.isHidden('#quiz'), false);
    assert.deepEqual(await page.evaluate(() => {
      const panel = document.getElementById('quiz');
      return [panel.previousElementSibling.id, panel.parentElement.id, getComputedStyle(panel).overflowY,
        document.getElementById('tervix-quiz-parts')];
    }), ['window', 'main', 'visible', null], 'the panel under the window, in the main landmark, with its style');
    assert.deepEqual(page.errors, []);
  } finally {
    release();
    await page.context().close();
    await server.close();
  }
});
