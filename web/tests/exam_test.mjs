// «Как на экзамене» in «Проверь себя», in Chromium: a round of a fixed seed played to its end
// with right, wrong and wrong-form answers, its score, its list of mistakes and its result code,
// which the teacher's «Результаты класса» reads back to the same row; axe-core on
// the task's states; screenshots at the page's size and a phone's; and the same round in the
// test LMS, every answer an interaction with its own id and the text typed.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kRoundSeed, launch, newPage, open, serve } from './chromium.mjs';
import { scormSite } from './scorm_site.mjs';

const [pageFile, packageFile, examCases, shots, teacherFile] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
mkdirSync(shots, { recursive: true });

// The element round begins when the mode is chosen, with the test's first seed; the exam round
// chosen after it takes the next one the seeded page draws.
const xorshift = (s) => {
  let state = s >>> 0;
  state = (state ^ (state << 13)) >>> 0;
  state = (state ^ (state >>> 17)) >>> 0;
  return (state ^ (state << 5)) >>> 0;
};
const examSeed = xorshift(kRoundSeed);
const [round] = JSON.parse(execFileSync(examCases, [examSeed.toString(16)], { encoding: 'utf8' }));
const { tasks } = round;

// What is typed at each task: a wrong form first at tasks 1 and 7 (asked again, not counted),
// a wrong answer at tasks 2 and 8, the right one elsewhere.
const wrongOf = (task) => (task.kind === 2 ? [...task.answer].reverse().join('') : String(Number(task.answer) + 1));
const plan = tasks.map((task, i) => {
  const wrong = (i === 1 || i === 7) && wrongOf(task) !== task.answer;
  return {
    forms: i === 0 ? [`x = ${task.answer}`, `${task.answer}.`] : i === 6 ? [task.answer.toUpperCase(), [...task.answer].join(' ')] : [],
    typed: wrong ? wrongOf(task) : task.answer,
    right: !wrong,
  };
});
const rightCount = plan.filter((p) => p.right).length;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const audit = async (page, where) => {
  await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], where);
  assert.equal(await page.locator('h1:visible').count(), 1, `${where}: one level-one heading`);
};

// Plays the round from the task it shows to its end; audits and photographs on the way.
const play = async (frame, { page, look = false, from = 0, to = tasks.length } = {}) => {
  for (let i = from; i < to; i += 1) {
    await frame.locator('h1:visible', { hasText: `Задание ${i + 1} из ${tasks.length}` }).waitFor();
    assert.equal(await frame.locator('#exam-table').isVisible(), tasks[i].kind === 2, `task ${i + 1}: the table`);
    if (tasks[i].kind === 2) assert.equal(await frame.locator('#exam-table tbody tr').count(), tasks[i].rows);
    if (look && (i === 0 || i === 6)) await audit(page, `task ${i + 1}`);
    for (const form of plan[i].forms) {
      await frame.fill('#exam-input', form);
      await frame.press('#exam-input', 'Enter');
      await frame.locator('#quiz-feedback', { hasText: "не так, как на экзамене" }).waitFor();
      assert.match(await frame.locator('#quiz-feedback').textContent(), new RegExp(`^Задание ${i + 1}: .*${tasks[i].kind === 2 ? 'строчные латинские буквы' : 'одно целое число'}`));
      assert.equal(await frame.locator('#progress').textContent(), `осталось ${tasks.length - i} из ${tasks.length}`, 'not counted');
      assert.equal(await frame.evaluate(() => document.activeElement.id), 'exam-input', 'asked again');
    }
    if (look && i === 6) {
      await audit(page, 'the hint of a wrong form');
      await page.screenshot({ path: join(shots, `exam-ege-${page.viewportSize().width}.png`), fullPage: true });
    }
    if (look && i === 0) await page.screenshot({ path: join(shots, `exam-oge-${page.viewportSize().width}.png`), fullPage: true });
    // Typed key by key: the element round's keys 0 and 1 take nothing from the field.
    await frame.fill('#exam-input', '');
    await frame.locator('#exam-input').pressSequentially(plan[i].typed);
    assert.equal(await frame.inputValue('#exam-input'), plan[i].typed);
    await frame.click('#exam-submit');
    const verdict = plan[i].right ? `Задание ${i + 1}: верно, ${tasks[i].answer}.`
      : `Задание ${i + 1}: неверно. Верный ответ: ${tasks[i].answer}.`;
    await frame.locator('#quiz-feedback', { hasText: verdict }).waitFor();
    if (i === to - 1 && to < tasks.length) return;
    if (i < tasks.length - 1) {
      // Nothing moves by itself: «Дальше» has the focus.
      assert.equal(await frame.evaluate(() => document.activeElement.id), 'quiz-next');
      await frame.click('#quiz-next');
    }
  }
  await frame.locator('h1:visible', { hasText: 'Проверка окончена' }).waitFor();
  assert.equal(await frame.locator('#exam-form').isVisible(), false, 'no answer field at the end');
  assert.equal(await frame.locator('#quiz-score').textContent(), `Верно: ${rightCount} из ${tasks.length}`);
  const wrongItems = await frame.locator('#quiz-wrong li').allTextContents();
  assert.deepEqual(wrongItems, plan.map((p, i) => [p, i]).filter(([p]) => !p.right)
    .map(([p, i]) => `Задание ${i + 1}: верно ${tasks[i].answer}, ваш ответ ${p.typed}.`));
};

// The teacher's page of a lesson: its lesson code, and the page to paste into.
const teacherPage = async () => {
  const page = await newPage(browser, { viewport: { width: 1000, height: 900 } });
  await open(page, `file://${teacherFile}`);
  await page.click('#class-results summary');
  await page.waitForSelector('html[data-class-ready="true"]');
  return page;
};

for (const viewport of [{ width: 420, height: 460 }, { width: 360, height: 640 }]) {
  test(`the exam round of a fixed seed, played to its end at ${viewport.width}×${viewport.height}: ${rightCount} of ${tasks.length}, its code read by the teacher's page`, async () => {
    const teacher = viewport.width === 420 ? await teacherPage() : null;
    const lesson = teacher ? await teacher.textContent('#class-lesson') : '';
    const page = await newPage(browser, { viewport });
    await open(page, `file://${pageFile}`);
    await page.getByText('Проверь себя', { exact: true }).click();
    await page.getByText('Как на экзамене', { exact: true }).click();
    assert.equal(await page.locator('#window').isVisible(), false, 'the window gives its room to the words');
    // The pupil's details go into the exam round's code too: asked before the first answer.
    assert.equal(await page.locator('#pupil').isVisible(), true);
    await page.fill('#pupil-name', 'Иванов Пётр');
    await page.fill('#pupil-class', '9Б');
    await page.fill('#pupil-lesson', lesson);
    await play(page.mainFrame(), { page, look: true });
    await audit(page, 'the end');
    await page.screenshot({ path: join(shots, `exam-end-${viewport.width}.png`), fullPage: true });
    // The exam round's own code: 16 characters in four groups, shorter than the element round's.
    assert.equal(await page.locator('#pupil-result').isVisible(), true);
    const code = await page.textContent('#pupil-code');
    assert.match(code, /^[0-9A-HJKMNP-TV-Y]{4}( [0-9A-HJKMNP-TV-Y]{4}){3}$/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#pupil-save')]);
    const saved = JSON.parse(readFileSync(await download.path(), 'utf8'));
    assert.deepEqual({ ...saved, date: '' }, { tervix: 'result', name: 'Иванов Пётр', class: '9Б', code, date: '' });
    if (teacher) {
      await teacher.fill('#class-paste', `Иванов Пётр, 9Б — ${code}`);
      await teacher.click('#class-add');
      assert.deepEqual(await teacher.$$eval('#class-messages li', (items) => items.map((item) => item.textContent)), [], 'the code accepted, of this lesson');
      const row = await teacher.$$eval('#class-table tbody tr td', (cells) => cells.map((c) => c.textContent));
      const missed = plan.map((p, i) => [p, i]).filter(([p]) => !p.right).map(([, i]) => i);
      assert.deepEqual(row.slice(0, 3), ['Иванов Пётр', '9Б', `Верно: ${rightCount} из ${tasks.length}`]);
      assert.equal(row[3], ((100 * rightCount) / tasks.length).toFixed(1).replace('.', ','));
      // The tasks missed in words, made again from the code's seed: their numbers and answers.
      const words = row[6].split('; ');
      assert.equal(words.length, missed.length, row[6]);
      missed.forEach((i, n) => assert.match(words[n], new RegExp(`^Задание ${i + 1} \\((ОГЭ|ОГЭ, элемент|ЕГЭ 2, F = .+)\\): верно ${tasks[i].answer}$`)));
      assert.equal(row[7], '', 'no note');
      // The bars are the element round's tasks: an exam round adds to none of them.
      assert.deepEqual(await teacher.$$eval('#class-chart g', (bars) => bars.map((bar) => Number(bar.dataset.count)).filter((count) => count > 0)), []);
      assert.deepEqual(teacher.errors, []);
      await teacher.context().close();
    }
    // The trainer comes back with its window.
    await page.getByText('Тренажёр', { exact: true }).click();
    assert.equal(await page.locator('#window').isVisible(), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('the exam round in the test LMS, two sessions: its score, every counted answer an interaction with the text typed', async () => {
  const { folder: site, remove } = scormSite(packageFile);
  const server = await serve(site);
  try {
    const page = await newPage(browser, { viewport: { width: 820, height: 900 } });
    await page.goto(`${server.url}/harness.html`);
    await page.evaluate(() => { document.getElementById('sco').width = 800; document.getElementById('sco').height = 880;
      window.startSession({ cmi: { student_data: { mastery_score: '80' } } }); });
    await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
    const ready = () => page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.quizReady === 'true');
    let frame = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
    await frame.getByText('Проверь себя', { exact: true }).click();
    await frame.getByText('Как на экзамене', { exact: true }).click();
    // The first session stops after four answers; the second goes on at task 5 of the same round.
    await play(frame, { to: 4 });
    const saved = await page.evaluate(() => window.endSession());
    assert.equal(saved.cmi.core.lesson_status, 'incomplete');
    assert.match(saved.cmi.suspend_data, new RegExp(`;mode:quiz;round:exam-${examSeed.toString(16).padStart(8, '0')}:${plan.slice(0, 4).map((p) => p.typed).join(',')}$`));
    await page.evaluate((kept) => window.startSession({ cmi: { ...kept.cmi, student_data: { mastery_score: '80' } } }), saved);
    await ready();
    frame = page.frames().find((f) => f.url().endsWith('sco/tervix.html'));
    assert.equal(await frame.locator('#progress').textContent(), 'осталось 6 из 10');
    assert.equal(await frame.evaluate(() => document.querySelector('#quiz-kind input:checked').value), 'exam');
    await play(frame, { from: 4 });
    // Final in the attempt: no new round, no other kind to choose.
    assert.equal(await frame.locator('#quiz-again').isVisible(), false);
    assert.equal(await frame.locator('#quiz-attempt').isVisible(), true);
    assert.equal(await frame.locator('#quiz-kind input:disabled').count(), 2);
    const kept = await page.evaluate(() => window.endSession());
    const score = Math.round((100 * rightCount) / tasks.length);
    assert.equal(Number(kept.cmi.core.score.raw), score);
    assert.equal(kept.cmi.core.lesson_status, score >= 80 ? 'passed' : 'failed');
    assert.match(kept.cmi.suspend_data, new RegExp(`round:exam-${examSeed.toString(16).padStart(8, '0')}:${plan.map((p) => p.typed).join(',')}$`));
    const interactions = Object.values(kept.cmi.interactions ?? {}).filter((i) => i && typeof i === 'object' && 'id' in i)
      .map((i) => ({ id: i.id, type: i.type, response: i.student_response, pattern: i.correct_responses?.['0']?.pattern, result: i.result }));
    assert.deepEqual(interactions, tasks.map((task, i) => ({
      id: task.id, type: 'fill-in', response: plan[i].typed, pattern: task.answer, result: plan[i].right ? 'correct' : 'wrong',
    })));
    assert.ok(tasks.some((t) => /^oge-max-/.test(t.id) || /^oge-min-/.test(t.id)) && tasks.some((t) => /^ege2-/.test(t.id)));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  } finally {
    await server.close();
    remove();
  }
});
