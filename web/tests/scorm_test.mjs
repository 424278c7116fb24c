// The SCORM 1.2 package: its manifest, and its one SCO in a test LMS (scorm-again's SCORM 1.2
// API in a harness page) served from a loopback HTTP server. Checks the calls the page makes:
// LMSInitialize, «incomplete» at the start, the progress in cmi.suspend_data with LMSCommit,
// «completed» once every element has seen all four input combinations, LMSFinish when the
// learner leaves; a second session goes on from the first one's progress.
// Usage: node scorm_test.mjs PACKAGE.zip CASES.json
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, serve } from './chromium.mjs';

const [packageFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const here = dirname(fileURLToPath(import.meta.url));

const site = mkdtempSync(join(tmpdir(), 'tervix-scorm-'));
execFileSync('unzip', ['-q', packageFile, '-d', join(site, 'sco')]);
copyFileSync(join(here, 'scorm_harness.html'), join(site, 'harness.html'));
copyFileSync(join(here, '..', 'node_modules', 'scorm-again', 'dist', 'scorm12.min.js'), join(site, 'scorm12.min.js'));

let browser;
let server;
before(async () => { browser = await launch(); server = await serve(site); });
after(async () => { await browser.close(); await server.close(); rmSync(site, { recursive: true, force: true }); });

test('the package: a SCORM 1.2 manifest with one SCO, the same page as the download', () => {
  assert.deepEqual(readdirSync(join(site, 'sco')).sort(), ['imsmanifest.xml', 'tervix.html']);
  const manifest = readFileSync(join(site, 'sco', 'imsmanifest.xml'), 'utf8');
  assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
  assert.equal(manifest.match(/adlcp:scormtype="sco"/g).length, 1);
  assert.match(manifest, /<resource [^>]*href="tervix\.html"/);
  assert.match(manifest, /<item identifier="[^"]+" identifierref="tervix-resource">/);
  const zipped = execFileSync('unzip', ['-Z1', packageFile], { encoding: 'utf8' }).trim().split('\n');
  assert.deepEqual(zipped, ['imsmanifest.xml', 'tervix.html'], 'the manifest first, no folders');
});

const clickAll = async (frame, rows) => {
  const selectors = { inputA: '#input-a', inputB: '#input-b', back: '#back', next: '#next' };
  for (const row of rows) if (row.click) await frame.click(selectors[row.click]);
};
const callsOf = (page) => page.evaluate(() => window.calls.splice(0));
const setValues = (calls, element) => calls.filter(([name, e]) => name === 'LMSSetValue' && e === element).map(([, , v]) => v);

test('two sessions: incomplete, the progress kept and restored, completed, commit and finish', async () => {
  const page = await newPage(browser, { viewport: { width: 480, height: 520 } });
  await page.goto(`${server.url}/harness.html`);
  const truth = cases.walks.find((walk) => walk.name === 'TruthTables');
  // Element 1's and element 2's combinations: rows 0 to 8 reach element 1's four, then the
  // step and element 2's.
  const firstSession = truth.rows.slice(0, truth.rows.findIndex((row, i) => i > 8 && row.click === 'next'));

  await page.evaluate(() => window.startSession(null));
  const frame = page.frameLocator('#sco');
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.ready === 'true');
  let calls = await callsOf(page);
  assert.deepEqual(calls[0].slice(0, 1), ['LMSInitialize']);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['incomplete']);
  assert.ok(calls.some(([name]) => name === 'LMSCommit'));

  const scoFrame = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
  await clickAll(scoFrame, firstSession);
  calls = await callsOf(page);
  const progressValues = setValues(calls, 'cmi.suspend_data');
  assert.equal(progressValues.at(-1), 'tervix-progress:ff', 'all four combinations of elements 1 and 2');
  assert.ok(calls.filter(([name]) => name === 'LMSCommit').length >= progressValues.length, 'each change committed');
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), [], 'not completed yet');
  assert.equal(await frame.locator('#element-name').textContent(), ' Элемент И');

  const saved = await page.evaluate(() => window.endSession());
  calls = await callsOf(page);
  assert.deepEqual(calls.map(([name]) => name).slice(-1), ['LMSFinish']);
  assert.deepEqual(setValues(calls, 'cmi.core.exit'), ['suspend']);
  assert.equal(saved.cmi.suspend_data, 'tervix-progress:ff');
  assert.equal(saved.cmi.core.lesson_status, 'incomplete');

  // The second session: what the LMS kept is loaded back, the learner does elements 3 and 4.
  await page.evaluate((kept) => window.startSession({ cmi: { suspend_data: kept.cmi.suspend_data,
    core: { lesson_status: kept.cmi.core.lesson_status } } }), saved);
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.ready === 'true');
  calls = await callsOf(page);
  assert.ok(calls.some(([name, element]) => name === 'LMSGetValue' && element === 'cmi.suspend_data'));
  const second = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
  // The window starts at element 1 again; elements 1 and 2 need no more clicks.
  await clickAll(second, [{ click: 'next' }, { click: 'next' }]);
  await clickAll(second, truth.rows.slice(truth.rows.findIndex((row) => row.click === 'next' && row.element === 3) + 1,
    truth.rows.findIndex((row) => row.click === 'next' && row.element === 4)));
  calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), [], 'element 4 still to do');
  assert.equal(setValues(calls, 'cmi.suspend_data').at(-1), 'tervix-progress:fff');
  await clickAll(second, truth.rows.slice(truth.rows.findIndex((row) => row.click === 'next' && row.element === 4)));
  calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['completed']);
  assert.equal(setValues(calls, 'cmi.suspend_data').at(-1), 'tervix-progress:ffff');
  const lastSet = calls.findLastIndex(([name, element]) => name === 'LMSSetValue' && element === 'cmi.core.lesson_status');
  assert.ok(calls.slice(lastSet).some(([name]) => name === 'LMSCommit'), 'completion committed');

  const final = await page.evaluate(() => window.endSession());
  calls = await callsOf(page);
  assert.deepEqual(calls.map(([name]) => name).slice(-1), ['LMSFinish']);
  assert.equal(final.cmi.core.lesson_status, 'completed');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a third session after completion leaves «completed» as it is', async () => {
  const page = await newPage(browser, { viewport: { width: 480, height: 520 } });
  await page.goto(`${server.url}/harness.html`);
  await page.evaluate(() => window.startSession({ cmi: { suspend_data: 'tervix-progress:ffff', core: { lesson_status: 'completed' } } }));
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.ready === 'true');
  const scoFrame = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
  await clickAll(scoFrame, [{ click: 'inputA' }, { click: 'inputB' }]);
  const saved = await page.evaluate(() => window.endSession());
  const calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), []);
  assert.equal(saved.cmi.core.lesson_status, 'completed');
  await page.context().close();
});

test('without an LMS the package\'s page is the plain page', async () => {
  const page = await newPage(browser);
  await page.goto(`${server.url}/sco/tervix.html`);
  await page.waitForSelector('html[data-ready="true"]');
  await page.click('#input-a');
  await page.click('#input-b');
  assert.equal(await page.textContent('#output-shown'), ' 0');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
