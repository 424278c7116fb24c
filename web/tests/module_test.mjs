// The web edition's modules under node: every walk of the behaviour table
// (tests/behaviour_cases.h, printed as JSON), click by click, against the trainer module's
// state and texts, and every round of «Проверь себя» (quiz_cases.h) against its own module.
// Usage: node module_test.mjs TRAINER.wasm QUIZ.wasm CASES.json
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const [moduleFile, quizModuleFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const trainerBytes = readFileSync(moduleFile);
const quizBytes = readFileSync(quizModuleFile);

const instantiate = async (bytes) => {
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const exports = instance.exports;
  exports._initialize();
  const decoder = new TextDecoder('utf-8', { fatal: true });
  const textAt = (address) => {
    const memory = new Uint8Array(exports.memory.buffer);
    let end = address;
    while (memory[end] !== 0) end += 1;
    return decoder.decode(memory.subarray(address, end));
  };
  return { exports, textAt };
};
const load = async () => {
  const { exports, textAt } = await instantiate(trainerBytes);
  return { trainer: exports, textAt };
};
const loadQuiz = async () => {
  const { exports, textAt } = await instantiate(quizBytes);
  return { quiz: exports, textAt };
};

test('the modules need nothing from their host', () => {
  for (const bytes of [trainerBytes, quizBytes]) assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(bytes)), []);
});

// The first element waits for the trainer's module alone: «Проверь себя» is in the other one.
test('the trainer\'s module carries nothing of «Проверь себя», and the quiz\'s nothing of the trainer', () => {
  const exported = (bytes) => WebAssembly.Module.exports(new WebAssembly.Module(bytes)).map((e) => e.name);
  const trainerNames = exported(trainerBytes);
  const quizNames = exported(quizBytes);
  assert.ok(trainerNames.includes('tervix_click_next'), trainerNames.join(' '));
  assert.deepEqual(trainerNames.filter((name) => /^tervix_(quiz|result|exam)/.test(name)), []);
  assert.ok(quizNames.includes('tervix_quiz_begin'), quizNames.join(' '));
  assert.ok(quizNames.includes('tervix_exam_begin'), quizNames.join(' '));
  assert.deepEqual(quizNames.filter((name) => name.startsWith('tervix_') && !/^tervix_(quiz|result|exam)_/.test(name)), []);
});

// The result code through the module as the pages use it: a round's code read back gives the
// round's right tasks, its seed, day and minutes, and the very tasks made again from the seed.
test('a finished round\'s result code reads back as that round', async () => {
  const { quiz: q, textAt } = await loadQuiz();
  const toBuffer = (text) => {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(q.memory.buffer, q.tervix_quiz_buffer(), bytes.length).set(bytes);
    return bytes.length;
  };
  q.tervix_quiz_begin(0xdeadbeef);
  const rights = [];
  const words = [];
  for (let i = 0; i < q.tervix_quiz_task_count(); i += 1) {
    const right = q.tervix_quiz_right_choice();
    const choice = i % 3 === 0 ? (right + 1) % q.tervix_quiz_choice_count() : right;
    rights.push(choice === right ? 1 : 0);
    q.tervix_quiz_answer(choice);
    words.push(textAt(q.tervix_quiz_review(i)));
    q.tervix_quiz_advance();
  }
  const day = Math.round(Date.parse('2027-01-04T00:00:00Z') / 86400000);
  const code = textAt(q.tervix_result_make(toBuffer('K7M2'), day, 9));
  assert.match(code, /^[0-9A-HJKMNP-TV-Y]{6} [0-9A-HJKMNP-TV-Y]{6} [0-9A-HJKMNP-TV-Y]{6}$/);
  assert.equal(q.tervix_result_read(toBuffer(code.toLowerCase())), 0);
  assert.equal(q.tervix_result_seed() >>> 0, 0xdeadbeef);
  assert.equal(q.tervix_result_day(), day);
  assert.equal(q.tervix_result_minutes(), 9);
  assert.equal(q.tervix_result_lesson_of_code(), q.tervix_result_lesson(toBuffer('k7m2')));
  assert.deepEqual(rights.map((_, i) => q.tervix_result_right(i)), rights);
  rights.forEach((right, i) => {
    if (!right) assert.ok(words[i].startsWith(`${textAt(q.tervix_result_task_words(i))}: верно`), words[i]);
  });
  assert.equal(q.tervix_result_read(toBuffer(code.replace(/^./, (c) => (c === '2' ? '3' : '2')))), 3, 'a typo refused');
});

for (const walk of cases.walks) {
  test(`walk ${walk.name}`, async () => {
    const { trainer, textAt } = await load();
    const clicks = { inputA: trainer.tervix_click_input_a, inputB: trainer.tervix_click_input_b,
      back: trainer.tervix_click_back, next: trainer.tervix_click_next };
    trainer.tervix_start();
    walk.rows.forEach((row, index) => {
      if (row.click) clicks[row.click]();
      const shown = {
        element: trainer.tervix_element_number(),
        label: textAt(trainer.tervix_element_label()),
        backEnabled: trainer.tervix_back_enabled() === 1,
        nextEnabled: trainer.tervix_next_enabled() === 1,
        inputA: textAt(trainer.tervix_input_a_text()),
        inputB: textAt(trainer.tervix_input_b_text()),
        output: textAt(trainer.tervix_output_text()),
      };
      const expected = { ...row, label: cases.elementLabels[row.element - 1] };
      delete expected.click;
      assert.deepEqual(shown, expected, `row ${index} (${row.click || 'start'})`);
    });
  });
}

// The progress an LMS keeps: one bit per element and input combination, complete after all of
// the page's elements, nothing claimed by saved bits beyond them.
test('progress: the truth tables walk completes it, and restoring drops unknown bits', async () => {
  const { trainer } = await load();
  trainer.tervix_start();
  assert.equal(trainer.tervix_progress(), 0);
  const truth = cases.walks.find((walk) => walk.name === 'TruthTables');
  const clicks = { inputA: trainer.tervix_click_input_a, inputB: trainer.tervix_click_input_b,
    back: trainer.tervix_click_back, next: trainer.tervix_click_next };
  truth.rows.slice(0, 8).forEach((row) => row.click && clicks[row.click]());
  assert.equal(trainer.tervix_progress(), 0b1111, 'the four combinations of element 1');
  assert.equal(trainer.tervix_completed(), 0);
  truth.rows.slice(8).forEach((row) => row.click && clicks[row.click]());
  const all = 2 ** (4 * cases.elementLabels.length) - 1;
  assert.equal(trainer.tervix_element_count(), cases.elementLabels.length);
  assert.equal(trainer.tervix_progress() >>> 0, all);
  assert.equal(trainer.tervix_completed(), 1);

  const fresh = (await load()).trainer;
  fresh.tervix_restore_progress(0xffffffff);
  assert.equal(fresh.tervix_progress() >>> 0, all);
  fresh.tervix_restore_progress(0x00f0);
  fresh.tervix_start();
  assert.equal(fresh.tervix_progress(), 0x00f0, 'a start keeps the restored progress');
  assert.equal(fresh.tervix_completed(), 0);
});

// ---- «Проверь себя» (quiz_cases.h): every round of the table answered as its letters say,
// each right answer told by the hand-written truth, never by the module.
const { rightChoice, wrongChoice } = await import('./quiz_answers.mjs');
const names = ['element', 'output', 'expression'];
const taskOf = (q, textAt) => {
  const kind = names[q.tervix_quiz_kind()];
  const choices = [...Array(q.tervix_quiz_choice_count())].map((_, i) => textAt(q.tervix_quiz_choice_text(i)));
  const inputs = [...Array(q.tervix_quiz_input_count())].map((_, i) => q.tervix_quiz_input(i));
  return {
    kind, choices, inputs,
    element: textAt(q.tervix_quiz_element_label()).replace(/^ Элемент /, ''),
    circuit: textAt(q.tervix_quiz_circuit_id()),
  };
};
const quizCases = cases.quiz;

for (const round of quizCases.rounds) {
  test(`round ${round.name}: verdicts, first answers only, score and status`, async () => {
    const { quiz: q, textAt } = await loadQuiz();
    q.tervix_quiz_begin(round.seed);
    assert.equal(q.tervix_quiz_task_count(), round.taskCount);
    const asked = [];
    for (const [index, letter] of [...round.answers].entries()) {
      assert.equal(q.tervix_quiz_current(), index);
      assert.equal(textAt(q.tervix_quiz_output_text()), ' ?', `task ${index}: the output hidden until answered`);
      const task = taskOf(q, textAt);
      asked.push(task);
      const right = rightChoice(task, quizCases);
      const first = 'Rr'.includes(letter) ? right : wrongChoice(task, right);
      assert.equal(q.tervix_quiz_answer(first), first === right ? 1 : 0, `task ${index} ${JSON.stringify(task)}`);
      assert.equal(q.tervix_quiz_right_choice(), right);
      if (task.kind !== 'expression') assert.equal(textAt(q.tervix_quiz_output_text()), ` ${right}`);
      if (letter === 'r' || letter === 'w') {
        assert.equal(q.tervix_quiz_answer(letter === 'r' ? wrongChoice(task, right) : right), -1, 'a second answer does not count');
      }
      assert.equal(q.tervix_quiz_advance(), 1);
      assert.equal(q.tervix_quiz_advance(), 0, 'no skipping an unanswered task');
    }
    assert.equal(q.tervix_quiz_over(), 1);
    assert.equal(q.tervix_quiz_answer(0), -1, 'no answers after the end');
    assert.equal(q.tervix_quiz_right_count(), round.right);
    assert.equal(q.tervix_quiz_score(), round.score);
    assert.equal(['passed', 'failed', 'completed'][q.tervix_quiz_status(quizCases.masteryScore)], round.status);
    assert.equal(q.tervix_quiz_status(-1), 2, 'without a mastery score the round completes');

    // The round: all sixteen element combinations once each, then four outputs of circuits
    // and two expressions, six different circuits.
    const elementTasks = asked.slice(0, 16);
    assert.ok(elementTasks.every((task) => task.kind === 'element'));
    assert.equal(new Set(elementTasks.map((task) => `${task.element}${task.inputs}`)).size, 16);
    assert.deepEqual(asked.slice(16).map((task) => task.kind), ['output', 'output', 'output', 'output', 'expression', 'expression']);
    assert.equal(new Set(asked.slice(16).map((task) => task.circuit)).size, 6);
    for (const task of asked.slice(20)) {
      assert.equal(new Set(task.choices).size, 4, `four different expressions: ${task.choices}`);
      assert.ok(task.choices.every((text) => !/[⊕≡]/.test(text)), `only the grade's elements: ${task.choices}`);
    }

    // The list at the end: each wrong task with the right answer and the answer given.
    const wrong = [...round.answers].map((letter, index) => ('Ww'.includes(letter) ? index : -1)).filter((i) => i >= 0);
    for (const index of wrong) {
      const review = textAt(q.tervix_quiz_review(index));
      const task = asked[index];
      const right = rightChoice(task, quizCases);
      assert.ok(review.includes(`верно ${task.choices[right]}, ваш ответ ${task.choices[wrongChoice(task, right)]}`), review);
      assert.notEqual(q.tervix_quiz_given(index), q.tervix_quiz_right_of(index));
    }
  });
}

test('rounds: each attempt its own order; a saved round comes back, a damaged one does not', async () => {
  const { quiz: q, textAt } = await loadQuiz();
  const orderOf = (seed) => {
    q.tervix_quiz_begin(seed);
    const order = [];
    for (let i = 0; i < 16; i += 1) {
      const task = taskOf(q, textAt);
      order.push(`${task.element}${task.inputs}`);
      q.tervix_quiz_answer(0);
      q.tervix_quiz_advance();
    }
    return order.join(' ');
  };
  const orders = new Set([1, 2, 3, 0xffffffff].map(orderOf));
  assert.equal(orders.size, 4, 'four seeds, four orders');
  assert.equal(orderOf(7), orderOf(7), 'a seed makes its round again');

  q.tervix_quiz_begin(0x1234abcd);
  for (let i = 0; i < 5; i += 1) { q.tervix_quiz_answer(i % 2); q.tervix_quiz_advance(); }
  const saved = textAt(q.tervix_quiz_saved());
  assert.match(saved, /^1234abcd:[01]{5}$/);
  const task = JSON.stringify(taskOf(q, textAt));
  const right = q.tervix_quiz_right_count();
  const restoreText = (module, text) => {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(module.quiz.memory.buffer, module.quiz.tervix_quiz_buffer(), bytes.length).set(bytes);
    return module.quiz.tervix_quiz_restore(bytes.length);
  };
  const fresh = await loadQuiz();
  assert.equal(restoreText(fresh, saved), 1);
  assert.equal(fresh.quiz.tervix_quiz_current(), 5);
  assert.equal(fresh.quiz.tervix_quiz_right_count(), right);
  assert.equal(JSON.stringify(taskOf(fresh.quiz, fresh.textAt)), task, 'the same task asked next');
  // A round broken off: the tasks left are not done, never right, and come back so.
  assert.equal(q.tervix_quiz_abort(), 1);
  assert.equal(q.tervix_quiz_over(), 1);
  assert.equal(q.tervix_quiz_right_count(), right);
  assert.equal(q.tervix_quiz_abort(), 0, 'an ended round is not broken off again');
  const broken = textAt(q.tervix_quiz_saved());
  assert.equal(broken, `${saved}${'-'.repeat(17)}`);
  assert.ok(textAt(q.tervix_quiz_review(21)).endsWith(', без ответа.'));
  const resumed = await loadQuiz();
  assert.equal(restoreText(resumed, broken), 1);
  assert.equal(resumed.quiz.tervix_quiz_over(), 1);
  assert.equal(resumed.quiz.tervix_quiz_score(), q.tervix_quiz_score());
  for (const damaged of ['', ':', 'xyz:0', '123456789:0', '1234abcd:2', '1234abcd:0a', `1234abcd:${'0'.repeat(23)}`, '1234ABCD:0',
    '1234abcd:0-', `1234abcd:0${'-'.repeat(20)}1`]) {
    const other = await loadQuiz();
    assert.equal(restoreText(other, damaged), 0, JSON.stringify(damaged));
    assert.equal(other.quiz.tervix_quiz_begun(), 0);
  }
});
