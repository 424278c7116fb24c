'use strict';
// «Проверь себя»: the page's second mode. The tasks, the right answers and the score come from
// its own module (web/quiz_round.h, compiled apart from the trainer's, which comes earlier in
// the page); this script shows a task in the window, takes the answer by a button or the keys 0
// and 1, and reports each answer and the round's score to the learning platform (scorm.js).
const tervixQuiz = (() => {
  const byId = (id) => document.getElementById(id);
  const root = document.documentElement;

  const attach = ({ trainer, data, pictureAt, draw, lms }, { exports: q, textAt }) => {
    const picture = byId('picture');
    const windowBox = byId('window');
    const inputs = [byId('input-a'), byId('input-b')];
    const hint = byId('hint');
    const hintText = hint.textContent;
    const outputShown = byId('output-shown');
    // A live region of the mode's own: the trainer's keeps what it last said.
    const outputSpoken = byId('quiz-spoken');
    // The page's heading when the element's name, the trainer's heading, is not shown.
    const heading = byId('quiz-heading');
    const elementName = byId('element-name');
    const panel = byId('quiz');
    const question = byId('quiz-question');
    const answers = byId('quiz-answers');
    const feedback = byId('quiz-feedback');
    const scoreLine = byId('quiz-score');
    const nextButton = byId('quiz-next');
    const review = byId('quiz-review');
    const reviewTitle = byId('quiz-review-title');
    const wrongList = byId('quiz-wrong');
    const again = byId('quiz-again');
    const abortButton = byId('quiz-abort');
    const trainerRadio = document.querySelector('#modes input[value="trainer"]');
    const attemptLine = byId('quiz-attempt');
    const finalInLms = () => lms.active && !lms.browse;
    const progressLine = byId('progress');
    // Outside a learning platform: the pupil's details, the result code, the round kept.
    const pupil = tervixPupil.attach({ q, textAt, lms });
    // A picture that has not arrived yet (the rest of the file is still coming) shows none
    // until it has come, and then the task is shown again with it.
    const showPicture = (address) => {
      if (address) {
        picture.src = address;
      } else {
        picture.removeAttribute('src');
        document.addEventListener('tervix-pictures', () => { if (mode === 'quiz') renderTask(); }, { once: true });
      }
    };
    const circuits = JSON.parse(byId('tervix-circuits').textContent);
    const circuitById = new Map(circuits.map((circuit) => [circuit.id, circuit]));
    // The two rounds behind one face: «Элементы» (buttons) and «Как на экзамене» (typed answers).
    const writeBuffer = (text) => {
      const bytes = new TextEncoder().encode(text);
      if (bytes.length > q.tervix_quiz_buffer_size()) return -1;
      new Uint8Array(q.memory.buffer, q.tervix_quiz_buffer(), bytes.length).set(bytes);
      return bytes.length;
    };
    const exam = tervixExam.attach({ q, textAt, lms, writeBuffer });
    const rounds = {
      elements: {
        total: q.tervix_quiz_task_count(),
        begin: (s) => q.tervix_quiz_begin(s),
        begun: () => q.tervix_quiz_begun() === 1,
        over: () => q.tervix_quiz_over() === 1,
        answered: () => q.tervix_quiz_answered() === 1,
        current: () => q.tervix_quiz_current(),
        answeredCount: () => q.tervix_quiz_answered_count(),
        rightCount: () => q.tervix_quiz_right_count(),
        score: () => q.tervix_quiz_score(),
        status: (mastery) => q.tervix_quiz_status(mastery),
        advance: () => q.tervix_quiz_advance(),
        abort: () => q.tervix_quiz_abort(),
        saved: () => textAt(q.tervix_quiz_saved()),
        restore: (length) => q.tervix_quiz_restore(length),
        wrong: (index) => q.tervix_quiz_given(index) !== q.tervix_quiz_right_of(index),
        review: (index) => textAt(q.tervix_quiz_review(index)),
      },
      exam: {
        total: exam.total,
        begin: (s) => q.tervix_exam_begin(s),
        begun: () => q.tervix_exam_begun() === 1,
        over: () => q.tervix_exam_over() === 1,
        answered: () => q.tervix_exam_answered() === 1,
        current: () => q.tervix_exam_current(),
        answeredCount: () => q.tervix_exam_answered_count(),
        rightCount: () => q.tervix_exam_right_count(),
        score: () => q.tervix_exam_score(),
        status: (mastery) => q.tervix_exam_status(mastery),
        advance: () => q.tervix_exam_advance(),
        abort: () => q.tervix_exam_abort(),
        saved: () => textAt(q.tervix_exam_saved()),
        restore: (length) => q.tervix_exam_restore(length),
        wrong: (index) => q.tervix_exam_result(index) !== 1,
        review: (index) => textAt(q.tervix_exam_review(index)),
      },
    };
    let kind = 'elements';
    const round = () => rounds[kind];
    const kindRadios = [...document.querySelectorAll('#quiz-kind input')];
    const width = Number(getComputedStyle(root).getPropertyValue('--client-width')) || 420;
    const height = Number(getComputedStyle(root).getPropertyValue('--client-height')) || 395;

    let mode = 'trainer';
    let shownAt = 0;
    let reported = false;  // the finished round's score sent

    // A round always draws the lesson form: the teacher's form with the answers, left chosen on
    // a projector, would give the element tasks away.
    const lessonForm = data.forms.find((form) => form.key === 'lesson') || data.forms[0];
    const seed = () => {
      const words = new Uint32Array(1);
      crypto.getRandomValues(words);
      return words[0] >>> 0;
    };

    // ---- the round kept by the platform
    const keep = () => {
      lms.state.mode = mode;
      lms.state.round = round().begun() ? round().saved() : '';
      lms.save();
      pupil.keep(mode, lms.state.round);
    };
    // The exam round's saved text begins with its name; the element round's with its seed.
    const restore = (saved) => {
      const length = writeBuffer(saved);
      kind = /^exam-/.test(saved) ? 'exam' : 'elements';
      root.dataset.round = kind;
      return length >= 0 && round().restore(length) === 1;
    };

    // ---- showing
    const values = [];
    const clearValues = () => { while (values.length) values.pop().remove(); };
    const showCircuitValues = (circuit) => {
      clearValues();
      if (q.tervix_quiz_kind() !== 1) return;
      for (const slot of circuit.slots) {
        const value = document.createElement('span');
        value.className = 'circuit-value';
        value.setAttribute('aria-hidden', 'true');
        value.textContent = `= ${q.tervix_quiz_input(slot.input - 1)}`;
        // The place the drawing left, as shares of the window: its left edge and baseline; the
        // capitals stand about 0.73 of the size above the baseline.
        const size = (100 * circuit.letterPx) / width;
        value.style.left = `${(100 * slot.left) / width}%`;
        value.style.top = `calc(${(100 * slot.baseline) / height}% - ${0.93 * size}cqw)`;
        value.style.fontSize = `${size}cqw`;
        windowBox.append(value);
        values.push(value);
      }
    };

    const renderProgress = () => {
      if (mode === 'quiz') {
        const { total } = round();
        const left = total - round().answeredCount();
        progressLine.textContent = round().over() ? '' : `осталось ${left} из ${total}`;
      } else if (lms.active) {
        const tried = (trainer.tervix_progress() >>> 0).toString(2).replace(/0/g, '').length;
        const combinations = 4 * trainer.tervix_element_count();
        progressLine.textContent = tried < combinations ? `осталось ${combinations - tried} из ${combinations}` : '';
      } else {
        progressLine.textContent = '';
      }
    };

    const renderScore = () => {
      scoreLine.textContent = `Верно: ${round().rightCount()} из ${round().answeredCount()}`;
    };

    const answerButtons = [];
    // An exam task: its words over the typed answer; the window is not shown.
    const renderExamTask = () => {
      clearValues();
      root.dataset.task = 'exam';
      const { total } = round();
      const number = `Задание ${q.tervix_exam_current() + 1} из ${total}`;
      const words = exam.renderTask();
      question.textContent = words;
      answers.replaceChildren();
      answerButtons.length = 0;
      heading.hidden = false;
      heading.textContent = `${number}: как на экзамене`;
      const spoken = `${number}. ${words}${q.tervix_exam_kind() === 2 ? ' Таблица под заданием.' : ''}`;
      if (!q.tervix_exam_answered() && outputSpoken.textContent !== spoken) outputSpoken.textContent = spoken;
      nextButton.hidden = q.tervix_exam_answered() !== 1;
      review.hidden = true;
      renderUnderWay();
      renderScore();
      renderProgress();
    };
    const renderTask = () => {
      if (kind === 'exam') {
        renderExamTask();
        return;
      }
      exam.hide();
      const total = round().total;
      const taskKind = q.tervix_quiz_kind();
      const answered = q.tervix_quiz_answered() === 1;
      root.dataset.task = taskKind === 0 ? 'element' : 'circuit';
      hint.textContent = `  Задание ${q.tervix_quiz_current() + 1} из ${total}`;
      if (taskKind === 0) {
        clearValues();
        const element = q.tervix_quiz_element();
        showPicture(pictureAt(lessonForm.pictures[element - 1]));
        elementName.textContent = textAt(q.tervix_quiz_element_label());
        inputs.forEach((button, i) => {
          const level = q.tervix_quiz_input(i);
          button.textContent = ` ${level}`;
          button.setAttribute('aria-label', `${level} — вход X${i + 1} = ${level}`);
          button.setAttribute('aria-disabled', 'true');
        });
      } else {
        const circuit = circuitById.get(textAt(q.tervix_quiz_circuit_id()));
        showPicture(pictureAt(circuit.picture));
        showCircuitValues(circuit);
      }
      picture.alt = textAt(q.tervix_quiz_picture_words());
      const output = textAt(q.tervix_quiz_output_text());
      outputShown.textContent = output;
      question.textContent = textAt(q.tervix_quiz_question());
      // A new task is told whole: its number, what the picture shows, the question; once
      // answered, the output (the verdict is told by the feedback line).
      const number = `Задание ${q.tervix_quiz_current() + 1} из ${total}.`;
      const shown = taskKind === 0
        ? `${elementName.textContent.trim()}, ${inputs.map((b, i) => `X${i + 1} = ${q.tervix_quiz_input(i)}`).join(', ')}.`
        : picture.alt;
      const spoken = !answered ? `${number} ${shown} ${question.textContent}`
        : taskKind !== 2 ? `Выход Y: ${output.trim()}` : outputSpoken.textContent;
      if (outputSpoken.textContent !== spoken) outputSpoken.textContent = spoken;
      heading.hidden = taskKind === 0;
      heading.textContent = `${number.slice(0, -1)}: схема`;

      const count = q.tervix_quiz_choice_count();
      const given = q.tervix_quiz_given(q.tervix_quiz_current());
      answers.replaceChildren();
      answerButtons.length = 0;
      for (let choice = 0; choice < count; choice += 1) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = textAt(q.tervix_quiz_choice_text(choice));
        button.dataset.choice = String(choice);
        if (answered) button.setAttribute('aria-disabled', 'true');
        if (answered && choice === given) button.classList.add('chosen');
        button.addEventListener('click', () => answer(choice));
        answers.append(button);
        answerButtons.push(button);
      }
      nextButton.hidden = !answered;
      review.hidden = true;
      renderUnderWay();
      renderScore();
      renderProgress();
    };

    const renderEnd = () => {
      clearValues();
      exam.hide();
      const { total } = round();
      root.dataset.task = 'over';
      question.textContent = 'Проверка окончена.';
      answers.replaceChildren();
      nextButton.hidden = true;
      renderUnderWay();
      const right = round().rightCount();
      scoreLine.textContent = `Верно: ${right} из ${total}`;
      heading.hidden = false;
      heading.textContent = 'Проверка окончена';
      outputSpoken.textContent = `Проверка окончена. Верно: ${right} из ${total}.`;
      wrongList.replaceChildren();
      for (let index = 0; index < total; index += 1) {
        if (!round().wrong(index)) continue;
        const item = document.createElement('li');
        item.textContent = round().review(index);
        wrongList.append(item);
      }
      reviewTitle.textContent = right === total ? 'Все ответы верны.' : 'Ошибки — посмотрите их ещё раз:';
      // In a learning platform the finished round is the attempt's grade: another round would
      // overwrite it, so a new try is a new attempt there.
      again.hidden = finalInLms();
      attemptLine.hidden = !finalInLms();
      review.hidden = false;
      // Each round has its code: the exam round's is shorter, told apart by its length.
      pupil.showResult(kind === 'exam');
      renderProgress();
    };

    // While a round is under way the trainer, which would give the answers, is not offered:
    // leaving the round is «Прервать проверку».
    const renderUnderWay = () => {
      const underWay = mode === 'quiz' && round().begun() && !round().over();
      trainerRadio.disabled = underWay;
      abortButton.hidden = !underWay;
      // The other round can be chosen before the first answer, or after the end (but for a
      // finished round in a learning platform, which is final there).
      const fixed = (underWay && round().answeredCount() > 0) || (finalInLms() && round().over());
      for (const radio of kindRadios) {
        radio.checked = radio.value === kind;
        radio.disabled = fixed;
      }
    };

    const render = () => {
      if (mode !== 'quiz') return;
      if (round().over()) renderEnd();
      else renderTask();
    };

    // ---- answering
    const report = (index, result, latencyMs) => {
      if (!lms.active || lms.browse) return;
      const n = lms.interactionCount;
      lms.interactionCount += 1;
      const key = (choice) => textAt(q.tervix_quiz_choice_id(index, choice));
      const prefix = `cmi.interactions.${n}`;
      lms.set(`${prefix}.id`, textAt(q.tervix_quiz_task_id(index)));
      lms.set(`${prefix}.type`, 'choice');
      lms.set(`${prefix}.student_response`, key(q.tervix_quiz_given(index)));
      lms.set(`${prefix}.correct_responses.0.pattern`, key(q.tervix_quiz_right_of(index)));
      lms.set(`${prefix}.result`, result === 1 ? 'correct' : 'wrong');
      lms.set(`${prefix}.latency`, lms.timespan(latencyMs));
    };
    const reportScore = () => {
      if (!lms.active || lms.browse || reported) return;
      reported = true;
      lms.set('cmi.core.score.raw', round().score());
      lms.set('cmi.core.score.min', 0);
      lms.set('cmi.core.score.max', 100);
      lms.setStatus(['passed', 'failed', 'completed'][round().status(lms.masteryScore)]);
    };

    const advance = () => {
      if (round().advance() !== 1) return;
      if (round().over()) {
        reportScore();
        keep();
      }
      render();
      if (!round().over() && kind === 'exam') exam.input.focus();
      else if (!round().over() && answerButtons[0]) answerButtons[0].focus();
      else if (!again.hidden) again.focus();
      shownAt = performance.now();
    };

    const answerExam = () => {
      if (mode !== 'quiz' || kind !== 'exam' || round().over() || round().answered()) return;
      const { result, words } = exam.answer(performance.now() - shownAt);
      if (result < 0) return;
      feedback.textContent = words;
      if (result === 2) {
        exam.input.focus();
        return;
      }
      renderTask();
      if (round().current() === round().total - 1) {
        advance();
        return;
      }
      keep();
      nextButton.focus();
    };
    exam.form.addEventListener('submit', (event) => {
      event.preventDefault();
      answerExam();
    });

    function answer(choice) {
      if (mode !== 'quiz' || kind !== 'elements' || q.tervix_quiz_over() || q.tervix_quiz_answered()) return;
      const index = q.tervix_quiz_current();
      const result = q.tervix_quiz_answer(choice);
      if (result < 0) return;
      const right = q.tervix_quiz_right_choice();
      report(index, result, performance.now() - shownAt);
      renderTask();
      const rightText = textAt(q.tervix_quiz_choice_text(right));
      // The verdict names its task: it stays in view after the next task comes.
      feedback.textContent = result === 1 ? `Задание ${index + 1}: верно, ${rightText}.`
        : `Задание ${index + 1}: неверно. Верный ответ: ${rightText}.`;
      // The last answer finishes the round at once: its score is saved with the answer.
      if (q.tervix_quiz_current() === round().total - 1) {
        advance();
        return;
      }
      // The verdict stays until the pupil moves on with «Дальше»: nothing moves by itself.
      keep();
      nextButton.focus();
    }

    const begin = () => {
      root.dataset.round = kind;
      round().begin(seed());
      pupil.begin();
      reported = false;
      feedback.textContent = '';
      keep();
      render();
      shownAt = performance.now();
      if (kind === 'exam') exam.input.focus();
      else if (answerButtons[0]) answerButtons[0].focus();
    };
    for (const radio of kindRadios) {
      radio.addEventListener('change', () => {
        if (!radio.checked || radio.value === kind || mode !== 'quiz') return;
        if (radio.disabled) return;
        kind = radio.value === 'exam' ? 'exam' : 'elements';
        begin();
        // The choice keeps the focus: the pupil may go on choosing.
        radio.focus();
      });
    }

    // ---- the modes
    const setMode = (next) => {
      mode = next === 'quiz' ? 'quiz' : 'trainer';
      root.dataset.mode = mode;
      panel.hidden = mode !== 'quiz';
      for (const radio of document.querySelectorAll('#modes input')) radio.checked = radio.value === mode;
      if (mode === 'quiz') {
        if (!round().begun()) {
          begin();
          return;
        }
        render();
        shownAt = performance.now();
      } else {
        delete root.dataset.task;
        heading.hidden = true;
        clearValues();
        hint.textContent = hintText;
        for (const button of inputs) button.removeAttribute('aria-disabled');
        draw();
        renderProgress();
      }
      keep();
    };

    // The input buttons show a task's inputs and take no clicks in a task.
    for (const button of inputs) {
      button.addEventListener('click', (event) => {
        if (mode !== 'quiz') return;
        event.stopImmediatePropagation();
        event.preventDefault();
      }, { capture: true });
      // After the trainer's own handler: what is left to try.
      button.addEventListener('click', renderProgress);
    }
    // The trainer's own handlers redraw its window; in a task the task is drawn again over it.
    const redrawTask = () => { if (mode === 'quiz') render(); };
    for (const radio of document.querySelectorAll('#forms input')) radio.addEventListener('change', redrawTask);
    window.addEventListener('hashchange', redrawTask);
    for (const radio of document.querySelectorAll('#modes input')) {
      radio.addEventListener('change', () => setMode(radio.value));
    }
    nextButton.addEventListener('click', advance);
    abortButton.addEventListener('click', () => {
      if (mode !== 'quiz' || round().abort() !== 1) return;
      reportScore();
      keep();
      render();
      (again.hidden ? trainerRadio : again).focus();
    });
    again.addEventListener('click', () => { if (!finalInLms()) begin(); });
    document.addEventListener('keydown', (event) => {
      if (mode !== 'quiz' || kind !== 'elements' || event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key !== '0' && event.key !== '1') return;
      if (q.tervix_quiz_over() || q.tervix_quiz_answered() || q.tervix_quiz_kind() === 2) return;
      event.preventDefault();
      answer(Number(event.key));
    });

    // A session that goes on: the round the platform kept, and the mode it was in.
    const kept = lms.active ? lms.state : pupil.kept() || {};
    if (kept.round) restore(kept.round);
    if (lms.active) {
      lms.onFinish(() => {
        keep();
        return !round().begun() || round().over();
      });
    }
    // A pupil who chose the mode before this script arrived gets it now.
    const chosen = document.querySelector('#modes input:checked');
    setMode(kept.mode === 'quiz' || (chosen && chosen.value === 'quiz') ? 'quiz' : 'trainer');
    root.dataset.quizReady = 'true';
  };
  // The mode starts once both the trainer and this mode's module are there, whichever is last.
  let trainerParts = window.tervixTrainer || null;
  let quizModule = null;
  let attached = false;
  const attachWhenBoth = () => {
    if (attached || !trainerParts || !quizModule) return;
    attached = true;
    attach(trainerParts, quizModule);
  };
  // The mode's style and panel came in a template, after the trainer's part of the page: the
  // style joins the page's, the panel goes under the window; then its module is compiled.
  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    const parts = byId('tervix-quiz-parts');
    for (const style of parts.content.querySelectorAll('style')) document.head.append(style);
    byId('window').after(parts.content);
    parts.remove();
    tervixModule(JSON.parse(byId('tervix-quiz-module').textContent)).then((loaded) => {
      quizModule = loaded;
      attachWhenBoth();
    });
  };
  // Not before the trainer's first element has been painted: after the page's next two frames.
  // A page out of sight paints none: it starts at once, or within a second if hidden meanwhile.
  // A pupil who chooses the mode, before this script has come or after, does not wait for them.
  const chosenAlready = document.querySelector('#modes input[value="quiz"]:checked') !== null;
  if (document.visibilityState === 'hidden' || chosenAlready) setTimeout(start, 0);
  else requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(start, 0)));
  setTimeout(start, 1000);
  for (const radio of document.querySelectorAll('#modes input')) radio.addEventListener('change', start);
  return {
    attach: (parts) => {
      trainerParts = parts;
      attachWhenBoth();
    },
  };
})();
