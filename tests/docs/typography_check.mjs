// Reads the rendered guide back as a reader sees it and reports what Russian typography
// forbids. Usage:
//   node typography_check.mjs lines BBOX.html   the PDF's lines, from pdftotext -bbox-layout,
//                                               or a browser's, from html_lines.js
//   node typography_check.mjs page PAGE.html    the text of the HTML page
// Prints each fault with its place and exits 1 when there is one.
import { readFileSync } from 'node:fs';

const kDashes = ['—', '–'];
// One-letter prepositions and conjunctions. The capital «И» is left out: it is also the
// name of the AND element, which may end a line.
const kOneLetterWords = new Set(['а', 'в', 'и', 'к', 'о', 'с', 'у', 'я', 'А', 'В', 'К', 'О', 'С', 'У']);
// Two-letter prepositions, conjunctions and particles, which may not end a line either. The
// capital «НЕ» is the element's name and is left out, as «И» is.
const kTwoLetterList = ['на', 'по', 'из', 'от', 'до', 'за', 'не', 'ни', 'но', 'об', 'во', 'ко', 'со', 'да'];
const kTwoLetterWords = new Set([...kTwoLetterList, ...kTwoLetterList.map((w) => w[0].toUpperCase() + w[1])]);
const kOperators = new Set(['=', '∨', '∧', '·', '&', '↓', '|', '⊕', '×', '+']);
// A word of one letter followed by an ordinary space, the particle «б» that belongs to the
// word before it aside.
const kShortWordThenSpace = /(?<![А-ЯЁа-яёA-Za-z‑-])(?!б )[А-ЯЁа-яё] (?=[А-ЯЁа-яё«(])/g;
const kTwoLetterWordThenSpace = new RegExp(
  `(?<![А-ЯЁа-яёA-Za-z‑-])(?:${[...kTwoLetterWords].join('|')}) (?=[А-ЯЁа-яё«(0-9])`, 'g');
const kStandards = new Set(['ГОСТ', 'МЭК', 'IEC', 'ANSI/IEEE']);
const kElementNameBroken = /(^|[^А-ЯЁа-яё])(ИЛИ|И)[-‐‑]$/;

function decodeEntities(text) {
  const named = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };
  return text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
    if (name[0] === '#') {
      const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return String.fromCodePoint(code);
    }
    return named[name.toLowerCase()] ?? whole;
  });
}

// Below this share of a page's height stands its running foot («Тервикс» · Вариант 1 · ...),
// whose dots part names, not factors.
const kFootShare = 0.93;

// The lines of the PDF, each as its words, from pdftotext's <line><word>...</word></line>;
// the running foot, the signs drawn inside an element's box («&») and a form's blanks left out.
function pdfLines(bbox) {
  const lines = [];
  let page = 0;
  let height = Infinity;
  for (const chunk of bbox.split(/(<page [^>]*>|<line[ >][\s\S]*?<\/line>)/)) {
    if (chunk.startsWith('<page ')) {
      page += 1;
      height = Number(/height="([0-9.]+)"/.exec(chunk)?.[1] ?? Infinity);
    } else if (chunk.startsWith('<line')) {
      const top = Number(/yMin="([0-9.]+)"/.exec(chunk)?.[1] ?? 0);
      const words = [...chunk.matchAll(/<word [^>]*>([\s\S]*?)<\/word>/g)].map((m) => decodeEntities(m[1]));
      const drawnSign = words.length === 1 && kOperators.has(words[0]);
      // «Y =» before the line a pupil writes the expression on: a blank to fill, not a break.
      const blank = words.length === 2 && words[1] === '=';
      if (words.length > 0 && top < height * kFootShare && !drawnSign && !blank) lines.push({ page, words });
    }
  }
  return lines;
}

function checkLines(bbox) {
  const faults = [];
  const lines = pdfLines(bbox);
  if (lines.length === 0) faults.push('no line of text found');
  lines.forEach(({ page, words }, index) => {
    const first = words[0];
    const last = words[words.length - 1];
    const where = page > 0 ? `page ${page}` : 'a line';
    const say = (what) => faults.push(`${where}: ${what}: «${words.join(' ')}»`);
    if (kDashes.some((dash) => first.startsWith(dash))) say('a line begins with a dash');
    if (kOneLetterWords.has(last) || kTwoLetterWords.has(last)) say(`a line ends with «${last}»`);
    if (kElementNameBroken.test(last)) say('an element name is broken at its hyphen');
    if (kOperators.has(last)) say(`a formula is broken after «${last}»`);
    if (kOperators.has(first) && index > 0) say(`a formula is broken before «${first}»`);
    const next = lines[index + 1];
    if (kStandards.has(last) && next && /^\d/.test(next.words[0])) {
      say(`a standard's name «${last}» is parted from its number`);
    }
  });
  return faults;
}

// The page's text outside markup, code and pictures, with entities decoded.
function pageText(html) {
  return decodeEntities(html
    .replace(/<(style|script|pre|code|title)\b[\s\S]*?<\/\1>/gi, ' ')
    .replace(/<[^>]*>/g, ''));
}

function checkPage(html) {
  const faults = [];
  const text = pageText(html);
  const rules = [
    [kShortWordThenSpace, 'an ordinary space after a short word'],
    [kTwoLetterWordThenSpace, 'an ordinary space after a two-letter preposition or conjunction'],
    [/ [—–](?= )/g, 'an ordinary space before a dash'],
    [/(?<![А-ЯЁа-яё])(ИЛИ|И)-НЕ(?![А-ЯЁа-яё])/g, 'an element name with an ordinary hyphen'],
    [/\S [=∨∧·&↓|⊕×]|[=∨∧·&↓|⊕×] (?=[A-ZА-ЯЁ0-9(¬])/g, 'an ordinary space inside a formula'],
  ];
  for (const [pattern, what] of rules) {
    for (const match of text.matchAll(pattern)) {
      const around = text.slice(Math.max(0, match.index - 30), match.index + 30).replace(/\s+/g, ' ');
      faults.push(`${what}: «${around}»`);
    }
  }
  if (!text.includes('\u00a0')) faults.push('the page holds no non-breaking space');
  if (!text.includes('\u2011')) faults.push('the page holds no non-breaking hyphen');
  return faults;
}

const [mode, file] = process.argv.slice(2);
const checks = { lines: checkLines, page: checkPage };
if (!checks[mode] || !file) {
  console.error('usage: node typography_check.mjs lines BBOX.html | page PAGE.html');
  process.exit(2);
}
const faults = checks[mode](readFileSync(file, 'utf8'));
for (const fault of faults) console.error(`typography: ${fault}`);
process.exit(faults.length > 0 ? 1 : 0);
