// The web edition's page in a real Chromium: the behaviour table (behaviour_cases.h) clicked
// with the mouse and walked with the keyboard alone, the accessible names and the live region,
// every picture form by the switch and by the fragment, damaged fragments, the link, the
// scaling, and the same walk from file:// and from http://.
// Usage: node browser_test.mjs PAGE.html CASES.json
import { readFileSync } from 'node:fs';
import { basename, dirname } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, open, serve } from './chromium.mjs';

const [pageFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const fileUrl = `file://${pageFile}`;
const pageData = JSON.parse(/<script id="tervix-data" type="application\/json">(.*?)<\/script>/s
  .exec(readFileSync(pageFile, 'utf8'))[1]);
const formKeys = pageData.forms.map((form) => form.key);
const picturesOf = (key) => pageData.forms.find((form) => form.key === key).pictures.map((index) => pageData.pictures[index]);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const selectors = { inputA: '#input-a', inputB: '#input-b', back: '#back', next: '#next' };

// What the window shows, read from the page as a user or a screen reader meets it.
const shown = (page) => page.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  return {
    element: (() => {
      const data = JSON.parse(byId('tervix-data').textContent);
      const form = data.forms.find((f) => f.key === document.querySelector('#forms input:checked').value);
      const index = form.pictures.findIndex((p) => data.pictures[p] === byId('picture').getAttribute('src'));
      return index < 0 ? null : String(index + 1);
    })(),
    label: byId('element-name').textContent,
    backEnabled: !byId('back').disabled,
    nextEnabled: !byId('next').disabled,
    inputA: byId('input-a').textContent,
    inputB: byId('input-b').textContent,
    output: byId('output-shown').textContent,
    inputAName: byId('input-a').getAttribute('aria-label'),
    inputBName: byId('input-b').getAttribute('aria-label'),
    spoken: byId('output-spoken').textContent,
  };
});

const levelWords = (text) => (text.trim() === '?' ? 'не задан' : text.trim());
const expectedOf = (row) => ({
  element: String(row.element),
  label: cases.elementLabels[row.element - 1],
  backEnabled: row.backEnabled,
  nextEnabled: row.nextEnabled,
  inputA: row.inputA,
  inputB: row.inputB,
  output: row.output,
  inputAName: `Вход X1: ${levelWords(row.inputA)}`,
  inputBName: `Вход X2: ${levelWords(row.inputB)}`,
  spoken: `Выход Y: ${row.output.trim() === '?' ? 'не определён' : row.output.trim()}`,
});

// One walk clicked with the mouse; returns what the window showed after each row.
const walkWithMouse = async (page, walk) => {
  const seen = [];
  for (const [index, row] of walk.rows.entries()) {
    // A disabled button takes the click as the user gives it; the browser hands it to nothing.
    if (row.click) await page.click(selectors[row.click], { force: true });
    const now = await shown(page);
    assert.deepEqual(now, expectedOf(row), `${walk.name}, row ${index} (${row.click || 'start'})`);
    seen.push(now);
  }
  return seen;
};

for (const walk of cases.walks) {
  test(`mouse: walk ${walk.name}`, async () => {
    const page = await newPage(browser);
    // One file with nothing outside it: the page asks for no other address.
    const requests = [];
    page.on('request', (request) => { if (!request.url().startsWith('data:')) requests.push(request.url()); });
    await open(page, fileUrl);
    await walkWithMouse(page, walk);
    assert.deepEqual(requests, [fileUrl]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('keyboard alone: the program\'s order of tabbing, Space and Enter press, the focus leaves a disabled button', async () => {
  const page = await newPage(browser);
  await open(page, fileUrl);
  const focused = () => page.evaluate(() => document.activeElement.id);
  const order = [];
  for (let i = 0; i < 5; i += 1) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['back', 'next', 'input-a', 'input-b', 'link']);
  // Every walk of the table again, each click a key on the focused button, Space and Enter in turn.
  const walk = cases.walks.find((w) => w.name === 'Navigation');
  let key = 'Space';
  for (const [index, row] of walk.rows.entries()) {
    // A disabled button cannot be reached with Tab: nothing to press.
    const disabled = row.click && await page.evaluate((id) => document.getElementById(id).disabled, selectors[row.click].slice(1));
    if (row.click && !disabled) {
      const target = selectors[row.click].slice(1);
      for (let presses = 0; (await focused()) !== target; presses += 1) {
        assert.ok(presses < 12, `row ${index}: Tab never reaches ${target}`);
        await page.keyboard.press('Tab');
      }
      await page.keyboard.press(key);
      key = key === 'Space' ? 'Enter' : 'Space';
    }
    assert.deepEqual(await shown(page), expectedOf(row), `row ${index} (${row.click || 'start'})`);
    // A button disabled by its own press hands the focus to the other one.
    if (!disabled && row.click === 'back' && !row.backEnabled) assert.equal(await focused(), 'next', `row ${index}`);
    if (!disabled && row.click === 'next' && !row.nextEnabled) assert.equal(await focused(), 'back', `row ${index}`);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('accessible: real buttons with names of input and value, the output in a live region', async () => {
  const page = await newPage(browser);
  await open(page, fileUrl);
  for (const name of ['<<Назад', 'Далее >>', 'Вход X1: не задан', 'Вход X2: не задан']) {
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  }
  await page.getByRole('button', { name: 'Вход X1: не задан' }).click();
  assert.equal(await page.getByRole('button', { name: 'Вход X1: 0', exact: true }).count(), 1);
  const status = page.getByRole('status');
  assert.equal(await status.getAttribute('aria-live'), 'polite');
  assert.equal(await status.textContent(), 'Выход Y: не определён');
  await page.click('#input-b');
  assert.equal(await status.textContent(), 'Выход Y: 0');
  assert.equal(await page.getByRole('link', { name: 'tervix.example' }).count(), 1);
  await page.context().close();
});

// The fragment chooses the form; anything that names no form, damaged or unknown, is the default.
const fragmentCases = [
  ...formKeys.map((key) => [`#${key}`, key]),
  ['', formKeys[0]],
  ['#', formKeys[0]],
  ['#ANSI', 'ansi'],
  ['#nonsense', formKeys[0]],
  ['#%E0%A4%A', formKeys[0]],  // not a valid percent escape
  ['#ansi%00', formKeys[0]],
  [`#${'x'.repeat(5000)}`, formKeys[0]],
];
for (const [fragment, key] of fragmentCases) {
  test(`fragment ${JSON.stringify(fragment.slice(0, 20))} shows the form ${key}`, async () => {
    const page = await newPage(browser);
    await open(page, fileUrl + fragment);
    assert.equal(await page.evaluate(() => document.querySelector('#forms input:checked').value), key);
    assert.equal(await page.getAttribute('#picture', 'src'), picturesOf(key)[0]);
    // The form stays through a step, and every step starts again from «?».
    await page.click('#input-a');
    await page.click('#next');
    assert.equal(await page.getAttribute('#picture', 'src'), picturesOf(key)[1]);
    assert.equal(await page.textContent('#input-a'), ' ?');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('the switch shows every form, keeps the element and writes the fragment', async () => {
  assert.deepEqual(formKeys, ['lesson', 'reference', 'ansi']);
  const page = await newPage(browser);
  await open(page, fileUrl);
  await page.click('#next');
  await page.click('#next');
  const historyLength = await page.evaluate(() => history.length);
  for (const key of [...formKeys].reverse()) {
    await page.check(`#forms input[value="${key}"]`);
    assert.equal(await page.getAttribute('#picture', 'src'), picturesOf(key)[2], key);
    assert.equal(new URL(page.url()).hash, `#${key}`);
    assert.match(await page.getAttribute('#picture', 'alt'), /Элемент ИЛИ-НЕ/);
  }
  assert.equal(await page.evaluate(() => history.length), historyLength, 'no history entry per switch');
  // A fragment typed into the address bar switches too.
  await page.evaluate(() => { location.hash = '#ansi'; });
  await page.waitForFunction(() => document.querySelector('#forms input:checked').value === 'ansi');
  assert.equal(await page.getAttribute('#picture', 'src'), picturesOf('ansi')[2]);
  // Three forms, three different pictures of each element.
  for (let element = 0; element < 4; element += 1) {
    assert.equal(new Set(formKeys.map((key) => picturesOf(key)[element])).size, 3, `element ${element + 1}`);
  }
  await page.context().close();
});

test('every picture stays sharp at twice the density: drawn as SVG, or as PNG at twice the size', async () => {
  const page = await newPage(browser, { deviceScaleFactor: 2 });
  await open(page, fileUrl);
  for (const [index, address] of pageData.pictures.entries()) {
    if (address.startsWith('data:image/svg+xml,')) {
      assert.match(decodeURIComponent(address.slice('data:image/svg+xml,'.length)), /viewBox="0 0 420 395"/, `picture ${index}`);
      continue;
    }
    const width = await page.evaluate((src) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done(image.naturalWidth);
      image.src = src;
    }), address);
    assert.ok(width >= 840, `picture ${index} is ${width} pixels wide`);
  }
  await page.context().close();
});

test('a browser without WebAssembly is told so where the hint stands', async () => {
  const page = await newPage(browser);
  await page.context().addInitScript(() => { delete window.WebAssembly; });
  await page.goto(fileUrl);
  await page.waitForFunction(() => document.getElementById('hint').textContent.startsWith('Этот браузер'));
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
  await page.context().close();
});

test('the link opens the author\'s site in a new tab', async () => {
  const page = await newPage(browser);
  await open(page, fileUrl);
  const [popup] = await Promise.all([page.waitForEvent('popup'), page.click('#link')]);
  await popup.waitForLoadState();
  assert.equal(popup.url(), 'https://tervix.example/');
  assert.equal(new URL(page.url()).protocol, 'file:');
  await page.context().close();
});

// The window keeps its proportions and every control its share, from a phone to a projector:
// each control's box is its box at the 96-dpi size times the window's scale.
const screens = [
  { name: 'phone', viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 },
  { name: 'projector', viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 },
  { name: 'tablet across', viewport: { width: 1024, height: 600 }, deviceScaleFactor: 2 },
];
const controlIds = ['back', 'next', 'input-a', 'input-b', 'output', 'element-name', 'hint', 'site-caption', 'link'];
const boxesOf = (page) => page.evaluate((ids) => {
  const windowBox = document.getElementById('window').getBoundingClientRect();
  const controls = Object.fromEntries(ids.map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, [r.left - windowBox.left, r.top - windowBox.top, r.width, r.height]];
  }));
  const forms = document.getElementById('forms').getBoundingClientRect();
  return { window: [windowBox.left, windowBox.top, windowBox.width, windowBox.height], controls,
    formsBottom: forms.bottom, scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight };
}, controlIds);
for (const screen of screens) {
  test(`scales to the ${screen.name}'s screen, keeping the proportions`, async () => {
    // Room for the window at its 96-dpi size and the two switches under it.
    const reference = await newPage(browser, { viewport: { width: 420, height: 540 } });
    await open(reference, fileUrl);
    const at96 = await boxesOf(reference);
    await reference.context().close();
    assert.equal(at96.window[2], 420);

    const page = await newPage(browser, { viewport: screen.viewport, deviceScaleFactor: screen.deviceScaleFactor });
    await open(page, fileUrl);
    const boxes = await boxesOf(page);
    const [, , width, height] = boxes.window;
    assert.ok(Math.abs(width / height - 420 / 395) < 0.005, `proportions ${width} x ${height}`);
    const fillsWidth = Math.abs(width - screen.viewport.width) < 1;
    const fillsHeight = Math.abs(boxes.formsBottom - screen.viewport.height) < 1;
    assert.ok(fillsWidth || fillsHeight, `the window fills the width or the height: ${width} x ${height}`);
    assert.ok(boxes.scrollWidth <= screen.viewport.width, 'no sideways scrolling');
    const scale = width / 420;
    for (const id of controlIds) {
      boxes.controls[id].forEach((value, i) => assert.ok(Math.abs(value - at96.controls[id][i] * scale) < 0.6,
        `${id}[${i}] = ${value}, ${at96.controls[id][i]} at 96 dpi times ${scale}`));
    }
    await page.context().close();
  });
}

test('a page from http:// shows the same as from file://', async () => {
  const server = await serve(dirname(pageFile));
  try {
    const walk = cases.walks.find((w) => w.name === 'Navigation');
    const runs = [];
    for (const url of [fileUrl, `${server.url}/${basename(pageFile)}`]) {
      const page = await newPage(browser);
      await open(page, url);
      const seen = await walkWithMouse(page, walk);
      await page.click('#input-a');
      runs.push({ seen, screenshot: (await page.screenshot()).toString('base64'), errors: page.errors });
      await page.context().close();
    }
    assert.deepEqual(runs[1].seen, runs[0].seen);
    assert.equal(runs[1].screenshot, runs[0].screenshot, 'the same pixels');
    assert.deepEqual(runs[0].errors, []);
    assert.deepEqual(runs[1].errors, []);
  } finally {
    await server.close();
  }
});

// ---- «Проверь себя» (quiz_cases.h): the switch, a whole round walked answering wrongly on
// purpose where the table says, the end's list; the trainer as it was after switching back.
const { walkRound, checkEnd, taskShown } = await import('./quiz_walk.mjs');
const roundsWalked = cases.quiz.rounds.filter((round) => ['BelowMastery', 'AllWrong'].includes(round.name));
for (const round of roundsWalked) {
  test(`«Проверь себя» from file://: the round ${round.name}, «Верно: ${round.right} из ${round.taskCount}» and the wrong tasks listed`, async () => {
    const page = await newPage(browser, { viewport: { width: 800, height: 900 } });
    await open(page, fileUrl);
    assert.equal(await page.evaluate(() => document.querySelector('#modes input:checked').value), 'trainer', 'the trainer first');
    await page.getByText('Проверь себя', { exact: true }).click();
    const asked = await walkRound(page, round, cases.quiz);
    await checkEnd(page, round, asked);
    // Circuit tasks show the circuit with its values, no element name and no input buttons.
    assert.ok(asked.slice(16).every((task) => task.circuit), 'every circuit task shows a circuit of the catalogue');
    assert.ok(asked.slice(16, 20).every((task) => task.inputs.length >= 2));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('«Проверь себя»: circuit tasks hide the trainer\'s name and inputs and speak the circuit; back to the trainer as it was', async () => {
  const page = await newPage(browser, { viewport: { width: 800, height: 900 } });
  await open(page, fileUrl);
  await page.click('#input-a');
  const trainerBefore = await shown(page);
  await page.getByText('Проверь себя', { exact: true }).click();
  const first = await taskShown(page);
  assert.equal(first.kind, 'element');
  assert.match(await page.getAttribute('#picture', 'alt'), new RegExp(`^Элемент ${first.element}: X1 = ${first.inputs[0]}, X2 = ${first.inputs[1]}\\.$`));
  assert.equal(await page.locator('#back').isVisible(), false, 'no navigation in a task');
  for (let i = 0; i < 16; i += 1) {
    await page.locator('#quiz-answers button').first().click();
    await page.locator('#quiz-next').click({ timeout: 700 }).catch(() => {});
    await page.waitForFunction((n) => document.getElementById('hint').textContent.trim().startsWith(`Задание ${n} `), i + 2);
  }
  const circuit = await taskShown(page);
  assert.equal(circuit.kind, 'output');
  for (const id of ['element-name', 'input-a', 'input-b']) assert.equal(await page.locator(`#${id}`).isVisible(), false, id);
  const alt = await page.getAttribute('#picture', 'alt');
  assert.match(alt, /^Схема из (двух|трёх) элементов\. Элемент 1, /);
  assert.ok(alt.endsWith(`На входах: ${circuit.inputs.map((v, i) => `X${i + 1} = ${v}`).join(', ')}.`), alt);
  await page.getByText('Тренажёр', { exact: true }).click();
  assert.deepEqual(await shown(page), trainerBefore, 'the trainer as it was left');
  assert.equal(await page.locator('#quiz').isVisible(), false);
  assert.equal(await page.locator('.circuit-value').count(), 0);
  await page.getByText('Проверь себя', { exact: true }).click();
  assert.equal((await taskShown(page)).hint, 'Задание 17 из 22', 'the round goes on where it was');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('«Проверь себя» on a phone: the mode switch and every answer take taps in 44 x 44 pixels', async () => {
  const page = await newPage(browser, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true });
  await open(page, fileUrl);
  await page.getByText('Проверь себя', { exact: true }).tap();
  const tooSmall = () => page.evaluate(() => [...document.querySelectorAll('#modes label, #quiz button:not([hidden])')]
    .filter((element) => element.offsetParent !== null)
    .map((element) => [element.textContent.trim(), element.getBoundingClientRect()])
    .filter(([, r]) => r.width < 44 || r.height < 44)
    .map(([text, r]) => `${text}: ${r.width} x ${r.height}`));
  assert.deepEqual(await tooSmall(), []);
  await page.locator('#quiz-answers button').first().tap();
  assert.deepEqual(await tooSmall(), [], 'with «Дальше» shown');
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360), 'no sideways scrolling');
  await page.context().close();
});
