'use strict';
// «Результаты класса», on the teacher's page only: the lesson code for the board, the pupils'
// result codes pasted as lines «Фамилия Имя — код» and their result files, read by «Проверь
// себя»'s own module (the same code rules as the pupils' page makes them with), a table, a
// bar chart of the wrong answers by task, and the table as CSV for the school's journal. The
// class stays in the browser's local storage until «Очистить». Nothing leaves the computer.
(() => {
  const byId = (id) => document.getElementById(id);
  const root = document.documentElement;
  const storageKey = 'tervix-class';
  const kLessonLength = 4;
  const kMaxFileBytes = 4096;
  const defaultScale = { 5: 90, 4: 75, 3: 50 };
  const parts = byId('tervix-class-parts');
  for (const style of parts.content.querySelectorAll('style')) document.head.append(style);
  document.body.append(parts.content);
  parts.remove();
  const view = byId('class-results');
  view.addEventListener('toggle', () => {
    if (view.open) root.dataset.classResults = 'open';
    else delete root.dataset.classResults;
  });

  const load = () => {
    try {
      return JSON.parse(localStorage.getItem(storageKey) || 'null');
    } catch {
      return null;
    }
  };
  let cls = load() || {};
  const save = () => {
    try {
      localStorage.setItem(storageKey, JSON.stringify(cls));
    } catch {
      // storage refused: the class stays for this visit
    }
  };

  // The view's own module, made when it is first opened: the page's other modes never wait for it.
  let started = false;
  view.addEventListener('toggle', () => {
    if (!view.open || started) return;
    started = true;
    tervixModule(JSON.parse(byId('tervix-quiz-module').textContent)).then(attach);
  });
  const attach = ({ exports: q, textAt }) => {
    const alphabet = textAt(q.tervix_result_alphabet());
    const toBuffer = (text) => {
      const bytes = new TextEncoder().encode(text).slice(0, q.tervix_quiz_buffer_size());
      new Uint8Array(q.memory.buffer, q.tervix_quiz_buffer(), bytes.length).set(bytes);
      return bytes.length;
    };
    const lessonCheck = (code) => q.tervix_result_lesson(toBuffer(code));
    const newLesson = () => {
      const words = crypto.getRandomValues(new Uint32Array(kLessonLength));
      return Array.from(words, (word) => alphabet[word % alphabet.length]).join('');
    };
    if (typeof cls.lesson !== 'string' || !cls.lesson) cls.lesson = newLesson();
    if (!Array.isArray(cls.pupils)) cls.pupils = [];
    cls.scale = { ...defaultScale, ...cls.scale };
    cls.entries = Number(cls.entries) || 0;
    save();

    // A code read, or why not: the reader's messages.
    const reasons = {
      1: (length) => `в коде ${length} знаков, а в коде результата их 18 (элементы) или 16 (как на экзамене)`,
      2: (where) => `${where}-й знак не из кода результата`,
      3: () => 'в коде опечатка: проверьте его по знакам',
      4: () => 'это не код результата',
    };
    const readCode = (code) => {
      const status = q.tervix_result_read(toBuffer(code));
      if (status !== 0) {
        return { error: reasons[status](status === 2 ? q.tervix_result_where() : q.tervix_result_length()) };
      }
      // The exam round's code is shorter: its 10 tasks are made again from its seed as well.
      const tasks = [];
      for (let i = 0; i < q.tervix_result_task_count(); i += 1) {
        tasks.push({ right: q.tervix_result_right(i) === 1, words: textAt(q.tervix_result_task_words(i)), group: q.tervix_result_task_group(i) });
      }
      return { seed: q.tervix_result_seed() >>> 0, day: q.tervix_result_day(), minutes: q.tervix_result_minutes(), lesson: q.tervix_result_lesson_of_code(), tasks };
    };
    const dateOf = (day) => new Date(day * 86400000).toISOString().slice(0, 10);
    const keyOf = (pupil) => (pupil.name
      ? `${pupil.name}|${pupil.class}`.toLowerCase().replace(/ё/g, 'е').replace(/\s+/g, ' ')
      : `code|${pupil.code}`);

    const messages = byId('class-messages');
    const say = (text) => {
      const item = document.createElement('li');
      item.textContent = text;
      messages.append(item);
    };
    // One pupil's result; the same pupil twice is kept once, the later result.
    const add = ({ name, group, code, from }) => {
      const read = readCode(code);
      if (read.error) {
        say(`${from}: ${read.error}. Результат не принят.`);
        return;
      }
      cls.entries += 1;
      const pupil = { name: name.trim().replace(/\s+/g, ' '), class: group.trim(), code: code.trim(), entry: cls.entries, notes: [] };
      if (read.lesson !== lessonCheck(cls.lesson)) {
        pupil.notes.push('код другого урока');
        say(`${from}: результат сделан с другим кодом урока (или без него).`);
      }
      const at = cls.pupils.findIndex((other) => keyOf(other) === keyOf(pupil));
      if (at >= 0) {
        const before = cls.pupils[at];
        const later = readCode(before.code).day > read.day ? before : pupil;
        later.notes = [...later.notes.filter((note) => !note.startsWith('результат дважды')), 'результат дважды: оставлен более поздний'];
        cls.pupils[at] = later;
        say(`${from}: ${pupil.name || 'этот код'} уже есть в таблице; оставлен более поздний результат.`);
      } else {
        cls.pupils.push(pupil);
      }
    };

    // A line «Фамилия Имя — код», «Фамилия Имя, 8А — код» or only the code.
    const parseLine = (line) => {
      const dash = Math.max(line.lastIndexOf('—'), line.lastIndexOf('–'), line.lastIndexOf(' - '), line.lastIndexOf('\t'));
      let who = dash >= 0 ? line.slice(0, dash) : '';
      const code = dash >= 0 ? line.slice(dash + 1).replace(/^[\s-]+/, '') : line;
      let group = '';
      const comma = who.lastIndexOf(',');
      if (comma >= 0) {
        group = who.slice(comma + 1);
        who = who.slice(0, comma);
      }
      return { name: who, group, code };
    };
    const takeLines = (text) => {
      for (const line of text.split(/\r?\n/)) {
        if (line.trim()) add({ ...parseLine(line.trim()), from: `«${line.trim()}»` });
      }
    };
    const takeFiles = async (files) => {
      for (const file of files) {
        const refuse = () => say(`Файл «${file.name}» — не результат «Проверь себя». Он не принят.`);
        if (!/\.tervix$/i.test(file.name) || file.size > kMaxFileBytes) {
          refuse();
          continue;
        }
        let result = null;
        try {
          result = JSON.parse(await file.text());
        } catch {
          result = null;
        }
        if (!result || result.tervix !== 'result' || typeof result.code !== 'string') {
          refuse();
          continue;
        }
        add({ name: String(result.name || ''), group: String(result.class || ''), code: result.code, from: `Файл «${file.name}»` });
      }
    };

    const markOf = (percent) => {
      for (const mark of [5, 4, 3]) if (percent >= Number(cls.scale[mark])) return mark;
      return 2;
    };
    const rowsOf = () => cls.pupils.map((pupil) => {
      const read = readCode(pupil.code);
      const right = read.tasks.filter((task) => task.right).length;
      const total = read.tasks.length;
      const percent = (100 * right) / total;
      return {
        name: pupil.name || 'без имени', class: pupil.class, right, total, percent, mark: markOf(percent),
        minutes: read.minutes, date: dateOf(read.day), code: pupil.code,
        missed: read.tasks.filter((task) => !task.right).map((task) => task.words), tasks: read.tasks, notes: pupil.notes,
      };
    }).sort((a, b) => a.name.localeCompare(b.name, 'ru') || a.class.localeCompare(b.class, 'ru'));
    const percentText = (percent) => percent.toFixed(1).replace('.', ',');

    const cell = (row, text, className) => {
      const td = document.createElement('td');
      td.textContent = text;
      if (className) td.className = className;
      row.append(td);
    };
    const svg = (name, attributes, text) => {
      const element = document.createElementNS('http://www.w3.org/2000/svg', name);
      for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
      if (text !== undefined) element.textContent = text;
      return element;
    };
    const drawChart = (rows) => {
      const groups = q.tervix_result_group_count();
      const counts = new Array(groups).fill(0);
      for (const row of rows) {
        // The bars are the element round's tasks: an exam round's (group -1) has none.
        const wrong = new Set(row.tasks.filter((task) => !task.right && task.group >= 0).map((task) => task.group));
        for (const group of wrong) counts[group] += 1;
      }
      const [labelWidth, barWidth, rowHeight] = [170, 380, 20];
      const most = Math.max(1, rows.filter((row) => row.tasks.some((task) => task.group >= 0)).length);
      const chart = svg('svg', { viewBox: `0 0 ${labelWidth + barWidth + 40} ${groups * rowHeight + 4}`, width: labelWidth + barWidth + 40, role: 'img', 'aria-labelledby': 'class-chart-title' });
      counts.forEach((count, group) => {
        const y = group * rowHeight + 2;
        const bar = svg('g', { 'data-group': group, 'data-count': count });
        bar.append(svg('text', { x: labelWidth - 6, y: y + 14, 'text-anchor': 'end', 'font-size': 13 }, textAt(q.tervix_result_group_words(group))));
        bar.append(svg('rect', { x: labelWidth, y: y + 2, height: rowHeight - 5, width: (barWidth * count) / most, fill: '#c62828' }));
        bar.append(svg('text', { x: labelWidth + (barWidth * count) / most + 4, y: y + 14, 'font-size': 13 }, String(count)));
        chart.append(bar);
      });
      byId('class-chart').replaceChildren(chart);
    };
    const render = () => {
      byId('class-lesson').textContent = cls.lesson;
      for (const mark of [5, 4, 3]) byId(`class-mark-${mark}`).value = cls.scale[mark];
      const rows = rowsOf();
      byId('class-caption').textContent = rows.length ? `Код урока ${cls.lesson}: ${rows.length} учеников` : 'Результатов пока нет';
      const body = byId('class-table').tBodies[0];
      body.replaceChildren();
      for (const row of rows) {
        const tr = document.createElement('tr');
        cell(tr, row.name);
        cell(tr, row.class);
        cell(tr, `Верно: ${row.right} из ${row.total}`, 'nowrap');
        cell(tr, percentText(row.percent), 'number');
        cell(tr, String(row.mark), 'number');
        cell(tr, String(row.minutes), 'number');
        cell(tr, row.missed.join('; ') || '—');
        cell(tr, row.notes.join('; '));
        body.append(tr);
      }
      drawChart(rows);
    };
    const update = () => {
      save();
      render();
    };

    // CSV as Excel and LibreOffice Calc open it in a Russian locale: UTF-8 with BOM, «;», the
    // decimal comma. A field that would start a formula is kept as text.
    const csvField = (value) => {
      let text = String(value);
      if (/^[=+\-@]/.test(text)) text = `'${text}`;
      return /[;"\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
    };
    const csv = () => {
      const lines = [['Ученик', 'Класс', 'Верно', 'Из', 'Процент', 'Оценка', 'Минут', 'Дата', 'Ошибки', 'Заметка']];
      for (const row of rowsOf()) {
        lines.push([row.name, row.class, row.right, row.total, percentText(row.percent), row.mark, row.minutes, row.date, row.missed.join('; '), row.notes.join('; ')]);
      }
      return `\uFEFF${lines.map((line) => line.map(csvField).join(';')).join('\r\n')}\r\n`;
    };
    const download = (name, text) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
      link.download = name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };

    const begin = () => messages.replaceChildren();
    byId('class-add').addEventListener('click', () => {
      begin();
      takeLines(byId('class-paste').value);
      byId('class-paste').value = '';
      update();
    });
    byId('class-files').addEventListener('change', async (event) => {
      begin();
      await takeFiles(Array.from(event.target.files));
      event.target.value = '';
      update();
    });
    view.addEventListener('dragover', (event) => event.preventDefault());
    view.addEventListener('drop', async (event) => {
      event.preventDefault();
      begin();
      await takeFiles(Array.from(event.dataTransfer.files));
      update();
    });
    for (const mark of [5, 4, 3]) {
      byId(`class-mark-${mark}`).addEventListener('change', (event) => {
        const value = Number(event.target.value);
        if (Number.isFinite(value) && value >= 0 && value <= 100) cls.scale[mark] = value;
        update();
      });
    }
    byId('class-new-lesson').addEventListener('click', () => {
      cls.lesson = newLesson();
      update();
    });
    byId('class-clear').addEventListener('click', () => {
      cls = { lesson: cls.lesson, scale: cls.scale, pupils: [], entries: 0 };
      begin();
      update();
    });
    byId('class-csv').addEventListener('click', () => download(`Результаты ${cls.lesson}.csv`, csv()));
    render();
    root.dataset.classReady = 'true';
  };
})();
