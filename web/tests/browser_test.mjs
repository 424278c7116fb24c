// The web edition's pages in a real Chromium: the behaviour table (tests/behaviour_cases.h) clicked
// with the mouse and walked with the keyboard alone, the accessible names, the heading and the
// spoken words, every picture form by the switch and by the fragment, damaged fragments, the
// link, the scaling, zoom, a phone's fingers, axe-core's audit, and
// the same walk from file:// and from http://. The pupils' page offers no form with the answers;
// the teacher's page, when given, does.
// Usage: node browser_test.mjs PAGE.html CASES.json [TEACHER.html]
import { readFileSync } from 'node:fs';
import { basename, dirname } from 'node:path';
import { domainToUnicode, fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, open, serve } from './chromium.mjs';
import { formPictures, pageDataOf } from './page_data.mjs';

const [pageFile, casesFile, teacherFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const fileUrl = `file://${pageFile}`;
const pageData = pageDataOf(pageFile);
const formKeys = pageData.forms.map((form) => form.key);
const picturesOf = (key, data = pageData) => formPictures(data, key);
// The author's site as the file SITE names it, the one source the page was built from.
const siteFile = fileURLToPath(new URL('../../SITE', import.meta.url));
const site = /^"(.*)"$/m.exec(readFileSync(siteFile, 'utf8'))[1];
// The host as the link shows it: a Cyrillic domain's labels in Cyrillic where Windows-1251
// holds them, as the program shows them, any other label as written.
const siteHost = (() => {
  const ascii = new URL(site).host.split('.');
  const shown = domainToUnicode(ascii.join('.')).split('.');
  const inCodePage = /^[-0-9a-z\u0400-\u045f\u0490\u0491]+$/i;
  return ascii.map((label, i) => (shown.length === ascii.length && inCodePage.test(shown[i]) ? shown[i] : label)).join('.');
})();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const selectors = { inputA: '#input-a', inputB: '#input-b', back: '#back', next: '#next' };

// What the window shows, read from the page as a user or a screen reader meets it.
const shown = async (page, data = pageData) => {
  const now = await page.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    return {
      form: document.querySelector('#forms input:checked').value,
      picture: byId('picture').getAttribute('src'),
      label: byId('element-name').textContent,
      backEnabled: !byId('back').disabled,
      nextEnabled: !byId('next').disabled,
      inputA: byId('input-a').textContent,
      inputB: byId('input-b').textContent,
      output: byId('output-shown').textContent,
      inputAName: byId('input-a').getAttribute('aria-label'),
      inputBName: byId('input-b').getAttribute('aria-label'),
      spoken: byId('spoken').textContent,
    };
  });
  const index = picturesOf(now.form, data).indexOf(now.picture);
  const { form, picture, ...rest } = now;
  return { element: index < 0 ? null : String(index + 1), ...rest };
};

const levelWords = (text) => (text.trim() === '?' ? 'не задан' : text.trim());
// An input button's name begins with the digit it shows (WCAG 2.5.3).
const inputName = (n, text) => (text.trim() === '?' ? `? — вход X${n} не задан` : `${text.trim()} — вход X${n} = ${text.trim()}`);
// What a screen reader is told after a row's click: a step names the new element; an input
// click says both inputs and the output.
// A click at an end stays on the element and says so.
const spokenAfter = (row, before) => (row.click === 'back' || row.click === 'next'
  ? `${row.element === before.element ? `Это ${row.click === 'back' ? 'первый' : 'последний'} элемент. ` : ''}${
    cases.elementLabels[row.element - 1].trim()}: входы не заданы`
  : `Вход X1: ${levelWords(row.inputA)}, вход X2: ${levelWords(row.inputB)}. Выход Y: ${
    row.output.trim() === '?' ? 'не определён' : row.output.trim()}`);
const expectedOf = (row, spoken) => ({
  element: String(row.element),
  label: cases.elementLabels[row.element - 1],
  backEnabled: row.backEnabled,
  nextEnabled: row.nextEnabled,
  inputA: row.inputA,
  inputB: row.inputB,
  output: row.output,
  inputAName: inputName(1, row.inputA),
  inputBName: inputName(2, row.inputB),
  spoken,
});
// A click on a button that the row before left disabled does nothing, and nothing is said.
const clickTakes = (row, before) => Boolean(row.click) &&
  !(row.click === 'back' && !before.backEnabled) && !(row.click === 'next' && !before.nextEnabled);

// One walk clicked with the mouse; returns what the window showed after each row. Every click
// that does something is read out in words that differ from the last ones, so that a screen
// reader says it even when the output repeats.
const walkWithMouse = async (page, walk) => {
  const seen = [];
  let spoken = '';
  for (const [index, row] of walk.rows.entries()) {
    // A disabled button takes the click as the user gives it; the browser hands it to nothing.
    if (row.click) await page.click(selectors[row.click], { force: true });
    const now = await shown(page);
    if (clickTakes(row, walk.rows[index - 1])) {
      assert.notEqual(now.spoken, spoken, `${walk.name}, row ${index}: said again in other words`);
      spoken = spokenAfter(row, walk.rows[index - 1]);
    }
    assert.deepEqual(now, expectedOf(row, spoken), `${walk.name}, row ${index} (${row.click || 'start'})`);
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
  let spoken = '';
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
      spoken = spokenAfter(row, walk.rows[index - 1]);
    }
    assert.deepEqual(await shown(page), expectedOf(row, spoken), `row ${index} (${row.click || 'start'})`);
    // A button disabled by its own press hands the focus to the other one.
    if (!disabled && row.click === 'back' && !row.backEnabled) assert.equal(await focused(), 'next', `row ${index}`);
    if (!disabled && row.click === 'next' && !row.nextEnabled) assert.equal(await focused(), 'back', `row ${index}`);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('accessible: real buttons with names of input and value, the element\'s name the heading, landmarks, the words said in a live region', async () => {
  const page = await newPage(browser);
  await open(page, fileUrl);
  for (const name of ['<<Назад', 'Далее >>', '? — вход X1 не задан', '? — вход X2 не задан']) {
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  }
  const heading = page.getByRole('heading', { level: 1 });
  assert.equal(await heading.count(), 1);
  assert.equal(await heading.textContent(), ' Элемент ИЛИ');
  assert.equal(await page.getByRole('main').count(), 1);
  assert.equal(await page.getByRole('main').locator('#window').count(), 1, 'the trainer is the main content');
  assert.equal(await page.getByRole('region', { name: 'Настройки страницы' }).locator('#forms').count(), 1);
  const status = page.getByRole('status');
  assert.equal(await status.getAttribute('aria-live'), 'polite');
  assert.equal(await status.getAttribute('aria-atomic'), 'true');
  assert.equal(await status.textContent(), '', 'nothing said before the first click');
  await page.getByRole('button', { name: '? — вход X1 не задан' }).click();
  assert.equal(await page.getByRole('button', { name: '0 — вход X1 = 0', exact: true }).count(), 1);
  assert.equal(await status.textContent(), 'Вход X1: 0, вход X2: не задан. Выход Y: не определён');
  await page.click('#input-b');
  assert.equal(await status.textContent(), 'Вход X1: 0, вход X2: 0. Выход Y: 0');
  await page.click('#next');
  assert.equal(await heading.textContent(), ' Элемент И');
  assert.equal(await status.textContent(), 'Элемент И: входы не заданы');
  assert.equal(await page.getByRole('img', { name: 'Элемент И, ГОСТ' }).count(), 1);
  assert.equal(await page.getByRole('link', { name: siteHost }).count(), 1);
  await page.context().close();
});

// The fragment chooses the form; anything that names no form, damaged or unknown, is the
// default, and so is the form with the answers on the pupils' page.
const fragmentCases = [
  ...formKeys.map((key) => [`#${key}`, key]),
  ['', formKeys[0]],
  ['#', formKeys[0]],
  ['#ANSI', 'ansi'],
  ['#reference', formKeys[0]],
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

if (teacherFile) {
  test('the teacher\'s page opens at the form with the answers by its fragment', async () => {
    const data = pageDataOf(teacherFile);
    const page = await newPage(browser);
    await open(page, `file://${teacherFile}#reference`);
    assert.equal(await page.evaluate(() => document.querySelector('#forms input:checked').value), 'reference');
    assert.equal(await page.getAttribute('#picture', 'src'), picturesOf('reference', data)[0]);
    assert.equal(await page.getAttribute('#picture', 'alt'), 'Элемент ИЛИ, ГОСТ, с ответами');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

if (teacherFile) {
  test('the teacher\'s page with «ГОСТ, с ответами» chosen: a round draws its elements in the lesson form, no answers on the projector', async () => {
    const data = pageDataOf(teacherFile);
    const page = await newPage(browser, { viewport: { width: 800, height: 900 } });
    await open(page, `file://${teacherFile}#reference`);
    await page.getByText('Проверь себя', { exact: true }).click();
    for (let task = 1; task <= 16; task += 1) {
      const shown = await taskShown(page);
      const element = cases.elementLabels.findIndex((label) => label.trim() === `Элемент ${shown.element}`);
      assert.equal(await page.getAttribute('#picture', 'src'), picturesOf('lesson', data)[element], `task ${task}`);
      await page.locator('#quiz-answers button').first().click();
      await page.getByRole('button', { name: 'Дальше', exact: true }).click();
    }
    assert.equal(await page.locator('#forms').isVisible(), false, 'no form to choose during a round');
    await page.getByRole('button', { name: 'Прервать проверку', exact: true }).click();
    await page.getByText('Тренажёр', { exact: true }).click();
    assert.equal(await page.evaluate(() => document.querySelector('#forms input:checked').value), 'reference', 'the trainer keeps the teacher\'s choice');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

// Each page's switch: the pupils' page the lesson form and the foreign one; the teacher's page
// the form with the answers between them.
const switchCases = [
  ['the pupils\' page', pageFile, ['lesson', 'ansi'], ['ГОСТ', 'Зарубежные']],
  ...(teacherFile ? [['the teacher\'s page', teacherFile, ['lesson', 'reference', 'ansi'], ['ГОСТ', 'ГОСТ, с ответами', 'Зарубежные']]] : []),
];
for (const [name, file, keys, labels] of switchCases) {
  test(`${name}: the switch shows every form, keeps the element and writes the fragment`, async () => {
    const data = pageDataOf(file);
    assert.deepEqual(data.forms.map((form) => form.key), keys);
    const page = await newPage(browser);
    await open(page, `file://${file}`);
    assert.deepEqual((await page.locator('#forms label').allTextContents()).map((text) => text.trim()), labels);
    await page.click('#next');
    await page.click('#next');
    const historyLength = await page.evaluate(() => history.length);
    for (const key of [...keys].reverse()) {
      await page.check(`#forms input[value="${key}"]`);
      assert.equal(await page.getAttribute('#picture', 'src'), picturesOf(key, data)[2], key);
      assert.equal(new URL(page.url()).hash, `#${key}`);
      assert.match(await page.getAttribute('#picture', 'alt'), /Элемент ИЛИ-НЕ/);
    }
    assert.equal(await page.evaluate(() => history.length), historyLength, 'no history entry per switch');
    // A fragment typed into the address bar switches too.
    await page.evaluate(() => { location.hash = '#ansi'; });
    await page.waitForFunction(() => document.querySelector('#forms input:checked').value === 'ansi');
    assert.equal(await page.getAttribute('#picture', 'src'), picturesOf('ansi', data)[2]);
    // As many different pictures of each element as there are forms.
    for (let element = 0; element < 4; element += 1) {
      assert.equal(new Set(keys.map((key) => picturesOf(key, data)[element])).size, keys.length, `element ${element + 1}`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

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
  assert.equal(popup.url(), new URL(site).href);
  assert.equal(new URL(page.url()).protocol, 'file:');
  await page.context().close();
});

// The window keeps its proportions and every control its share, from a phone to a projector:
// each control's box is its box at the 96-dpi size times the window's scale. It fills the width
// or the height, unless that would make it narrower than its least width (43 rem, 688 CSS
// pixels), which the page then scrolls to show.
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
  const forms = document.getElementById('options').getBoundingClientRect();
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
    const leastWidth = Math.abs(width - 688) < 1 && boxes.formsBottom > screen.viewport.height;
    assert.ok(fillsWidth || fillsHeight || leastWidth, `the window fills the width or the height, or stands at its least width: ${width} x ${height}`);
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

// Browser zoom as Chromium does it: the CSS viewport shrinks by the zoom and the device pixel
// ratio grows by it. The lesson grows with the zoom, in device pixels.
test('zoom enlarges the lesson: at 200 % on 1366 x 768 the input buttons\' text is at least 1.8 times its size at 100 %', async () => {
  const sizes = [];
  for (const zoom of [1, 1.25, 1.5, 2]) {
    const page = await newPage(browser, {
      viewport: { width: Math.round(1366 / zoom), height: Math.round(768 / zoom) }, deviceScaleFactor: zoom });
    await open(page, fileUrl);
    const [textPx, windowPx] = await page.evaluate(() => [
      parseFloat(getComputedStyle(document.getElementById('input-a')).fontSize) * devicePixelRatio,
      document.getElementById('window').getBoundingClientRect().width * devicePixelRatio]);
    sizes.push({ zoom, textPx, windowPx });
    await page.context().close();
  }
  for (let i = 1; i < sizes.length; i += 1) {
    assert.ok(sizes[i].textPx >= sizes[i - 1].textPx, `the text shrinks from zoom ${sizes[i - 1].zoom} to ${sizes[i].zoom}: ${JSON.stringify(sizes)}`);
  }
  assert.ok(sizes.at(-1).textPx >= 1.8 * sizes[0].textPx, JSON.stringify(sizes));
});

// Every button takes a finger's tap anywhere in a 44 x 44 CSS pixel square around its centre.
const tapMisses = (page) => page.evaluate(() => {
  const misses = [];
  for (const button of document.querySelectorAll('button')) {
    const r = button.getBoundingClientRect();
    if (r.width === 0 || getComputedStyle(button).visibility === 'hidden') continue;
    const [cx, cy] = [r.left + r.width / 2, r.top + r.height / 2];
    for (let i = 0; i <= 4; i += 1) {
      for (let j = 0; j <= 4; j += 1) {
        const [x, y] = [cx - 21.5 + (43 * i) / 4, cy - 21.5 + (43 * j) / 4];
        const hit = document.elementFromPoint(x, y);
        if (!hit || !button.contains(hit)) misses.push(`${button.id || button.textContent} at ${x.toFixed(1)},${y.toFixed(1)}: ${hit?.id || hit?.tagName}`);
      }
    }
  }
  return misses;
});
// Every text: its size, and its lines, which must stay inside the page and inside the control
// that clips them, and cross no other control.
const textFaults = (page) => page.evaluate(() => {
  const faults = [];
  const controls = [...document.querySelectorAll('.control')];
  const within = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
    inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
  const crosses = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || element.closest('script, style, noscript, .spoken')) continue;
    const style = getComputedStyle(element);
    const name = `${element.id || element.tagName} «${node.textContent.trim().slice(0, 20)}»`;
    if (parseFloat(style.fontSize) < 12) faults.push(`${name}: ${style.fontSize}`);
    const range = document.createRange();
    range.selectNodeContents(node);
    const control = element.closest('.control');
    const page = { left: 0, top: 0, right: document.documentElement.clientWidth, bottom: document.documentElement.scrollHeight };
    for (const line of [...range.getClientRects()].filter((r) => r.width > 0)) {
      if (!within(line, page)) faults.push(`${name}: runs out of the page`);
      if (control && getComputedStyle(control).overflow !== 'visible' && !within(line, control.getBoundingClientRect())) {
        faults.push(`${name}: clipped by its control`);
      }
      for (const other of controls) {
        if (other !== control && !other.contains(element) && crosses(line, other.getBoundingClientRect())) {
          faults.push(`${name}: crosses ${other.id}`);
        }
      }
    }
  }
  return faults;
});
const smallScreens = [
  ['a phone', { width: 360, height: 640 }],
  ['the window at its 96-dpi size', { width: 420, height: 460 }],
];
for (const [name, viewport] of smallScreens) {
  test(`${name}, ${viewport.width} x ${viewport.height}: taps in 44 x 44 CSS pixels, no text under 12, none cut off or crossing`, async () => {
    const page = await newPage(browser, { viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await open(page, fileUrl);
    assert.deepEqual(await tapMisses(page), []);
    assert.deepEqual(await textFaults(page), []);
    // A tap on the edge of a hit area presses the button.
    const box = await page.locator('#input-a').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2 + 20, box.y + box.height / 2 - 20);
    assert.equal(await page.textContent('#input-a'), ' 0');
    // Every element's name, the page's longest too, stays whole and crosses nothing.
    for (let element = 2; element <= cases.elementLabels.length; element += 1) {
      await page.click('#next');
      assert.deepEqual(await textFaults(page), [], `element ${element}`);
    }
    await page.context().close();
  });
}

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

const luminance = (rgb) => {
  const [r, g, b] = rgb.match(/\d+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
test('the red output digit reads at 4.5:1 on its white at least, and stays red', async () => {
  const page = await newPage(browser);
  await open(page, fileUrl);
  await page.click('#input-a');
  await page.click('#input-b');
  const [text, back] = await page.evaluate(() => [getComputedStyle(document.getElementById('output-shown')).color,
    getComputedStyle(document.getElementById('output')).backgroundColor]);
  assert.equal(back, 'rgb(255, 255, 255)');
  const [r, g, b] = text.match(/\d+/g).map(Number);
  assert.ok(r >= 200 && g === 0 && b === 0, `red: ${text}`);
  const ratio = (luminance(back) + 0.05) / (luminance(text) + 0.05);
  assert.ok(ratio >= 4.5, `contrast ${ratio.toFixed(2)}:1`);
  await page.context().close();
});

// axe-core's audit of every page and state a pupil or a teacher meets. The mode «Проверь
// себя» is audited too when the page has it.
const audit = async (page, where) => {
  await page.addScriptTag({ content: axeSource });
  const { violations, passes } = await page.evaluate(async () => {
    const results = await window.axe.run(document);
    return { violations: results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
      passes: results.passes.map((rule) => rule.id) };
  });
  assert.deepEqual(violations, [], where);
  // The rules of this page's faults ran, and found what they check.
  for (const rule of ['color-contrast', 'landmark-one-main', 'page-has-heading-one', 'region', 'button-name']) {
    assert.ok(passes.includes(rule), `${where}: ${rule} ran and passed`);
  }
};
const auditCases = [
  ['the pupils\' page', pageFile, { width: 1366, height: 768 }],
  ['the pupils\' page on a phone', pageFile, { width: 360, height: 640 }],
  ...(teacherFile ? [['the teacher\'s page', teacherFile, { width: 1920, height: 1080 }]] : []),
];
for (const [name, file, viewport] of auditCases) {
  test(`axe-core finds no violation: ${name}`, async () => {
    const page = await newPage(browser, { viewport });
    await open(page, `file://${file}`);
    await audit(page, 'at the start');
    await page.click('#input-a');
    await page.click('#input-b');
    await page.click('#next');
    await page.check('#forms input[value="ansi"]');
    await page.click('#next');
    await page.click('#next');
    await audit(page, 'at the last element, the foreign form, both buttons used');
    const quiz = page.getByText('Проверь себя', { exact: true });
    if (await quiz.count() > 0) {
      await quiz.first().click();
      await audit(page, 'the mode «Проверь себя»');
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('«Проверь себя»: circuit tasks hide the trainer\'s name and inputs and speak the circuit; no trainer during a round but «Прервать проверку»; back to the trainer as it was', async () => {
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
    await page.getByRole('button', { name: 'Дальше', exact: true }).click();
    await page.waitForFunction((n) => document.getElementById('hint').textContent.trim().startsWith(`Задание ${n} `), i + 2);
  }
  const circuit = await taskShown(page);
  assert.equal(circuit.kind, 'output');
  for (const id of ['element-name', 'input-a', 'input-b']) assert.equal(await page.locator(`#${id}`).isVisible(), false, id);
  const alt = await page.getAttribute('#picture', 'alt');
  assert.match(alt, /^Схема из (двух|трёх) элементов\. Элемент 1, /);
  assert.ok(alt.endsWith(`На входах: ${circuit.inputs.map((v, i) => `X${i + 1} = ${v}`).join(', ')}.`), alt);
  // The trainer would give the answer: during a round it is not offered, and leaving is
  // «Прервать проверку», which counts the tasks left as not done.
  assert.equal(await page.getByRole('radio', { name: 'Тренажёр' }).isDisabled(), true);
  await page.getByText('Тренажёр', { exact: true }).click({ force: true });
  assert.equal((await taskShown(page)).hint, 'Задание 17 из 22', 'still in the round');
  const rightSoFar = Number(/^Верно: (\d+) из 16$/.exec(circuit.score)[1]);
  await page.getByRole('button', { name: 'Прервать проверку', exact: true }).click();
  assert.equal(await page.evaluate(() => document.documentElement.dataset.task), 'over');
  assert.equal(await page.locator('#quiz-score').textContent(), `Верно: ${rightSoFar} из 22`);
  const left = await page.locator('#quiz-wrong li').allTextContents();
  assert.equal(left.filter((item) => item.endsWith(', без ответа.')).length, 6, 'the six tasks left, not done');
  assert.equal(left.length, 16 - rightSoFar + 6);
  await page.getByText('Тренажёр', { exact: true }).click();
  assert.deepEqual(await shown(page), trainerBefore, 'the trainer as it was left');
  assert.equal(await page.locator('#quiz').isVisible(), false);
  assert.equal(await page.locator('.circuit-value').count(), 0);
  await page.getByText('Проверь себя', { exact: true }).click();
  assert.equal(await page.evaluate(() => document.documentElement.dataset.task), 'over', 'the round broken off stays over');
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

// Every answer button, once scrolled to, lies whole inside the viewport and is the element
// found at its corners: nothing clips it or covers it; and the page scrolls to it, not a panel
// of a fixed height with a scrollbar of its own.
const answersReachable = (page) => page.evaluate(() => [...document.querySelectorAll('#quiz')]
  .filter((panel) => panel.scrollHeight > panel.clientHeight + 1).map(() => 'the panel scrolls on its own, under its own height')
  .concat([...document.querySelectorAll('#quiz-answers button, #quiz button:not([hidden])')]
  .filter((button) => button.offsetParent !== null)
  .map((button) => {
    button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = button.getBoundingClientRect();
    // Scrolling goes by whole pixels; a layout's fraction of one is no clipping.
    const inside = r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
    const hit = [[r.left + 2, r.top + 2], [r.right - 2, r.bottom - 2]].every(([x, y]) => button.contains(document.elementFromPoint(x, y)));
    return inside && hit ? '' : `${button.textContent}: ${r.left},${r.top} to ${r.right},${r.bottom}`;
  }))
  .filter(Boolean));
for (const viewport of [{ width: 360, height: 640 }, { width: 320, height: 256 }]) {
  test(`«Проверь себя» at ${viewport.width} x ${viewport.height}: every answer whole in view once scrolled to, no sideways scrolling`, async () => {
    const page = await newPage(browser, { viewport });
    await open(page, fileUrl);
    await page.getByText('Проверь себя', { exact: true }).click();
    const shots = process.env.TERVIX_SHOTS;
    for (let task = 1; task <= 22; task += 1) {
      await page.waitForFunction((n) => document.getElementById('hint').textContent.trim().startsWith(`Задание ${n} `), task);
      assert.deepEqual(await answersReachable(page), [], `task ${task}`);
      const kind = await page.evaluate(() => document.documentElement.dataset.task);
      if (shots && [1, 17, 21].includes(task)) await page.screenshot({ path: `${shots}/quiz-${viewport.width}-${task}-${kind}.png`, fullPage: true });
      await page.locator('#quiz-answers button').first().click();
      if (task < 22) await page.getByRole('button', { name: 'Дальше', exact: true }).click();
    }
    assert.deepEqual(await answersReachable(page), [], 'the end');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'no sideways scrolling');
    if (shots) await page.screenshot({ path: `${shots}/quiz-${viewport.width}-end.png`, fullPage: true });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('«Проверь себя» spoken: each task told whole, the page waits for «Дальше», one level-one heading in every state, the score told at the end', async () => {
  const page = await newPage(browser, { viewport: { width: 800, height: 900 } });
  await open(page, fileUrl);
  await page.getByText('Проверь себя', { exact: true }).click();
  const spoken = page.locator('#quiz-spoken');
  const headings = async () => page.getByRole('heading', { level: 1 }).allTextContents();
  const first = await taskShown(page);
  assert.equal(await spoken.textContent(),
    `Задание 1 из 22. Элемент ${first.element}, X1 = ${first.inputs[0]}, X2 = ${first.inputs[1]}. Каким будет выход Y?`);
  assert.equal((await headings()).length, 1, 'an element task: the element\'s name');
  await page.locator('#quiz-answers button').first().click();
  // Longer than the page ever waited by itself before: it stays at the task.
  await page.waitForTimeout(2000);
  assert.equal((await taskShown(page)).hint, 'Задание 1 из 22');
  assert.match(await spoken.textContent(), /^Выход Y: [01]$/);
  for (let task = 2; task <= 22; task += 1) {
    await page.getByRole('button', { name: 'Дальше', exact: true }).click();
    const shown = await taskShown(page);
    if (shown.kind !== 'element') {
      const alt = await page.getAttribute('#picture', 'alt');
      assert.equal(await spoken.textContent(), `Задание ${task} из 22. ${alt} ${shown.kind === 'output' ? 'Каким будет выход Y?' : 'Какое выражение вычисляет эта схема?'}`);
      assert.deepEqual(await headings(), [`Задание ${task} из 22: схема`], `task ${task}`);
    }
    await page.locator('#quiz-answers button').first().click();
  }
  assert.deepEqual(await headings(), ['Проверка окончена']);
  const score = await page.locator('#quiz-score').textContent();
  assert.equal(await spoken.textContent(), `Проверка окончена. ${score}.`);
  assert.equal(await spoken.getAttribute('aria-live'), 'polite');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
