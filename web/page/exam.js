'use strict';
// «Как на экзамене»: the exam round's task in the quiz's panel — its words, the ЕГЭ's table of
// unnamed columns, the typed answer and the hint when its form is wrong — and each answer's
// report to the learning platform, as the element round's are (quiz.js runs the round).
const tervixExam = (() => {
  const byId = (id) => document.getElementById(id);
  const attach = ({ q, textAt, lms, writeBuffer }) => {
    const table = byId('exam-table');
    const form = byId('exam-form');
    const input = byId('exam-input');
    const total = q.tervix_exam_task_count();

    const renderTable = () => {
      table.hidden = q.tervix_exam_kind() !== 2;
      if (table.hidden) return;
      const columns = q.tervix_exam_columns();
      const head = document.createElement('tr');
      for (let c = 0; c < columns; c += 1) head.append(Object.assign(document.createElement('th'), { scope: 'col', textContent: '?' }));
      head.append(Object.assign(document.createElement('th'), { scope: 'col', textContent: 'F' }));
      table.tHead.replaceChildren(head);
      const rows = [];
      for (let r = 0; r < q.tervix_exam_rows(); r += 1) {
        const row = document.createElement('tr');
        for (let c = 0; c <= columns; c += 1) {
          const value = c < columns ? q.tervix_exam_cell(r, c) : q.tervix_exam_row_f(r);
          const cell = document.createElement('td');
          cell.textContent = value < 0 ? '' : String(value);
          if (value < 0) cell.setAttribute('aria-label', 'пусто');
          row.append(cell);
        }
        rows.push(row);
      }
      table.tBodies[0].replaceChildren(...rows);
    };

    // The task asked now, and what the pupil hears of it.
    const renderTask = () => {
      const answered = q.tervix_exam_answered() === 1;
      renderTable();
      form.hidden = false;
      input.readOnly = answered;
      if (!answered && input.dataset.task !== String(q.tervix_exam_current())) input.value = '';
      if (answered) input.value = textAt(q.tervix_exam_given(q.tervix_exam_current()));
      input.dataset.task = String(q.tervix_exam_current());
      byId('exam-submit').disabled = answered;
      return textAt(q.tervix_exam_text());
    };
    const hide = () => {
      table.hidden = true;
      form.hidden = true;
      delete input.dataset.task;
    };

    const report = (index, result, latencyMs) => {
      if (!lms.active || lms.browse) return;
      const prefix = `cmi.interactions.${lms.interactionCount}`;
      lms.interactionCount += 1;
      lms.set(`${prefix}.id`, textAt(q.tervix_exam_task_id(index)));
      lms.set(`${prefix}.type`, 'fill-in');
      lms.set(`${prefix}.student_response`, textAt(q.tervix_exam_given(index)));
      lms.set(`${prefix}.correct_responses.0.pattern`, textAt(q.tervix_exam_right_of(index)));
      lms.set(`${prefix}.result`, result === 1 ? 'correct' : 'wrong');
      lms.set(`${prefix}.latency`, lms.timespan(latencyMs));
    };

    // The typed answer: 1 right, 0 wrong, 2 the wrong form (the hint instead of a verdict).
    const answer = (latencyMs) => {
      const index = q.tervix_exam_current();
      const length = writeBuffer(input.value);
      const result = length < 0 ? 2 : q.tervix_exam_answer(length);
      if (result === 2) {
        return { result, words: `Задание ${index + 1}: ответ записан не так, как на экзамене. ${textAt(q.tervix_exam_hint())}` };
      }
      if (result < 0) return { result };
      report(index, result, latencyMs);
      const right = textAt(q.tervix_exam_right_of(index));
      return {
        result,
        words: result === 1 ? `Задание ${index + 1}: верно, ${right}.` : `Задание ${index + 1}: неверно. Верный ответ: ${right}.`,
      };
    };

    return { total, renderTask, hide, answer, input, form };
  };
  return { attach };
})();
