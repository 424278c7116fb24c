// The SCORM 1.2 package: its manifest, and its one SCO in a test LMS (scorm-again's SCORM 1.2
// API in a harness page) served from a loopback HTTP server. Checks the calls the page makes:
// LMSInitialize, «incomplete» at the start, the progress in cmi.suspend_data with LMSCommit,
// «completed» once every element has seen all four input combinations, LMSFinish when the
// learner leaves; a second session goes on from the first one's progress.
// Usage: node scorm_test.mjs PACKAGE.zip CASES.json
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, serve } from './chromium.mjs';
import { scormSite } from './scorm_site.mjs';

const [packageFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));

const { folder: site, remove } = scormSite(packageFile);

let browser;
let server;
before(async () => { browser = await launch(); server = await serve(site); });
after(async () => { await browser.close(); await server.close(); remove(); });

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
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
  let calls = await callsOf(page);
  assert.deepEqual(calls[0].slice(0, 1), ['LMSInitialize']);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['incomplete']);
  assert.ok(calls.some(([name]) => name === 'LMSCommit'));

  const scoFrame = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
  await clickAll(scoFrame, firstSession);
  calls = await callsOf(page);
  const progressValues = setValues(calls, 'cmi.suspend_data');
  assert.equal(progressValues.at(-1), 'tervix-progress:ff;element:2;mode:trainer', 'all four combinations of elements 1 and 2, at element 2');
  assert.ok(calls.filter(([name]) => name === 'LMSCommit').length >= progressValues.length, 'each change committed');
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), [], 'not completed yet');
  assert.equal(await frame.locator('#element-name').textContent(), ' Элемент И');

  const saved = await page.evaluate(() => window.endSession());
  calls = await callsOf(page);
  assert.deepEqual(calls.map(([name]) => name).slice(-1), ['LMSFinish']);
  assert.equal(setValues(calls, 'cmi.core.exit').at(-1), 'suspend', 'left to go on');
  assert.equal(saved.cmi.suspend_data, 'tervix-progress:ff;element:2;mode:trainer');
  assert.match(setValues(calls, 'cmi.core.session_time').at(-1), /^\d{4}:\d{2}:\d{2}\.\d{2}$/, 'the session\'s time');
  assert.equal(saved.cmi.core.lesson_status, 'incomplete');

  // The second session: what the LMS kept is loaded back, the learner does elements 3 and 4.
  await page.evaluate((kept) => window.startSession({ cmi: { suspend_data: kept.cmi.suspend_data,
    core: { lesson_status: kept.cmi.core.lesson_status } } }), saved);
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
  calls = await callsOf(page);
  assert.ok(calls.some(([name, element]) => name === 'LMSGetValue' && element === 'cmi.suspend_data'));
  const second = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
  // The window goes on at element 2, where the learner left; it needs no more clicks.
  assert.equal(await frame.locator('#element-name').textContent(), ' Элемент И');
  const combinations = 4 * cases.elementLabels.length;
  assert.equal(await frame.locator('#progress').textContent(), `осталось ${combinations - 8} из ${combinations}`);
  await clickAll(second, [{ click: 'next' }]);
  await clickAll(second, truth.rows.slice(truth.rows.findIndex((row) => row.click === 'next' && row.element === 3) + 1,
    truth.rows.findIndex((row) => row.click === 'next' && row.element === 4)));
  calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), [], 'elements 4 and on still to do');
  assert.match(setValues(calls, 'cmi.suspend_data').at(-1), /^tervix-progress:fff;element:3;mode:trainer$/);
  await clickAll(second, truth.rows.slice(truth.rows.findIndex((row) => row.click === 'next' && row.element === 4)));
  calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['completed']);
  const last = cases.elementLabels.length;
  assert.equal(setValues(calls, 'cmi.suspend_data').at(-1),
    `tervix-progress:${(2 ** (4 * last) - 1).toString(16)};element:${last};mode:trainer`);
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
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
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
  await page.waitForSelector('html[data-ready="true"][data-quiz-ready="true"]');
  await page.click('#input-a');
  await page.click('#input-b');
  assert.equal(await page.textContent('#output-shown'), ' 0');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// ---- «Проверь себя» (quiz_cases.h) as the platform sees it: the score against the mastery
// score of the manifest, every answer as an interaction, the session's time, a round resumed
// in a second session; browsing; a platform that refuses.
const { walkRound, checkEnd } = await import('./quiz_walk.mjs');
const quizCases = cases.quiz;
const scoFrameOf = (page) => page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
const ready = (page) => page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
const timespan = /^\d{4}:\d{2}:\d{2}\.\d{2}$/;
const mastery = Number(/adlcp:masteryscore>(\d+)</.exec(readFileSync(join(site, 'sco', 'imsmanifest.xml'), 'utf8'))?.[1]);

test('the manifest sets the mastery score the table judges by', () => {
  assert.equal(mastery, quizCases.masteryScore);
});

// What the platform keeps of the interactions, in the order answered.
const interactionsOf = (kept) => Object.values(kept.cmi.interactions ?? {})
  .filter((i) => i && typeof i === 'object' && 'id' in i)
  .map((i) => ({ id: i.id, type: i.type, response: i.student_response, pattern: i.correct_responses?.['0']?.pattern,
    result: i.result, latency: i.latency }));
const expectedInteraction = (task) => {
  // An expression answer names its circuit: the right one is the asked circuit's own id,
  // whatever place it had among the four.
  const key = (choice) => (task.kind !== 'expression' ? String(choice) : choice === task.right ? task.circuit : 'another circuit');
  const id = task.kind === 'element'
    ? `element-${{ 'ИЛИ': 'or', 'И': 'and', 'ИЛИ-НЕ': 'nor', 'И-НЕ': 'nand' }[task.element]}-${task.inputs.join('')}`
    : task.kind === 'output' ? `circuit-${task.circuit}-${task.inputs.join('')}` : `expression-${task.circuit}`;
  return { id, type: 'choice', response: key(task.given), pattern: key(task.right),
    result: task.given === task.right ? 'correct' : 'wrong' };
};

for (const round of quizCases.rounds.filter((r) => ['BelowMastery', 'AtMastery'].includes(r.name))) {
  test(`«Проверь себя» in the LMS, two sessions: the round ${round.name}, score ${round.score}, ${round.status}, every answer an interaction`, async () => {
    const page = await newPage(browser, { viewport: { width: 820, height: 900 }, seed: round.seed });
    await page.goto(`${server.url}/harness.html`);
    await page.evaluate((score) => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880;
      window.startSession({ cmi: { student_data: { mastery_score: String(score) } } }); }, mastery);
    await ready(page);
    let frame = scoFrameOf(page);
    await frame.getByText('Проверь себя', { exact: true }).click();
    // The platform knows the pupil: no details asked, no result code of the page's own.
    assert.equal(await frame.locator('#pupil, #pupil-result').count(), 0);
    // The first session stops after 17 tasks.
    const letters = [...round.answers];
    await callsOf(page);
    const asked = await walkRound(frame, round, quizCases, { to: 17 });
    // The platform has each answer by the time the next task is asked.
    await frame.waitForFunction(() => document.getElementById('hint').textContent.trim() === 'Задание 18 из 22');
    let calls = await callsOf(page);
    assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), [], 'incomplete already, nothing new while the round is under way');
    assert.deepEqual(setValues(calls, 'cmi.core.score.raw'), []);
    const saved = await page.evaluate(() => window.endSession());
    calls = await callsOf(page);
    assert.match(setValues(calls, 'cmi.core.session_time').at(-1), timespan);
    assert.equal(setValues(calls, 'cmi.core.exit').at(-1), 'suspend', 'left to go on');
    assert.equal(saved.cmi.core.lesson_status, 'incomplete');
    // The round the test seeded, and no other.
    const seedText = round.seed.toString(16).padStart(8, '0');
    assert.match(saved.cmi.suspend_data, new RegExp(`;mode:quiz;round:${seedText}:[0-3]{17}$`));
    assert.ok(saved.cmi.suspend_data.length <= 4096);
    assert.equal(interactionsOf(saved).length, 17);

    // The second session goes on at task 18 of the same round, in «Проверь себя».
    await page.evaluate(({ kept, score }) => window.startSession({ cmi: { ...kept.cmi, student_data: { mastery_score: String(score) } } }),
      { kept: saved, score: mastery });
    await ready(page);
    frame = scoFrameOf(page);
    assert.equal(await frame.evaluate(() => document.querySelector('#modes input:checked').value), 'quiz');
    assert.equal(await frame.locator('#progress').textContent(), 'осталось 5 из 22');
    assert.equal(await frame.locator('#quiz-score').textContent(), `Верно: ${letters.slice(0, 17).filter((l) => 'Rr'.includes(l)).length} из 17`);
    asked.push(...await walkRound(frame, round, quizCases, { from: 17 }));
    await checkEnd(frame, round, asked);
    calls = await callsOf(page);
    assert.deepEqual(setValues(calls, 'cmi.core.score.raw'), [String(round.score)]);
    assert.deepEqual(setValues(calls, 'cmi.core.score.min'), ['0']);
    assert.deepEqual(setValues(calls, 'cmi.core.score.max'), ['100']);
    assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['incomplete', round.status], 'incomplete while the round goes on, then judged');
    const final = await page.evaluate(() => window.endSession());
    calls = await callsOf(page);
    assert.match(setValues(calls, 'cmi.core.session_time').at(-1), timespan);
    assert.equal(final.cmi.core.lesson_status, round.status);
    assert.equal(Number(final.cmi.core.score.raw), round.score);
    const kept = interactionsOf(final);
    assert.equal(kept.length, round.taskCount);
    kept.forEach((interaction, n) => {
      const { latency, ...rest } = interaction;
      const expected = expectedInteraction(asked[n]);
      if (expected.response === 'another circuit') {
        assert.ok(/^[a-z-]+$/.test(rest.response) && rest.response !== expected.pattern, `interaction ${n}: ${rest.response}`);
        expected.response = rest.response;
      }
      assert.deepEqual(rest, expected, `interaction ${n}`);
      assert.match(latency, timespan, `interaction ${n}`);
    });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('browse: the round is shown, nothing is scored and no status is set', async () => {
  const page = await newPage(browser, { viewport: { width: 820, height: 900 } });
  await page.goto(`${server.url}/harness.html`);
  await page.evaluate(() => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880;
    window.startSession({ cmi: { core: { lesson_mode: 'browse' }, student_data: { mastery_score: '80' } } }); });
  await ready(page);
  const frame = scoFrameOf(page);
  await frame.getByText('Проверь себя', { exact: true }).click();
  const round = quizCases.rounds.find((r) => r.name === 'AllRight');
  await walkRound(frame, round, quizCases);
  const kept = await page.evaluate(() => window.endSession());
  const calls = await callsOf(page);
  for (const element of ['cmi.core.lesson_status', 'cmi.core.score.raw', 'cmi.core.score.min', 'cmi.core.score.max']) {
    assert.deepEqual(setValues(calls, element), [], element);
  }
  assert.equal(calls.filter(([name, element]) => name === 'LMSSetValue' && element.startsWith('cmi.interactions.')).length, 0);
  assert.notEqual(kept.cmi.core.lesson_status, 'passed');
  assert.match(setValues(calls, 'cmi.core.session_time').at(-1), timespan);
  await page.context().close();
});

test('a platform that refuses LMSInitialize: the plain page, and no more calls', async () => {
  const page = await newPage(browser, { viewport: { width: 820, height: 900 } });
  await page.goto(`${server.url}/harness.html`);
  await page.evaluate(() => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880; window.startStandIn(true); });
  await ready(page);
  const frame = scoFrameOf(page);
  await frame.click('#input-a');
  await frame.getByText('Проверь себя', { exact: true }).click();
  await frame.locator('#quiz-answers button').first().click();
  assert.match(await frame.locator('#quiz-feedback').textContent(), /^Задание 1: (верно|неверно)/, 'the page works on');
  assert.equal(await frame.locator('#lms-notice').textContent(), '', 'nothing to tell: there is no platform');
  assert.equal(await frame.locator('#progress').textContent(), 'осталось 21 из 22');
  await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.URL === 'about:blank');
  const calls = await callsOf(page);
  assert.deepEqual(calls.map(([name]) => name), ['LMSInitialize'], 'no call after the refusal, none on leaving');
  await page.context().close();
});

test('a platform that refuses LMSSetValue and LMSCommit: the pupil is told, the values go again at the next commit', async () => {
  const page = await newPage(browser, { viewport: { width: 820, height: 900 } });
  await page.goto(`${server.url}/harness.html`);
  await page.evaluate(() => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880; window.startStandIn(false); });
  await ready(page);
  const frame = scoFrameOf(page);
  await frame.getByText('Проверь себя', { exact: true }).click();
  await callsOf(page);
  await page.evaluate(() => { window.refusing = true; });
  await frame.locator('#quiz-answers button').first().click();
  let calls = await callsOf(page);
  assert.ok(calls.some(([name]) => name === 'LMSGetLastError'));
  const notice = await frame.locator('#lms-notice').textContent();
  assert.match(notice, /^Ответы пока не сохранены: сайт курса не принял их \(ошибка 101\)/);
  assert.equal(notice.includes('\n'), false, 'one line');
  // Refused, and refused again by the commit that tried it once more.
  const refused = setValues(calls, 'cmi.interactions.0.id');
  assert.ok(refused.length >= 1);

  // The platform takes values again: the next commit sends what it refused, and the notice goes.
  await page.evaluate(() => { window.refusing = false; });
  await frame.getByRole('button', { name: 'Дальше', exact: true }).click();
  await frame.waitForFunction(() => document.getElementById('hint').textContent.trim() === 'Задание 2 из 22');
  await frame.locator('#quiz-answers button').first().click();
  calls = await callsOf(page);
  assert.deepEqual(setValues(calls, 'cmi.interactions.0.id'), [refused[0]], 'the first answer sent again, once');
  assert.equal(setValues(calls, 'cmi.interactions.1.id').length, 1);
  assert.equal(await frame.locator('#lms-notice').textContent(), '');
  const kept = await page.evaluate(() => window.kept);
  assert.equal(kept['cmi.interactions.0.result'] !== undefined, true);
  assert.match(kept['cmi.suspend_data'], /;round:[0-9a-f]{8}:[0-9]{2}$/);
  await page.context().close();
});

for (const fromFrame of [false, true]) {
  test(`the API found through the opener${fromFrame ? '\'s parent' : ''}: a window opened ${fromFrame ? 'by a frame' : 'by the platform'}`, async () => {
    const page = await newPage(browser, { viewport: { width: 480, height: 520 } });
    await page.goto(`${server.url}/harness.html`);
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.evaluate((f) => window.openSco(f), fromFrame)]);
    await popup.waitForSelector('html[data-ready="true"][data-quiz-ready="true"]');
    await popup.click('#input-a');
    await popup.click('#input-b');
    const calls = await callsOf(page);
    assert.deepEqual(calls[0].slice(0, 1), ['LMSInitialize']);
    assert.deepEqual(setValues(calls, 'cmi.core.lesson_status'), ['incomplete']);
    assert.match(setValues(calls, 'cmi.suspend_data').at(-1), /^tervix-progress:1;/);
    await page.context().close();
  });
}
