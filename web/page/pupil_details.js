'use strict';
// «Проверь себя» outside a learning platform: the pupil's «Фамилия и имя», «Класс» and the
// teacher's «Код урока» before a round (all optional), the result code and the result file at
// its end, and the round kept in the browser's local storage, so that a closed tab, a reload or
// a crashed browser loses nothing. On a learning platform it does nothing: the platform keeps
// the round and knows the pupil.
const tervixPupil = (() => {
  const byId = (id) => document.getElementById(id);
  const kMinuteMs = 60000;
  const kDayMs = 86400000;
  // Each page file its own round; the details are the pupil's, the same for every page.
  const roundKey = `tervix-round:${location.pathname}`;
  const detailsKey = 'tervix-pupil';
  const storage = (() => {
    try {
      return window.localStorage;
    } catch {
      return null;  // storage refused (a private window of some browsers): nothing is kept
    }
  })();
  const load = (key) => {
    try {
      return JSON.parse((storage && storage.getItem(key)) || 'null');
    } catch {
      return null;
    }
  };
  const store = (key, value) => {
    try {
      if (storage) storage.setItem(key, JSON.stringify(value));
    } catch {
      // a full or refused storage: the round goes on, only unkept
    }
  };
  const localDate = (time) => {
    const d = new Date(time);
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
  };
  // The day of a local date as days since 1970-01-01, as the code counts them.
  const dayOf = (date) => Math.round(Date.parse(`${date}T00:00:00Z`) / kDayMs);
  // A file name of what the pupil typed: no character that a file system refuses.
  const fileName = (parts) => `${parts.filter(Boolean).join(', ').replace(/[\\/:*?"<>|\u0000-\u001f]/g, ' ').trim()}.tervix`;

  const inactive = { keep() {}, begin() {}, showResult() {}, kept: () => null };
  const attach = ({ q, textAt, lms }) => {
    const details = byId('pupil');
    const result = byId('pupil-result');
    if (lms.active) {
      details.remove();
      result.remove();
      return inactive;
    }
    const root = document.documentElement;
    const fields = { name: byId('pupil-name'), class: byId('pupil-class'), lesson: byId('pupil-lesson') };
    byId('quiz').prepend(details);
    byId('quiz-review').prepend(result);
    const saved = load(detailsKey) || {};
    for (const [key, input] of Object.entries(fields)) {
      input.value = typeof saved[key] === 'string' ? saved[key] : '';
      input.addEventListener('input', () => store(detailsKey, Object.fromEntries(
        Object.entries(fields).map(([k, field]) => [k, field.value.trim()]))));
    }
    let state = load(roundKey) || {};
    const showDetails = (shown) => {
      details.hidden = !shown;
      if (shown) root.dataset.pupil = 'details';
      else delete root.dataset.pupil;
    };
    // The details before the first answer and at the end; the tasks need the room between.
    byId('quiz-answers').addEventListener('click', () => showDetails(false));
    const writeBuffer = (text) => {
      const bytes = new TextEncoder().encode(text).slice(0, q.tervix_quiz_buffer_size());
      new Uint8Array(q.memory.buffer, q.tervix_quiz_buffer(), bytes.length).set(bytes);
      return bytes.length;
    };
    // The round kept: the element round's or the exam round's, as the quiz gives it.
    const keep = (mode, round) => {
      state.mode = mode;
      state.round = round;
      store(roundKey, state);
    };
    // The details go into the result code of either round.
    const begin = () => {
      state = { startedAt: Date.now() };
      showDetails(true);
    };
    // The round's result, made once when it ends and kept with it: a reload shows the same one.
    const showResult = (exam) => {
      const round = textAt(exam ? q.tervix_exam_saved() : q.tervix_quiz_saved());
      if (!state.result || state.result.round !== round) {
        const now = Date.now();
        const minutes = Math.round((now - (state.startedAt || now)) / kMinuteMs);
        const date = localDate(now);
        const lesson = writeBuffer(fields.lesson.value.trim());
        state.result = { round, date, code: textAt((exam ? q.tervix_exam_result_make : q.tervix_result_make)(lesson, dayOf(date), minutes)) };
        store(roundKey, state);
      }
      byId('pupil-code').textContent = state.result.code;
      result.hidden = false;
      showDetails(true);
    };
    // The same result with the name and class, as a small file the teacher's page reads.
    byId('pupil-save').addEventListener('click', () => {
      const name = fields.name.value.trim();
      const group = fields.class.value.trim();
      const { code, date } = state.result;
      const body = JSON.stringify({ tervix: 'result', name, class: group, code, date }, null, 1);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([body], { type: 'application/octet-stream' }));
      link.download = fileName([name || 'Результат', group, date]);
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), kMinuteMs);
    });
    showDetails(!state.round || /:$/.test(state.round));
    return { keep, begin, showResult, kept: () => (state.round ? state : null) };
  };
  return { attach };
})();
