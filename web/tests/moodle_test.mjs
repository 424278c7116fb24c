// The SCORM package in a stand-in for Moodle's own SCORM 1.2 player (scorm_harness.html says
// how it behaves like Moodle's): what the pupil did reaches the server through refused saves,
// a closed tab and a second tab, and the status follows one rule in either order of the parts.
// Usage: node moodle_test.mjs PACKAGE.zip CASES.json
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, serve } from './chromium.mjs';
import { walkRound } from './quiz_walk.mjs';
import { scormSite } from './scorm_site.mjs';

const [packageFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const { folder: site, remove } = scormSite(packageFile);

let browser;
let server;
before(async () => { browser = await launch(); server = await serve(site); });
after(async () => { await browser.close(); await server.close(); remove(); });

const round = (name) => cases.quiz.rounds.find((r) => r.name === name);
const mastery = { 'cmi.student_data.mastery_score': String(cases.quiz.masteryScore) };
const scoOf = (page) => page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
const ready = (page) => page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
const callsOf = (page) => page.evaluate(() => window.calls.splice(0));
const stored = (page) => page.evaluate(() => window.serverData());
const storedInteractions = (data) => Object.keys(data).filter((k) => /^cmi\.interactions\.\d+\.id$/.test(k)).length;

// A harness tab of the context with a session started on the server as it is (values: a new
// attempt with these values).
const session = async (context, values) => {
  const page = context.pages()[0] ?? await context.newPage();
  if (!page.url().endsWith('harness.html')) await page.goto(`${server.url}/harness.html`);
  await page.evaluate(() => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880; });
  await page.evaluate((v) => window.startMoodle(v), values);
  await ready(page);
  return page;
};
const endSession = (page) => page.evaluate(() => window.endSession());
const toQuiz = (page) => scoOf(page).getByText('Проверь себя', { exact: true }).click();

test('a save refused while the last answer is given: the pupil is told, and the round reaches Moodle after all', async () => {
  const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
  let page = await session(context, mastery);
  await toQuiz(page);
  const allRight = round('AllRight');
  await walkRound(scoOf(page), allRight, cases.quiz, { to: allRight.taskCount - 1 });
  await page.evaluate(() => { window.refuseSaves = true; });
  await walkRound(scoOf(page), allRight, cases.quiz, { from: allRight.taskCount - 1 });
  const notice = scoOf(page).locator('#lms-notice');
  assert.match(await notice.textContent(), /^Ответы пока не сохранены/);
  // The server takes saves again; the pupil goes back to the trainer and leaves.
  await page.evaluate(() => { window.refuseSaves = false; });
  await scoOf(page).getByText('Тренажёр', { exact: true }).click();
  await endSession(page);
  // Whatever is still missing goes with the next session.
  page = await session(context);
  assert.equal(await scoOf(page).locator('#lms-notice').textContent(), '');
  await endSession(page);
  const data = await stored(page);
  assert.equal(storedInteractions(data), allRight.taskCount, 'every answer an interaction');
  assert.equal(data['cmi.core.score.raw'], '100');
  assert.equal(data['cmi.core.lesson_status'], 'passed');
  await context.close();
});

test('a closed tab, whose save in pagehide throws, loses nothing the answers committed', async () => {
  const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
  const page = await session(context, mastery);
  await toQuiz(page);
  const mixed = round('BelowMastery');
  await walkRound(scoOf(page), mixed, cases.quiz, { to: 3 });
  const calls = await callsOf(page);
  const lastCommit = calls.findLastIndex(([name]) => name === 'LMSCommit');
  const lastAnswer = calls.findLastIndex(([name, element]) => name === 'LMSSetValue' && element === 'cmi.interactions.2.result');
  assert.ok(lastAnswer >= 0 && lastAnswer < lastCommit);
  const setBefore = (element) => calls.slice(lastAnswer, lastCommit).some(([name, e]) => name === 'LMSSetValue' && e === element);
  assert.ok(setBefore('cmi.core.session_time'), 'the session time set with the answer');
  assert.ok(setBefore('cmi.core.exit'), 'the exit set with the answer');
  await page.evaluate(() => window.closeSco());
  const data = await stored(page);
  assert.equal(data['cmi.core.exit'], 'suspend');
  assert.equal(storedInteractions(data), 3);
  assert.match(data['cmi.suspend_data'], /;mode:quiz;round:[0-9a-f]{8}:[0-3]{3}$/);
  await context.close();
});

test('two tabs of one attempt: the second says the lesson is open in another tab and records nothing', async () => {
  const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
  const first = await session(context, mastery);
  await toQuiz(first);
  const mixed = round('BelowMastery');
  const asked = await walkRound(scoOf(first), mixed, cases.quiz, { to: 1 });
  const second = await context.newPage();
  await second.goto(`${server.url}/harness.html`);
  await second.evaluate(() => window.startMoodle());
  await ready(second);
  const notice = scoOf(second).locator('#lms-notice');
  await scoOf(second).waitForFunction(() => document.getElementById('lms-notice').textContent !== '');
  assert.match(await notice.textContent(), /Урок уже открыт в другой вкладке/);
  await toQuiz(second);
  await scoOf(second).locator('#quiz-answers button').first().click();
  await endSession(second);
  const writes = (await callsOf(second)).filter(([name]) => ['LMSSetValue', 'LMSCommit', 'LMSFinish'].includes(name));
  assert.deepEqual(writes, [], 'the second tab writes nothing');
  // The first tab goes on; its answers are the attempt's.
  asked.push(...await walkRound(scoOf(first), mixed, cases.quiz, { from: 1, to: 2 }));
  await endSession(first);
  const data = await stored(first);
  assert.equal(storedInteractions(data), 2);
  assert.equal(data['cmi.interactions.0.result'], asked[0].given === asked[0].right ? 'correct' : 'wrong');
  assert.equal(data['cmi.interactions.1.result'], asked[1].given === asked[1].right ? 'correct' : 'wrong');
  await context.close();
});

// The status rule: the last finished round's «passed» or «failed»; before any round is
// finished, «completed» once the trainer is explored, «incomplete» until then.
const exploreTrainer = async (page) => {
  const selectors = { inputA: '#input-a', inputB: '#input-b', back: '#back', next: '#next' };
  const truth = cases.walks.find((walk) => walk.name === 'TruthTables');
  for (const row of truth.rows) if (row.click) await scoOf(page).click(selectors[row.click]);
};
const statusesSet = (calls) => calls.filter(([name, e]) => name === 'LMSSetValue' && e === 'cmi.core.lesson_status').map(([, , v]) => v);
for (const order of ['trainer, then the round', 'the round, then the trainer']) {
  test(`the status in one rule, ${order}`, async () => {
    const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
    const page = await session(context, mastery);
    const doRound = async () => {
      await toQuiz(page);
      await walkRound(scoOf(page), round('BelowMastery'), cases.quiz);
      await scoOf(page).getByText('Тренажёр', { exact: true }).click();
    };
    if (order.startsWith('trainer')) {
      await exploreTrainer(page);
      assert.equal((await stored(page))['cmi.core.lesson_status'], 'completed');
      await doRound();
    } else {
      await doRound();
      await exploreTrainer(page);
    }
    await endSession(page);
    const statuses = statusesSet(await callsOf(page));
    assert.equal(statuses.at(-1), 'failed');
    assert.equal(statuses.includes('incomplete', statuses.indexOf('completed') + 1) && statuses.includes('completed'), false,
      `never «incomplete» after «completed»: ${statuses}`);
    assert.equal((await stored(page))['cmi.core.lesson_status'], 'failed');
    await context.close();
  });
}

test('in an LMS a finished round is final for the attempt: no «Новая попытка», and the page says how to try again', async () => {
  const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
  const page = await session(context, mastery);
  await toQuiz(page);
  await walkRound(scoOf(page), round('AllRight'), cases.quiz);
  const sco = scoOf(page);
  assert.equal(await sco.getByRole('button', { name: 'Новая попытка' }).count(), 0);
  assert.match(await sco.locator('#quiz-review').textContent(), /новой попытке в Moodle/);
  await endSession(page);
  assert.equal((await stored(page))['cmi.core.score.raw'], '100');
  await context.close();
});

test('«Прервать проверку» in Moodle: the round ends, the tasks left count as not done, and the score says so', async () => {
  const context = (await newPage(browser, { viewport: { width: 820, height: 900 } })).context();
  const page = await session(context, mastery);
  await toQuiz(page);
  const sco = scoOf(page);
  assert.equal(await sco.getByRole('radio', { name: 'Тренажёр' }).isDisabled(), true, 'no trainer during the round');
  await walkRound(sco, round('AllRight'), cases.quiz, { to: 3 });
  await sco.getByRole('button', { name: 'Прервать проверку', exact: true }).click();
  assert.equal(await sco.locator('#quiz-score').textContent(), 'Верно: 3 из 22');
  assert.equal(await sco.getByRole('radio', { name: 'Тренажёр' }).isDisabled(), false);
  await endSession(page);
  const data = await stored(page);
  assert.equal(data['cmi.core.score.raw'], String(Math.round((100 * 3) / 22)));
  assert.equal(data['cmi.core.lesson_status'], 'failed');
  assert.equal(storedInteractions(data), 3, 'only the tasks answered are interactions');
  await context.close();
});
