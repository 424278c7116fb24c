// Puts the web edition's page together as one file with nothing outside it: the layout that
// web/layout_facts printed from the control table, the trainer module as base64, the pictures
// as data: addresses, and the page's own style and script.
// Usage: node assemble.mjs LAYOUT.json TRAINER.wasm PICTURES_DIR VERSION OUT.html
// PICTURES_DIR holds lesson/, reference/ and ansi/, each with 1 to 4 as .svg and .png, and
// circuits/, the circuits of «Проверь себя» as .svg with circuits.json;
// TERVIX_WEB_PICTURE_FORMAT (svg, the default, or png) chooses which go in.
import { existsSync, readFileSync, writeFileSync, renameSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const fail = (message) => {
  console.error(`web/assemble.mjs: ${message}`);
  process.exit(1);
};
const [layoutFile, moduleFile, picturesDir, version, outFile] = process.argv.slice(2);
if (!outFile) fail('usage: node assemble.mjs LAYOUT.json TRAINER.wasm PICTURES_DIR VERSION OUT.html');
const here = dirname(fileURLToPath(import.meta.url));
const layout = JSON.parse(readFileSync(layoutFile, 'utf8'));

// The page's names of the controls, by their identifiers in the table.
const names = {
  [layout.ids.back]: 'back', [layout.ids.next]: 'next', [layout.ids.inputA]: 'input-a',
  [layout.ids.inputB]: 'input-b', [layout.ids.output]: 'output', [layout.ids.elementName]: 'element-name',
  [layout.ids.hint]: 'hint', [layout.ids.siteCaption]: 'site-caption', [layout.ids.link]: 'link',
};
const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const share = (value, whole) => `${((100 * value) / whole).toFixed(6)}%`;
const { width, height } = layout.client;

const rules = [];
const controls = layout.controls.map((control) => {
  const name = names[control.id];
  if (!name) fail(`the control table has a control ${control.id} the page does not know`);
  const r = control.rect;
  let css = `left: ${share(r.left, width)}; top: ${share(r.top, height)}; width: ${share(r.width, width)}; height: ${share(r.height, height)};`;
  if (control.textColour) css += ` color: ${control.textColour}; background: ${control.backColour};`;
  rules.push(`#${name} { ${css} }`);
  const classes = ['control'];
  if (control.displayFont) classes.push('display-font');
  if (control.staticEdge) classes.push('static-edge');
  if (control.rightAligned) classes.push('right-aligned');
  const attrs = `id="${name}" class="${classes.join(' ')}" data-control="${control.id}"`;
  const text = escapeHtml(control.text ?? '');
  if (control.className === 'BUTTON') return `<button type="button" ${attrs}>${text}</button>`;
  if (control.className === 'PBURL32') {
    const [shown, address] = control.text.split(';');
    return `<a ${attrs} href="${escapeHtml(address)}" target="_blank" rel="noopener">${escapeHtml(shown)}</a>`;
  }
  if (name === 'output') {
    return `<div ${attrs}><span id="output-shown" aria-hidden="true">${text}</span><span id="output-spoken" class="spoken" role="status" aria-live="polite"></span></div>`;
  }
  return `<div ${attrs}>${text}</div>`;
});

// The dialog font is given in points at 96 dpi; the display font is 14 points, the program's
// character height of -18 pixels.
const dialogFontPx = (layout.dialogFontPoints * 96) / 72;
const displayFontPx = Math.trunc((96 * 14) / 72);
const variables = `:root { --client-width: ${width}; --client-height: ${height}; --switch-height: 56px; --band-colour: #f0f0f0;
  --dialog-font: ${((100 * dialogFontPx) / width).toFixed(4)}cqw; --display-font: ${((100 * displayFontPx) / width).toFixed(4)}cqw; }`;

const formNames = [
  ['lesson', 'ГОСТ'],
  ['reference', 'ГОСТ, с ответами'],
  ['ansi', 'Зарубежные'],
];
// SVG goes in as text, which costs the page about its own size; a PNG as base64, a third more.
const pictureFormat = process.env.TERVIX_WEB_PICTURE_FORMAT || 'svg';
if (!['svg', 'png'].includes(pictureFormat)) fail(`TERVIX_WEB_PICTURE_FORMAT is svg or png, not ${pictureFormat}`);
// Cairo writes coordinates to six decimals; hundredths of a picture pixel are a fiftieth of a
// device pixel even at twice the density, and a fifth less to carry. It also numbers its
// surfaces across the whole run: the root group's id, referred to by nothing, goes, so that
// the same drawing gives the same text and is stored once.
const roundedSvg = (text) => text.replace(/(\d+\.\d{2})\d+/g, '$1').replace(/ id="surface\d+"/g, '');
const svgAddress = (file) => `data:image/svg+xml,${roundedSvg(readFileSync(file, 'utf8')).replace(/[%#<>"\n\r]/g, (c) => encodeURIComponent(c))}`;
const dataAddress = (file) => (pictureFormat === 'svg'
  ? svgAddress(file)
  : `data:image/png;base64,${readFileSync(file).toString('base64')}`);
// Each distinct picture once; the forms name theirs by index.
const pictures = [];
const forms = formNames.map(([key, label]) => ({
  key, label,
  pictures: [1, 2, 3, 4].map((number) => {
    const file = join(picturesDir, key, `${number}.${pictureFormat}`);
    if (!existsSync(file)) fail(`no picture ${file}`);
    const address = dataAddress(file);
    if (!pictures.includes(address)) pictures.push(address);
    return pictures.indexOf(address);
  }),
}));
const formSwitch = forms.map((form) =>
  `<label><input type="radio" name="form" value="${form.key}"${form === forms[0] ? ' checked' : ''}> ${escapeHtml(form.label)}</label>`).join('\n');

// The circuits, always as SVG: one drawing for every task on the circuit, the page sets the
// task's values in the places the generator left for them.
const circuitsDir = join(picturesDir, 'circuits');
const circuitsFile = join(circuitsDir, 'circuits.json');
if (!existsSync(circuitsFile)) fail(`no ${circuitsFile}`);
const circuits = JSON.parse(readFileSync(circuitsFile, 'utf8')).map((circuit) => {
  const file = join(circuitsDir, `${circuit.id}.svg`);
  if (!existsSync(file)) fail(`no picture ${file}`);
  pictures.push(svgAddress(file));
  return { ...circuit, picture: pictures.length - 1 };
});

const data = { module: readFileSync(moduleFile).toString('base64'), pictures, forms, circuits };
const fill = {
  VERSION: escapeHtml(version),
  STYLE: `${variables}\n${readFileSync(join(here, 'page', 'page.css'), 'utf8')}${rules.join('\n')}\n${readFileSync(join(here, 'page', 'quiz.css'), 'utf8')}`,
  MODES: readFileSync(join(here, 'page', 'modes.html'), 'utf8').trim(),
  QUIZ: readFileSync(join(here, 'page', 'quiz.html'), 'utf8').trim(),
  CONTROLS: controls.join('\n'),
  FORM_SWITCH: formSwitch,
  DATA: JSON.stringify(data).replace(/</g, '\\u003c'),
  // The LMS layer and «Проверь себя» first: the trainer's script hands them what it loaded.
  SCRIPT: ['scorm.js', 'quiz.js', 'page.js'].map((file) => readFileSync(join(here, 'page', file), 'utf8')).join('\n'),
};
const page = readFileSync(join(here, 'page', 'page.html'), 'utf8').replace(/\{\{([A-Z_]+)\}\}/g, (_, key) => {
  if (!(key in fill)) fail(`the page template names {{${key}}}, which nothing fills`);
  return fill[key];
});
writeFileSync(`${outFile}.part`, page);
renameSync(`${outFile}.part`, outFile);
