// «Конструктор» on the teacher's page, in Chromium: what it shows for an expression is what the
// shared rules make of it (CASES.json, printed by builder_cases.cpp from logic/expression.h), a
// refused expression shows its message and nothing else, a table filled in by hand gives its
// СДНФ and circuit, and the cards print. The pupils' page carries nothing of it. Screenshots
// of the view and the printed cards go to SHOTS_DIR, to be looked at.
// Usage: node builder_test.mjs TEACHER.html PAGE.html CASES.json SHOTS_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newPage, open } from './chromium.mjs';

const [teacherFile, pageFile, casesFile, shotsDir] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
mkdirSync(shotsDir, { recursive: true });

let browser;
let page;
before(async () => {
  browser = await launch();
  page = await newPage(browser, { viewport: { width: 760, height: 1000 } });
  await open(page, pathToFileURL(resolve(teacherFile)).href);
  await page.waitForSelector('html[data-builder-ready="true"]');
  await page.click('#builder summary');
});
after(async () => {
  assert.deepEqual(page.errors, []);
  await browser.close();
});

const build = async (expression) => {
  await page.fill('#builder-expression', expression);
  await page.click('#builder-build');
};
// The view as the teacher reads it.
const view = () => page.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  const table = byId('builder-table');
  return {
    message: byId('builder-message').textContent,
    shown: !byId('builder-result').hidden,
    columns: [...table.querySelectorAll('th')].map((th) => th.textContent),
    rows: [...table.querySelectorAll('tbody tr')].map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)),
    sdnf: byId('builder-sdnf').textContent,
    sknf: byId('builder-sknf').textContent,
    // The elements' outlines are one path, a closed figure each; the labels one text.
    elements: (byId('builder-circuit').querySelector('svg path.outlines')?.getAttribute('d').match(/M/g) ?? []).length,
    labels: [...byId('builder-circuit').querySelectorAll('svg tspan')].map((label) => label.textContent),
    drawn: byId('builder-circuit').querySelector('svg') !== null,
  };
});

test('an expression gets the table and the normal forms of the shared rules, or their refusal', async () => {
  for (const c of cases) {
    await build(c.expression);
    const seen = await view();
    if (c.error) {
      assert.equal(seen.message, c.error, c.expression);
      assert.equal(seen.shown, false, c.expression);
      continue;
    }
    assert.equal(seen.message, '', c.expression);
    assert.deepEqual(seen.columns, [...c.columns, 'F'], c.expression);
    // Rows in binary order from all zeros, the first column the highest bit.
    const rows = c.f.map((f, row) => [...c.columns.map((_, i) => String((row >> (c.columns.length - 1 - i)) & 1)), String(f)]);
    assert.deepEqual(seen.rows, rows, c.expression);
    assert.equal(seen.sdnf, c.sdnf, c.expression);
    assert.equal(seen.sknf, c.sknf, c.expression);
    assert.equal(seen.drawn, c.columns.length <= 4, c.expression);
  }
});

test('more than five variables are refused with a message', async () => {
  await build('x ∧ y ∨ z ∧ w ∨ A ∧ B');
  const seen = await view();
  assert.equal(seen.message, 'В выражении 6 переменных: Конструктор строит таблицу не более чем для 5.');
  assert.equal(seen.shown, false);
});

test('the circuit is drawn in the chosen symbols, an element for each operation', async () => {
  // ¬x, the ∧ of ¬x and y, ¬z, the ∨ of the two.
  await build('¬x ∧ y ∨ ¬z');
  const gost = await view();
  assert.equal(gost.elements, 4);
  // Each ГОСТ box carries its qualifier: «1» for НЕ and ИЛИ, «&» for И.
  assert.deepEqual(gost.labels.filter((l) => !['x', 'y', 'z', 'F'].includes(l)).sort(), ['&', '1', '1', '1']);
  await page.locator('#builder').screenshot({ path: join(shotsDir, 'builder-gost.png') });
  await page.check('#forms input[value="ansi"]');
  const foreign = await view();
  assert.equal(foreign.drawn, true);
  assert.equal(foreign.elements, 4);
  assert.deepEqual(foreign.labels, ['x', 'y', 'z', 'F'], 'no ГОСТ qualifiers in the foreign form');
  await page.locator('#builder').screenshot({ path: join(shotsDir, 'builder-foreign.png') });
  await page.check('#forms input[value="lesson"]');
});

test('clicking F cells of an empty table gives their СДНФ and its circuit', async () => {
  await page.click('#builder-hand button[data-count="3"]');
  let seen = await view();
  assert.deepEqual(seen.columns, ['x', 'y', 'z', 'F']);
  assert.deepEqual(seen.rows.map((r) => r[3]), ['', '', '', '', '', '', '', '']);
  assert.equal(seen.drawn, false);
  for (const row of [1, 6]) await page.click(`#builder-table button[data-row="${row}"]`);
  seen = await view();
  assert.equal(seen.sdnf, '(¬x ∧ ¬y ∧ z) ∨ (x ∧ y ∧ ¬z)');
  assert.equal(seen.drawn, true);
  await page.locator('#builder').screenshot({ path: join(shotsDir, 'builder-hand.png') });
  // The СДНФ, typed back as an expression, has the very table that was clicked.
  const sdnf = seen.sdnf;
  await build(sdnf);
  seen = await view();
  assert.deepEqual(seen.rows.map((r) => r[3]), ['0', '1', '0', '0', '0', '0', '1', '0']);
  // A second click makes a cell 0; a table with no 1 has no СДНФ and no circuit.
  await page.click('#builder-hand button[data-count="2"]');
  await page.click('#builder-table button[data-row="2"]');
  await page.click('#builder-table button[data-row="2"]');
  seen = await view();
  assert.deepEqual(seen.rows.map((r) => r[2]), ['', '', '0', '']);
  assert.equal(seen.sdnf, 'нет: F всегда 0');
  assert.equal(seen.drawn, false);
});

test('«Печать карточки» prints the pupils\' card with an empty F column and the teacher\'s with the answers', async () => {
  await build('x ∧ (y → z)');
  await page.evaluate(() => { window.print = () => { window.builderPrinted = true; }; });
  await page.click('#builder-print');
  const cards = await page.evaluate(() => [...document.querySelectorAll('#builder-cards .builder-card')].map((card) => ({
    title: card.querySelector('h2').textContent,
    expression: card.querySelector('p').textContent,
    drawn: card.querySelector('svg') !== null,
    f: [...card.querySelectorAll('td.f')].map((td) => td.textContent),
  })));
  assert.deepEqual(cards, [
    { title: 'Карточка', expression: 'F = x ∧ (y → z)', drawn: true, f: ['', '', '', '', '', '', '', ''] },
    { title: 'Карточка: ответы', expression: 'F = x ∧ (y → z)', drawn: true, f: ['0', '0', '0', '0', '1', '1', '0', '1'] },
  ]);
  assert.equal(await page.evaluate(() => window.builderPrinted), true);
  await page.emulateMedia({ media: 'print' });
  const pdf = join(shotsDir, 'cards.pdf');
  writeFileSync(pdf, await page.pdf({ format: 'A5', preferCSSPageSize: true }));
  await page.emulateMedia({ media: 'screen' });
  const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/^Pages:\s+(\d+)/m)[1];
  assert.equal(pages, '2', 'one A5 sheet a card');
  execFileSync('pdftoppm', ['-png', '-r', '60', pdf, join(shotsDir, 'card')]);
});

// axe-core's audit of the view open, with a circuit drawn and with a table to click in.
test('axe-core finds no violation in the open view', async () => {
  await page.addScriptTag({ content: readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8') });
  const audit = () => page.evaluate(async () => (await window.axe.run(document.getElementById('builder'))).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  await build('(w → x) ∧ ¬y ∨ z');
  assert.deepEqual(await audit(), [], 'a circuit drawn');
  await page.click('#builder-hand button[data-count="4"]');
  assert.deepEqual(await audit(), [], 'a table to click in');
  await build('x ∧');
  assert.deepEqual(await audit(), [], 'a refusal');
});

test('the pupils\' page carries nothing of the builder', () => {
  const pupils = readFileSync(pageFile, 'utf8');
  assert.doesNotMatch(pupils, /builder|Конструктор/);
});
