// «Проверь себя» in a classroom without a learning platform, in Chromium from file://: a browser
// without WebAssembly told so; the pupil's details and result code, the round kept across a
// reload, the result file; thirty pupils' rounds collected on the teacher's page as codes and
// as files, its table, CSV and bar chart against what the rounds gave; typos, another lesson's
// code, a pupil twice, files that are no result and a name with markup; no request made by
// either page; the view printed on A4.
// Usage: node classroom_test.mjs PAGE.html CASES.json TEACHER.html WORK
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { executablePath, launch, newPage } from './chromium.mjs';
import { taskShown } from './quiz_walk.mjs';
import { rightChoice, wrongChoice } from './quiz_answers.mjs';

const [pageFile, casesFile, teacherFile, workDir] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const work = join(workDir, 'classroom');
mkdirSync(work, { recursive: true });
const kTasks = 22;
// The pupil's local date, as the page writes it.
const today = new Date().toLocaleDateString('sv');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Every request a page makes; a page of its own makes none beyond its file and its own data.
const watchRequests = (page) => {
  page.requests = [];
  page.on('request', (request) => page.requests.push(request.url()));
};
const ownRequests = (page, file) => page.requests.filter((url) => url !== `file://${file}` && !/^(data|blob):/.test(url));

// A context whose rounds take the seeds given, one a round, in order (the page's only other
// random numbers, the teacher's lesson codes, are four at a time).
const pupilContext = async (seeds) => {
  const context = await browser.newContext({ viewport: { width: 800, height: 900 }, acceptDownloads: true });
  await context.addInitScript((given) => {
    // The test's own clock on top of the real one: window.minutesLater moves it on.
    const now = Date.now;
    Date.now = () => now() + (window.minutesLater || 0) * 60000;
    const own = crypto.getRandomValues.bind(crypto);
    let next = 0;
    crypto.getRandomValues = (array) => {
      if (array instanceof Uint32Array && array.length === 1 && next < given.length) {
        array[0] = given[next++];
        return array;
      }
      return own(array);
    };
  }, seeds);
  return context;
};
const openPage = async (context, file) => {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  watchRequests(page);
  await page.goto(`file://${file}`);
  await page.waitForSelector('html[data-ready="true"][data-quiz-ready="true"]');
  return page;
};

// A round answered as `rightness` says (true: the right answer), from the task shown now to
// the end or to task `to`; gives the end's score, the wrong tasks in words and the code.
const play = async (page, rightness, { from = 0, to = kTasks, minutes = 0 } = {}) => {
  for (let index = from; index < to; index += 1) {
    if (index === kTasks - 1) await page.evaluate((later) => { window.minutesLater = later; }, minutes);
    await page.waitForFunction((n) => document.getElementById('hint').textContent.trim() === `Задание ${n} из 22`, index + 1);
    const task = await taskShown(page);
    const right = rightChoice(task, cases.quiz);
    await page.locator(`#quiz-answers button[data-choice="${rightness[index] ? right : wrongChoice(task, right)}"]`).click();
    if (index + 1 < kTasks) await page.locator('#quiz-next').click({ timeout: 700 }).catch(() => {});
  }
  if (to < kTasks) return null;
  await page.waitForFunction(() => document.documentElement.dataset.task === 'over');
  return page.evaluate(() => ({
    score: document.getElementById('quiz-score').textContent,
    wrong: [...document.querySelectorAll('#quiz-wrong li')].map((li) => li.textContent.replace(/: верно .*$/, '')),
    code: document.getElementById('pupil-code').textContent,
    resultShown: !document.getElementById('pupil-result').hidden,
  }));
};
const fill = async (page, { name = '', group = '', lesson = '' }) => {
  await page.fill('#pupil-name', name);
  await page.fill('#pupil-class', group);
  await page.fill('#pupil-lesson', lesson);
};

// A small generator of the test's own, so that the answers are the same every run.
const answersOf = (seed) => {
  let state = seed;
  return Array.from({ length: kTasks }, () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % 100 < 78;
  });
};

test('a browser without WebAssembly says so in Russian and names the browsers that can', async () => {
  const { chromium } = (await import('node:module')).createRequire(import.meta.url)('playwright-core');
  // V8 without its compilers has no WebAssembly (Chromium 156 no longer heeds --noexpose_wasm),
  // as in a browser locked down by a school's policy.
  const old = await chromium.launch({ executablePath, headless: true, args: ['--js-flags=--jitless',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])] });
  const page = await old.newPage({ viewport: { width: 800, height: 700 } });
  await page.goto(`file://${pageFile}`);
  assert.equal(await page.evaluate(() => typeof WebAssembly), 'undefined');
  const notice = page.locator('#no-wasm');
  await notice.waitFor({ state: 'visible' });
  const text = await notice.textContent();
  assert.match(text, /^Этот браузер не может запустить Тервикс/);
  for (const browserName of ['Яндекс Браузере', 'Google Chrome', 'Microsoft Edge', 'Firefox', 'Safari']) assert.ok(text.includes(browserName), browserName);
  await page.screenshot({ path: join(work, 'no-webassembly.png') });
  await old.close();
});

test('a pupil\'s round: details, the code at the end, the round kept across a reload, the result file', async () => {
  const context = await pupilContext([0x1234abcd]);
  const page = await openPage(context, pageFile);
  await page.getByText('Проверь себя', { exact: true }).click();
  assert.equal(await page.locator('#pupil').isVisible(), true, 'the details before the first answer');
  await fill(page, { name: 'Петрова Анна', group: '8А', lesson: 'K7M2' });
  const rightness = answersOf(7);
  await play(page, rightness, { to: 9 });
  assert.equal(await page.locator('#pupil').isVisible(), false, 'no details in the tasks');
  await page.reload();
  await page.waitForSelector('html[data-quiz-ready="true"]');
  assert.equal((await taskShown(page)).hint, 'Задание 10 из 22', 'the reload goes on where the round was');
  const end = await play(page, rightness, { from: 9 });
  assert.ok(end.resultShown);
  assert.match(end.code, /^[0-9A-HJKMNP-TV-Y]{6} [0-9A-HJKMNP-TV-Y]{6} [0-9A-HJKMNP-TV-Y]{6}$/);
  assert.equal(await page.inputValue('#pupil-name'), 'Петрова Анна', 'the details kept');
  // A reload at the end shows the same result.
  await page.reload();
  await page.waitForSelector('html[data-quiz-ready="true"]');
  assert.equal(await page.textContent('#pupil-code'), end.code);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#pupil-save')]);
  assert.equal(download.suggestedFilename(), `Петрова Анна, 8А, ${today}.tervix`);
  const saved = JSON.parse(readFileSync(await download.path(), 'utf8'));
  assert.deepEqual(saved, { tervix: 'result', name: 'Петрова Анна', class: '8А', code: end.code, date: today });
  assert.deepEqual(page.errors, []);
  assert.deepEqual(ownRequests(page, pageFile), [], 'no request beyond the page\'s own file');
  await context.close();
});

test('thirty pupils\' codes and files give the teacher\'s table, CSV and chart the rounds gave', async () => {
  const teacherContext = await browser.newContext({ viewport: { width: 1000, height: 900 }, acceptDownloads: true });
  const teacher = await openPage(teacherContext, teacherFile);
  await teacher.click('#class-results summary');
  await teacher.waitForSelector('html[data-class-ready="true"]');
  const lesson = await teacher.textContent('#class-lesson');
  assert.match(lesson, /^[0-9A-HJKMNP-TV-Y]{4}$/);

  // The rounds: fixed seeds and answers; pupil 29 left the lesson code out.
  const pupils = Array.from({ length: 30 }, (_, n) => ({
    name: `Ученик${String(n + 1).padStart(2, '0')} Имя`, group: n < 15 ? '8А' : '8Б', seed: 1000003 * (n + 1) >>> 0,
    rightness: answersOf(n + 11), lesson: n === 29 ? '' : lesson, byFile: n % 2 === 1,
  }));
  pupils[0].name = '<b>Жуков</b> <img src=x onerror=alert(1)>';
  const context = await pupilContext(pupils.map((pupil) => pupil.seed));
  const page = await openPage(context, pageFile);
  await page.getByText('Проверь себя', { exact: true }).click();
  const files = [];
  for (const [n, pupil] of pupils.entries()) {
    if (n > 0) {
      await page.evaluate(() => { window.minutesLater = 0; });
      await page.click('#quiz-again');
    }
    await fill(page, { name: pupil.name, group: pupil.group, lesson: pupil.lesson });
    pupil.minutes = (n * 7) % 50;
    Object.assign(pupil, await play(page, pupil.rightness, { minutes: pupil.minutes }));
    pupil.right = pupil.rightness.filter(Boolean).length;
    assert.equal(pupil.score, `Верно: ${pupil.right} из 22`);
    if (pupil.byFile) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#pupil-save')]);
      const file = join(work, download.suggestedFilename());
      await download.saveAs(file);
      files.push(file);
    }
  }
  assert.deepEqual(page.errors, []);
  assert.deepEqual(ownRequests(page, pageFile), []);
  await context.close();

  // Pasted lines, a typo, a swap, another line of a pupil already there (the later entry kept).
  const lineOf = (pupil) => `${pupil.name}, ${pupil.group} — ${pupil.code}`;
  const first = pupils[2].code.replace(/ /g, '');
  const typo = `${first.slice(0, 4)}${first[4] === 'A' ? 'B' : 'A'}${first.slice(5)}`;
  const swapAt = [...first].findIndex((c, i) => c !== first[i + 1]);
  const swapped = `${first.slice(0, swapAt)}${first[swapAt + 1]}${first[swapAt]}${first.slice(swapAt + 2)}`;
  await teacher.fill('#class-paste', [
    ...pupils.filter((pupil) => !pupil.byFile).map(lineOf),
    `Опечаткин Пётр — ${typo}`, `Перестановкин Иван — ${swapped}`, 'Короткий Код — ABC123',
    `${pupils[4].name}, ${pupils[4].group} — ${pupils[6].code}`,
  ].join('\n'));
  await teacher.click('#class-add');
  assert.deepEqual(await teacher.$$eval('#class-messages li', (items) => items.map((item) => item.textContent)), [
    `«Опечаткин Пётр — ${typo}»: в коде опечатка: проверьте его по знакам. Результат не принят.`,
    `«Перестановкин Иван — ${swapped}»: в коде опечатка: проверьте его по знакам. Результат не принят.`,
    '«Короткий Код — ABC123»: в коде 6 знаков, а в коде результата их 18 (элементы) или 16 (как на экзамене). Результат не принят.',
    `«${pupils[4].name}, ${pupils[4].group} — ${pupils[6].code}»: ${pupils[4].name} уже есть в таблице; оставлен более поздний результат.`,
  ], 'the messages of the pasted lines');
  pupils[4] = { ...pupils[6], name: pupils[4].name, group: pupils[4].group, twice: true };
  const notText = join(work, 'заметки.txt');
  writeFileSync(notText, 'не результат');
  const notResult = join(work, 'Чужой, 8А, 2027-01-04.tervix');
  writeFileSync(notResult, '{"tervix":"something else"}');
  await teacher.setInputFiles('#class-files', [...files, notText, notResult]);
  await teacher.waitForFunction((n) => document.querySelectorAll('#class-table tbody tr').length === n, 30);
  const messages = await teacher.$$eval('#class-messages li', (items) => items.map((item) => item.textContent));
  assert.deepEqual(messages, [
    `Файл «Ученик30 Имя, 8Б, ${today}.tervix»`
      + ': результат сделан с другим кодом урока (или без него).',
    'Файл «заметки.txt» — не результат «Проверь себя». Он не принят.',
    'Файл «Чужой, 8А, 2027-01-04.tervix» — не результат «Проверь себя». Он не принят.',
  ], 'the messages of the last step: the files');
  assert.equal(await teacher.evaluate(() => document.querySelectorAll('#class-results img, #class-results b').length), 0, 'a name is text, never markup');
  await teacher.click('#class-add');  // nothing pasted: no message

  // The table, as the rounds gave it.
  const expected = pupils.map((pupil, n) => {
    const percent = (100 * pupil.right) / 22;
    const mark = percent >= 90 ? 5 : percent >= 75 ? 4 : percent >= 50 ? 3 : 2;
    const notes = [n === 29 ? 'код другого урока' : '', pupil.twice ? 'результат дважды: оставлен более поздний' : ''].filter(Boolean);
    return [pupil.name, pupil.group, `Верно: ${pupil.right} из 22`, percent.toFixed(1).replace('.', ','), String(mark), String(pupil.minutes),
      pupil.wrong.join('; ') || '—', notes.join('; ')];
  }).sort((a, b) => a[0].localeCompare(b[0], 'ru') || a[1].localeCompare(b[1], 'ru'));
  const table = await teacher.$$eval('#class-table tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
  assert.deepEqual(table, expected);

  // The CSV: BOM, «;», the decimal comma, the same rows.
  const [download] = await Promise.all([teacher.waitForEvent('download'), teacher.click('#class-csv')]);
  const csv = readFileSync(await download.path(), 'utf8');
  assert.ok(csv.startsWith('\uFEFFУченик;Класс;Верно;Из;Процент;Оценка;Минут;Дата;Ошибки;Заметка\r\n'));
  const csvRows = csv.slice(1).trimEnd().split('\r\n').slice(1);
  assert.deepEqual(csvRows, expected.map((row) => [row[0], row[1], row[2].match(/\d+/)[0], '22', row[3], row[4], row[5], today,
    row[6] === '—' ? '' : row[6], row[7]].map((field) => (/[;"]/.test(field) ? `"${field.replace(/"/g, '""')}"` : field)).join(';')));

  // The chart: for each element's combination and the circuits' two kinds, the pupils who
  // got one of its tasks wrong.
  const labelOf = (words) => {
    const element = /^Элемент (.+), X1 = (\d), X2 = (\d)$/.exec(words);
    if (element) return `${element[1]} ${element[2]}${element[3]}`;
    return words.startsWith('Схема Y = ') ? 'Схемы: выход' : 'Схемы: выражение';
  };
  const counts = {};
  for (const pupil of pupils) for (const label of new Set(pupil.wrong.map(labelOf))) counts[label] = (counts[label] || 0) + 1;
  const bars = await teacher.$$eval('#class-chart svg g', (groups) => groups.map((g) => [g.querySelector('text').textContent, Number(g.dataset.count)]));
  assert.equal(bars.length, 18);
  assert.deepEqual(Object.fromEntries(bars.filter(([, count]) => count > 0)), counts);
  assert.ok(bars.some(([label]) => label === 'И-НЕ 11'), bars.map(([label]) => label).join(', '));

  // Kept across a reload until «Очистить».
  await teacher.reload();
  await teacher.click('#class-results summary');
  await teacher.waitForSelector('html[data-class-ready="true"]');
  assert.deepEqual(await teacher.$$eval('#class-table tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent))), expected);

  await teacher.screenshot({ path: join(work, 'class-results.png'), fullPage: true });
  // Printed on A4: rendered to PDF and to pictures for a look.
  await teacher.emulateMedia({ media: 'print' });
  const pdf = join(work, 'class-results.pdf');
  await teacher.pdf({ path: pdf, format: 'A4', printBackground: true });
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  assert.match(info, /Page size:\s+59\d\.\d+ x 84\d\.\d+ pts \(A4\)/);
  execFileSync('pdftoppm', ['-r', '60', '-png', pdf, join(work, 'class-results')]);
  const printedText = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  assert.ok(!printedText.includes('Новый код урока') && !printedText.includes('Обозначения'), 'only the results printed');
  assert.ok(printedText.includes(pupils[1].name));
  await teacher.emulateMedia({ media: 'screen' });

  await teacher.click('#class-clear');
  assert.equal(await teacher.locator('#class-table tbody tr').count(), 0);
  await teacher.reload();
  await teacher.click('#class-results summary');
  await teacher.waitForSelector('html[data-class-ready="true"]');
  assert.equal(await teacher.locator('#class-table tbody tr').count(), 0, 'cleared for good');
  assert.equal(await teacher.textContent('#class-lesson'), lesson, 'the lesson code stays');
  assert.deepEqual(teacher.errors, []);
  assert.deepEqual(ownRequests(teacher, teacherFile), [], 'no request beyond the page\'s own file');
  await teacherContext.close();
});

test('the teacher\'s page says what is wrong with each code that is refused or flagged', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
  const teacher = await openPage(context, teacherFile);
  await teacher.click('#class-results summary');
  await teacher.waitForSelector('html[data-class-ready="true"]');
  await teacher.fill('#class-paste', ['Без Кода — ', 'Буква У — AAAAUA AAAAAA AAAAAA', 'Короткий — ABCDEF', 'Опечатка — 000000 000000 000001']
    .join('\n'));
  await teacher.click('#class-add');
  assert.deepEqual(await teacher.$$eval('#class-messages li', (items) => items.map((item) => item.textContent)), [
    '«Без Кода —»: в коде 0 знаков, а в коде результата их 18 (элементы) или 16 (как на экзамене). Результат не принят.',
    '«Буква У — AAAAUA AAAAAA AAAAAA»: 5-й знак не из кода результата. Результат не принят.',
    '«Короткий — ABCDEF»: в коде 6 знаков, а в коде результата их 18 (элементы) или 16 (как на экзамене). Результат не принят.',
    '«Опечатка — 000000 000000 000001»: в коде опечатка: проверьте его по знакам. Результат не принят.',
  ]);
  assert.equal(await teacher.locator('#class-table tbody tr').count(), 0, 'no refused code shown as a result');
  await context.close();
});
