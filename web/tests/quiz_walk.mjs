// A whole round of «Проверь себя» walked on the page as a pupil walks it, in a page or in the
// SCO's frame: each task read from what the page shows, answered as the round's letters say
// (quiz_cases.h), by the keys 0 and 1 or by a click, each right answer told by
// quiz_answers.mjs. Checks on every task what the pupil sees: «?» until the answer, then the
// output, «верно» or «неверно» in words, the second answer not counted, the score so far.
import assert from 'node:assert/strict';
import { rightChoice, wrongChoice } from './quiz_answers.mjs';

// What the task shows: the element's name and the input buttons, or the circuit (known by its
// picture) with the values set in its drawing, and the answers offered.
export const taskShown = (frame) => frame.evaluate(async () => {
  const byId = (id) => document.getElementById(id);
  const circuits = JSON.parse(byId('tervix-circuits').textContent);
  // Every picture but the window's first comes later in the file, in two packed blocks (JSON,
  // deflated, base64), read here with the browser's own decompression, not the page's.
  const unpacked = async (id) => JSON.parse(await new Response(new Blob([Uint8Array.from(atob(byId(id).textContent),
    (c) => c.charCodeAt(0))]).stream().pipeThrough(new DecompressionStream('deflate-raw'))).text());
  const later = [...await unpacked('tervix-next-pictures'), ...await unpacked('tervix-pictures')];
  const task = document.documentElement.dataset.task;
  const choices = [...document.querySelectorAll('#quiz-answers button')].map((b) => b.textContent);
  const shown = {
    hint: byId('hint').textContent.trim(),
    output: byId('output-shown').textContent,
    feedback: byId('quiz-feedback').textContent,
    score: byId('quiz-score').textContent,
    progress: byId('progress').textContent,
    choices,
  };
  if (task === 'element') {
    return { ...shown, kind: 'element', element: byId('element-name').textContent.replace(/^ Элемент /, ''),
      inputs: [byId('input-a').textContent, byId('input-b').textContent].map((t) => Number(t.trim())) };
  }
  const src = byId('picture').getAttribute('src');
  const circuit = circuits.find((c) => c.picture > 0 && later[c.picture - 1] === src);
  const values = [...document.querySelectorAll('#window .circuit-value')].map((v) => Number(v.textContent.replace('= ', '')));
  return { ...shown, kind: values.length ? 'output' : 'expression', circuit: circuit && circuit.id, inputs: values };
});

// Walks the round from the task shown now (task `from`) to before task `to`, and on to the end
// when `to` is the end; returns each task with the right and the given answer.
export const walkRound = async (frame, round, quizCases, { from = 0, to = round.taskCount } = {}) => {
  const asked = [];
  const letters = [...round.answers];
  for (let index = from; index < to; index += 1) {
    const letter = letters[index];
    await frame.waitForFunction((n) => document.getElementById('hint').textContent.trim().startsWith(`Задание ${n} `), index + 1);
    const task = await taskShown(frame);
    assert.equal(task.hint, `Задание ${index + 1} из ${round.taskCount}`);
    assert.equal(task.output, ' ?', `task ${index + 1}: the output is «?» until the answer`);
    assert.equal(task.progress, `осталось ${round.taskCount - index} из ${round.taskCount}`);
    if (task.kind !== 'expression') assert.deepEqual(task.choices, ['Y = 0', 'Y = 1']);
    else assert.equal(task.choices.length, 4);
    const right = rightChoice(task, quizCases);
    const first = 'Rr'.includes(letter) ? right : wrongChoice(task, right);
    // The keys for the outputs on every other task, a click otherwise; a second answer clicks
    // the button that now takes no answer.
    const answerWith = async (choice, again = false) => {
      if (task.kind !== 'expression' && index % 2 === 0) await frame.locator('body').press(String(choice));
      else await frame.locator(`#quiz-answers button[data-choice="${choice}"]`).click({ force: again });
    };
    if (index === from && task.kind === 'element') {
      // The input buttons show the task's inputs and do not change.
      await frame.locator('#input-a').click({ force: true });
      assert.equal(Number((await frame.locator('#input-a').textContent()).trim()), task.inputs[0]);
    }
    await answerWith(first);
    const after = await taskShown(frame);
    const verdict = first === right ? 'верно' : 'неверно';
    assert.equal(after.feedback.split(':')[0], `Задание ${index + 1}`);
    assert.match(after.feedback, new RegExp(`^Задание ${index + 1}: ${verdict}`));
    assert.ok(after.feedback.includes(task.choices[right]), `the right answer named: ${after.feedback}`);
    if (index + 1 < letters.length) {
      if (task.kind !== 'expression') assert.equal(after.output, ` ${right}`, 'the output shown after the answer');
      if (letter === 'r' || letter === 'w') await answerWith(letter === 'r' ? wrongChoice(task, right) : right, true);
      const rightSoFar = letters.slice(0, index + 1).filter((l) => 'Rr'.includes(l)).length;
      assert.equal((await taskShown(frame)).score, `Верно: ${rightSoFar} из ${index + 1}`);
      // The page waits for «Дальше»: found by its label, as a pupil finds it.
      await frame.getByRole('button', { name: 'Дальше', exact: true }).click();
    }
    asked.push({ ...task, right, given: first });
  }
  if (to === letters.length) await frame.waitForFunction(() => document.documentElement.dataset.task === 'over');
  return asked;
};

// The end: the score of the round, and each wrong task listed with its right answer.
export const checkEnd = async (frame, round, asked) => {
  const end = await frame.evaluate(() => ({
    score: document.getElementById('quiz-score').textContent,
    wrong: [...document.querySelectorAll('#quiz-wrong li')].map((li) => li.textContent),
    reviewShown: !document.getElementById('quiz-review').hidden,
  }));
  assert.equal(end.score, `Верно: ${round.right} из ${round.taskCount}`);
  assert.ok(end.reviewShown);
  const wrongTasks = asked.filter((task) => task.given !== task.right);
  assert.equal(end.wrong.length, wrongTasks.length);
  wrongTasks.forEach((task, i) => {
    assert.ok(end.wrong[i].includes(`верно ${task.choices[task.right]}, ваш ответ ${task.choices[task.given]}`), end.wrong[i]);
  });
};
