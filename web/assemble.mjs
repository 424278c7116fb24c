// Puts one of the web edition's pages together as one file with nothing outside it: the layout
// that web/layout_facts printed from the control table, the trainer's and «Проверь себя»'s
// modules as base64, the pictures as data: addresses, and the page's own style and script.
// Usage: node assemble.mjs LAYOUT.json TRAINER.wasm QUIZ.wasm PICTURES_DIR VERSION OUT.html
// PICTURES_DIR holds lesson/, reference/ and ansi/, each with a picture numbered from 1 for
// every element of the trainer's module (tervix_element_count) as .svg and .png, and
// circuits/, the circuits of «Проверь себя» as .svg with circuits.json;
// TERVIX_WEB_PICTURE_FORMAT (svg, the default, or png) chooses which go in.
// TERVIX_WEB_AUDIENCE is pupils (the default: the lesson form and the foreign form) or teacher
// (the reference form «с ответами» too, for the projector).
//
// The file is in the order a slow connection should deliver it: the style, the window with the
// default form's first picture and the first texts already in place, the switch, the trainer's
// module and script; then «Проверь себя» (its style, its panel, the circuits, its module and its
// script), which the trainer does not wait for; the default form's other pictures between the
// two, which the next steps and the tasks need; then, last, every other picture (the other
// forms, the circuits), which only a switch or a task needs.
// The teacher's page ends with «Результаты класса», which the pupils' page does not hold.
import { existsSync, readFileSync, writeFileSync, renameSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pictureAddress } from './picture_address.mjs';

const fail = (message) => {
  console.error(`web/assemble.mjs: ${message}`);
  process.exit(1);
};
const [layoutFile, moduleFile, quizModuleFile, picturesDir, version, outFile] = process.argv.slice(2);
if (!outFile) fail('usage: node assemble.mjs LAYOUT.json TRAINER.wasm QUIZ.wasm PICTURES_DIR VERSION OUT.html');
for (const file of [layoutFile, moduleFile, quizModuleFile]) if (!existsSync(file)) fail(`no ${file}`);
const audience = process.env.TERVIX_WEB_AUDIENCE || 'pupils';
const here = dirname(fileURLToPath(import.meta.url));
const layout = JSON.parse(readFileSync(layoutFile, 'utf8'));

// The picture forms of each audience, the default first. The answers stay on the teacher's page.
const formNames = [
  ['lesson', 'ГОСТ'],
  ['reference', 'ГОСТ, с ответами'],
  ['ansi', 'Зарубежные'],
];
const formLabels = Object.fromEntries(formNames);
const audiences = {
  pupils: { forms: ['lesson', 'ansi'], title: `Тервикс ${version}` },
  teacher: { forms: ['lesson', 'reference', 'ansi'], title: `Тервикс ${version}, страница учителя` },
};
if (!(audience in audiences)) fail(`TERVIX_WEB_AUDIENCE is pupils or teacher, not ${audience}`);
const page = audiences[audience];

// The page's names of the controls, by their identifiers in the table.
const names = {
  [layout.ids.back]: 'back', [layout.ids.next]: 'next', [layout.ids.inputA]: 'input-a',
  [layout.ids.inputB]: 'input-b', [layout.ids.output]: 'output', [layout.ids.elementName]: 'element-name',
  [layout.ids.hint]: 'hint', [layout.ids.siteCaption]: 'site-caption', [layout.ids.link]: 'link',
};
const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const share = (value, whole) => `${((100 * value) / whole).toFixed(6)}%`;
const { width, height } = layout.client;

// The first screen as the trainer module draws it after start-up, so that it shows before any
// script has run: the same texts the page's script will set.
const trainer = (await WebAssembly.instantiate(readFileSync(moduleFile), {})).instance.exports;
trainer._initialize();
trainer.tervix_start();
const textAt = (address) => {
  const memory = new Uint8Array(trainer.memory.buffer);
  let end = address;
  while (memory[end] !== 0) end += 1;
  return new TextDecoder('utf-8', { fatal: true }).decode(memory.subarray(address, end));
};
const firstTexts = {
  'input-a': textAt(trainer.tervix_input_a_text()),
  'input-b': textAt(trainer.tervix_input_b_text()),
  output: textAt(trainer.tervix_output_text()),
  'element-name': textAt(trainer.tervix_element_label()),
};
const firstElement = trainer.tervix_element_number();
const elementNumbers = Array.from({ length: trainer.tervix_element_count() }, (_, i) => firstElement + i);

// WCAG's contrast of two #rrggbb colours.
const luminance = (hex) => {
  const channel = (i) => {
    const c = parseInt(hex.slice(1 + 2 * i, 3 + 2 * i), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(0) + 0.7152 * channel(1) + 0.0722 * channel(2);
};
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};
// The program's colours, each darkened (its hue kept) just enough to be read on its background
// at the contrast that small text needs. The program's own red output digit is 4.0:1 on white.
const kLeastContrast = 4.5;
const readable = (text, back) => {
  let colour = text;
  for (let scale = 1; contrast(colour, back) < kLeastContrast; scale -= 0.005) {
    colour = `#${[0, 1, 2].map((i) => Math.round(parseInt(text.slice(1 + 2 * i, 3 + 2 * i), 16) * scale)
      .toString(16).padStart(2, '0')).join('')}`;
  }
  return colour;
};

const rules = [];
// A site's host longer than the link's box: the link goes on a line of its own under the
// caption, as wide as the two together (page.js sets .long-site when its text does not fit).
{
  const rectOf = (name) => layout.controls.find((c) => names[c.id] === name).rect;
  const caption = rectOf('site-caption');
  const link = rectOf('link');
  rules.push(`#link.long-site { left: ${share(caption.left, width)}; top: ${share(link.top + link.height, height)}; ` +
    `width: ${share(link.left + link.width - caption.left, width)}; }`);
}
const controls = layout.controls.map((control) => {
  const name = names[control.id];
  if (!name) fail(`the control table has a control ${control.id} the page does not know`);
  const r = control.rect;
  let css = `left: ${share(r.left, width)}; top: ${share(r.top, height)}; width: ${share(r.width, width)}; height: ${share(r.height, height)};`;
  if (control.textColour) css += ` color: ${readable(control.textColour, control.backColour)}; background: ${control.backColour};`;
  rules.push(`#${name} { ${css} }`);
  const classes = ['control'];
  if (control.displayFont) classes.push('display-font');
  if (control.staticEdge) classes.push('static-edge');
  if (control.rightAligned) classes.push('right-aligned');
  const attrs = `id="${name}" class="${classes.join(' ')}" data-control="${control.id}"`;
  const text = escapeHtml(firstTexts[name] ?? control.text ?? '');
  if (control.className === 'BUTTON') return `<button type="button" ${attrs}>${text}</button>`;
  if (control.className === 'PBURL32') {
    const [shown, address] = control.text.split(';');
    return `<a ${attrs} href="${escapeHtml(address)}" target="_blank" rel="noopener">${escapeHtml(shown)}</a>`;
  }
  if (name === 'output') {
    return `<div ${attrs}><span id="output-shown" aria-hidden="true">${text}</span></div>`;
  }
  // The element's name is what the page is about: its heading.
  if (name === 'element-name') return `<h1 ${attrs}>${text}</h1>`;
  return `<div ${attrs}>${text}</div>`;
});

// The dialog font is given in points at 96 dpi; the display font is 14 points, the program's
// character height of -18 pixels. Both are shares of the window's width, but never smaller
// than a phone's least readable size; below the width where the dialog font would be, the
// hint wraps instead of running out of its place.
const kLeastTextPx = 12;
const dialogFontPx = (layout.dialogFontPoints * 96) / 72;
const displayFontPx = Math.trunc((96 * 14) / 72);
const narrowWindowPx = Math.ceil((kLeastTextPx * width) / dialogFontPx);
const variables = `:root { --client-width: ${width}; --client-height: ${height}; --least-text: ${kLeastTextPx}px;
  --dialog-font: ${((100 * dialogFontPx) / width).toFixed(4)}cqw; --display-font: ${((100 * displayFontPx) / width).toFixed(4)}cqw; }
@container (max-width: ${narrowWindowPx}px) { #hint { white-space: normal; text-wrap: balance; text-align: center; overflow: visible; } }`;

const pictureFormat = process.env.TERVIX_WEB_PICTURE_FORMAT || 'svg';
if (!['svg', 'png'].includes(pictureFormat)) fail(`TERVIX_WEB_PICTURE_FORMAT is svg or png, not ${pictureFormat}`);
// Each distinct picture once; the forms name theirs by index. Index 0 is the default form's
// first element, which the window's picture holds from the start.
const pictures = [];
const pictureIndex = (file) => {
  if (!existsSync(file)) fail(`no picture ${file}`);
  const address = pictureAddress(file);
  if (!pictures.includes(address)) pictures.push(address);
  return pictures.indexOf(address);
};
pictureIndex(join(picturesDir, page.forms[0], `${firstElement}.${pictureFormat}`));
const forms = page.forms.map((key) => ({
  key, label: formLabels[key],
  pictures: elementNumbers.map((number) => pictureIndex(join(picturesDir, key, `${number}.${pictureFormat}`))),
}));
const formSwitch = forms.map((form) =>
  `<label><input type="radio" name="form" value="${form.key}"${form === forms[0] ? ' checked' : ''}> ${escapeHtml(form.label)}</label>`).join('\n');

// The circuits of «Проверь себя», always as SVG: one drawing for every task on the circuit,
// the page sets the task's values in the places the generator left for them. Their pictures
// come last with the others: only the mode «Проверь себя» needs them.
const circuitsDir = join(picturesDir, 'circuits');
const circuitsFile = join(circuitsDir, 'circuits.json');
if (!existsSync(circuitsFile)) fail(`no ${circuitsFile}`);
const circuits = JSON.parse(readFileSync(circuitsFile, 'utf8')).map((circuit) => (
  { ...circuit, picture: pictureIndex(join(circuitsDir, `${circuit.id}.svg`)) }));

// The default form's pictures are the first ones stored (after index 0, its first element).
const nextPictures = Math.max(...forms[0].pictures) + 1;
const json = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
// A block of pictures packed as the page unpacks it (web/page/unpack.js): JSON, deflated, base64.
// The SVG text of the pictures repeats itself so much that this is a twelfth of its size.
const packed = (value) => deflateRawSync(Buffer.from(JSON.stringify(value)), { level: 9 }).toString('base64');
// The page's own scripts and style without the lines that are only comments (the sources keep
// them for their readers): on a slow connection the first element waits for every byte up to
// the trainer's script.
const source = (file) => {
  const text = readFileSync(join(here, 'page', file), 'utf8');
  const kept = file.endsWith('.css') ? text.replace(/\/\*[\s\S]*?\*\//g, '') : text.replace(/^[ \t]*\/\/.*$/gm, '');
  return kept.split('\n').filter((line) => line.trim() !== '').join('\n') + '\n';
};
const fill = {
  TITLE: escapeHtml(page.title),
  STYLE: `${variables}\n${source('page.css')}${rules.join('\n')}\n${source('modes.css')}`,
  MODES: readFileSync(join(here, 'page', 'modes.html'), 'utf8').trim(),
  // «Проверь себя»'s style and panel wait in a template, which its script puts in place.
  QUIZ_STYLE: source('quiz.css') + source('pupil_details.css'),
  QUIZ: ['quiz.html', 'pupil_details.html'].map((file) => readFileSync(join(here, 'page', file), 'utf8').trim()).join('\n'),
  FIRST_PICTURE: escapeHtml(pictures[0]),
  FIRST_ALT: escapeHtml(`${firstTexts['element-name'].trim()}, ${forms[0].label}`),
  CONTROLS: controls.join('\n'),
  FORM_SWITCH: formSwitch,
  DATA: json({ module: readFileSync(moduleFile).toString('base64'), forms }),
  // The circuits' table is only for «Проверь себя»: it comes with that mode's script.
  CIRCUITS: json(circuits),
  QUIZ_MODULE: json(readFileSync(quizModuleFile).toString('base64')),
  // The LMS layer first, then the trainer; «Проверь себя» after it, which the trainer does not
  // wait for: the trainer is usable once its own script has come.
  SCRIPT: ['scorm.js', 'page.js'].map(source).join(''),
  QUIZ_SCRIPT: ['pupil_details.js', 'exam.js', 'quiz.js'].map(source).join(''),
  // The unpacking of the later pictures, which the first element does not need, after it.
  UNPACK_SCRIPT: source('unpack.js'),
  // The default form's other pictures first, which the next steps and the tasks of «Проверь
  // себя» need; right after the trainer's script, before the quiz.
  NEXT_PICTURES: packed(pictures.slice(1, nextPictures)),
  LATER_PICTURES: packed(pictures.slice(nextPictures)),
  // «Результаты класса», the teacher's alone, at the very end: after everything else is usable.
  CLASS_RESULTS: audience !== 'teacher' ? '' : [
    '<template id="tervix-class-parts">', '<style>', source('class_results.css'), '</style>',
    readFileSync(join(here, 'page', 'class_results.html'), 'utf8').trim(), '</template>',
    '<script>', source('class_results.js'), '</script>'].join('\n'),
};
// «Конструктор», on the teacher's page alone and last of all, after the trainer is usable: its
// style, its view and its module in a template, then its script. The pupils' page has nothing
// of it, not a byte.
if (audience === 'teacher') {
  const logicModule = process.env.TERVIX_WEB_LOGIC_MODULE;
  if (!logicModule || !existsSync(logicModule)) fail(`the teacher's page needs TERVIX_WEB_LOGIC_MODULE, the builder's module (${logicModule || 'not given'})`);
  fill.BUILDER = `\n<template id="tervix-builder-parts">\n<style>\n${source('builder.css')}</style>\n`
    + `${readFileSync(join(here, 'page', 'builder.html'), 'utf8').trim()}\n</template>\n`
    + `<script id="tervix-builder-module" type="application/json">${json(readFileSync(logicModule).toString('base64'))}</script>\n`
    + `<script>\n${source('builder.js')}</script>`;
} else {
  fill.BUILDER = '';
}
const html = readFileSync(join(here, 'page', 'page.html'), 'utf8').replace(/\{\{([A-Z_]+)\}\}/g, (_, key) => {
  if (!(key in fill)) fail(`the page template names {{${key}}}, which nothing fills`);
  return fill[key];
});
writeFileSync(`${outFile}.part`, html);
renameSync(`${outFile}.part`, outFile);
