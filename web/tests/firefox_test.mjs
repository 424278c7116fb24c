// The pupils' page from file:// in Debian's Firefox ESR, driven by puppeteer-core through
// WebDriver BiDi: the trainer answers a click, and a round of «Проверь себя» is played to its
// end, with the result code shown.
// Usage: node firefox_test.mjs PAGE.html CASES.json WORK
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { taskShown } from './quiz_walk.mjs';
import { rightChoice, wrongChoice } from './quiz_answers.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const [pageFile, casesFile, workDir] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const executablePath = process.env.TERVIX_FIREFOX || '/usr/bin/firefox-esr';

let browser;
before(async () => {
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, protocol: 'webDriverBiDi',
    // Nothing fetched in the background: no updates, no telemetry, no remote settings.
    extraPrefsFirefox: { 'app.update.enabled': false, 'network.proxy.type': 0, 'datareporting.policy.dataSubmissionEnabled': false },
  });
});
after(async () => { await browser.close(); });

// puppeteer's evaluate runs the same functions the Chromium tests give playwright's.
const frameOf = (page) => ({
  evaluate: (fn, arg) => page.evaluate(fn, arg),
});

test('Firefox ESR: the pupils\' page from file:// works, and a round is played to its end', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 800, height: 900 });
  await page.goto(`file://${pageFile}`);
  await page.waitForSelector('html[data-ready="true"][data-quiz-ready="true"]');
  const before = await page.$eval('#input-a', (button) => button.textContent);
  await page.click('#input-a');
  assert.notEqual(await page.$eval('#input-a', (button) => button.textContent), before, 'the trainer takes a click');

  await page.click('#modes input[value="quiz"]');
  await page.type('#pupil-name', 'Сидоров Олег');
  let right = 0;
  for (let index = 0; index < 22; index += 1) {
    await page.waitForFunction((n) => document.getElementById('hint').textContent.trim() === `Задание ${n} из 22`, {}, index + 1);
    const task = await taskShown(frameOf(page));
    const rightOne = rightChoice(task, cases.quiz);
    const choice = index % 5 === 3 ? wrongChoice(task, rightOne) : rightOne;
    right += choice === rightOne;
    await page.click(`#quiz-answers button[data-choice="${choice}"]`);
    if (index < 21) {
      const next = await page.$('#quiz-next:not([hidden])');
      if (next) await next.click().catch(() => {});
    }
  }
  await page.waitForFunction(() => document.documentElement.dataset.task === 'over');
  assert.equal(await page.$eval('#quiz-score', (p) => p.textContent), `Верно: ${right} из 22`);
  assert.match(await page.$eval('#pupil-code', (code) => code.textContent), /^\S{6} \S{6} \S{6}$/);
  await page.screenshot({ path: join(workDir, 'firefox-end.png') });
  assert.deepEqual(errors, []);
  await page.close();
});
