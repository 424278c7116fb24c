// Reads printed documents back page by page, as a methodist turns them, and finds the faults
// of page make-up: a page less than a third full before a page break; a heading, or the
// lead-in of a list or a table (a line ending in «:»), last on its page, cut off from what it
// introduces; a single list item or a single table row alone at the top of a page, cut off
// from its list or its table. The text, its fonts and the pictures' places come from
// `pdftohtml -xml`. Made for pages set as WeasyPrint sets the guide: a line of a table has
// its cells apart, a list item its marker («1.», «•») left of its text, and a table carried
// over to the next page repeats its header row there.
// Usage: node layout_check.mjs FILE.pdf...   (exit 1 and one line a fault when any)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

// Below this share of its height a page holds the running foot (the page number).
const kFootShare = 0.92;
// A page filled less than this, by the height its text and pictures take, is nearly empty.
const kLeastFill = 1 / 3;
// Text this much larger than the body text, or bold throughout, is a heading.
const kHeadingScale = 1.2;
// Two parts of a line further apart than this (pixels at pdftohtml's 1.5 zoom) are cells.
const kCellGap = 18;
// A step from a table's line to the next this many times the letters' height starts a new row.
const kRowStep = 1.3;
const kMarker = /^(\d+[.)]|[•◦▪–—])$/;

function decode(text) {
  return text.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"').replace(/&#(\d+);/g, (m, n) => String.fromCodePoint(+n)).replace(/&amp;/g, '&');
}

function readPages(pdf) {
  const work = mkdtempSync(join(tmpdir(), 'tervix-layout-'));
  try {
    execFileSync('pdftohtml', ['-xml', '-q', '-nodrm', pdf, join(work, 'doc')]);
    const xml = readFileSync(join(work, 'doc.xml'), 'utf8');
    const sizes = new Map();
    for (const m of xml.matchAll(/<fontspec id="(\d+)" size="(-?[\d.]+)"/g)) sizes.set(m[1], +m[2]);
    return xml.split('<page ').slice(1).map((chunk) => {
      const height = +/height="([\d.]+)"/.exec(chunk)[1];
      const texts = [];
      for (const m of chunk.matchAll(/<text top="(-?[\d.]+)" left="(-?[\d.]+)" width="([\d.]+)" height="([\d.]+)" font="(\d+)">([\s\S]*?)<\/text>/g)) {
        const text = decode(m[6]);
        if (text.trim() === '') continue;
        texts.push({ top: +m[1], left: +m[2], width: +m[3], height: +m[4], size: sizes.get(m[5]),
          bold: /^\s*<b>[\s\S]*<\/b>\s*$/.test(m[6]), text });
      }
      const pictures = [...chunk.matchAll(/<image top="(-?[\d.]+)" left="[\d.-]+" width="[\d.]+" height="([\d.]+)"/g)]
        .map((m) => ({ top: +m[1], bottom: +m[1] + +m[2] }));
      return { height, texts, pictures };
    });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The page's lines, top to bottom, the foot left out: each its parts left to right, its
// cells (parts apart), whether it opens a list item, and what it reads.
function linesOf(page) {
  const foot = page.height * kFootShare;
  const lines = [];
  for (const t of [...page.texts].sort((a, b) => a.top - b.top || a.left - b.left)) {
    if (t.top >= foot) continue;
    const line = lines.find((l) => Math.abs(l.top - t.top) <= 3);
    if (line) line.parts.push(t); else lines.push({ top: t.top, parts: [t] });
  }
  for (const line of lines) {
    line.parts.sort((a, b) => a.left - b.left);
    line.bottom = Math.max(...line.parts.map((p) => p.top + p.height));
    line.left = line.parts[0].left;
    line.marker = line.parts.length > 1 && kMarker.test(line.parts[0].text.trim());
    const body = line.marker ? line.parts.slice(1) : line.parts;
    line.textLeft = body[0].left;
    line.cells = 1;
    for (let i = 1; i < body.length; i++) {
      if (body[i].left - (body[i - 1].left + body[i - 1].width) > kCellGap) line.cells++;
    }
    line.text = line.parts.map((p) => p.text).join('').replace(/\s+/g, ' ').trim();
    line.bold = body.every((p) => p.bold);
    line.size = Math.max(...body.map((p) => p.size));
  }
  return lines;
}

// The most common of the values, each counted `weight` times.
function mode(values) {
  const counts = new Map();
  for (const [value, weight] of values) counts.set(value, (counts.get(value) ?? 0) + weight);
  return [...counts].sort((a, b) => b[1] - a[1])[0]?.[0] ?? 0;
}

function check(pdf) {
  const faults = [];
  const pages = readPages(pdf).map((page) => ({ ...page, lines: linesOf(page) }));
  const allLines = pages.flatMap((p) => p.lines);
  const margin = Math.min(...allLines.filter((l) => l.cells === 1 && !l.marker).map((l) => l.left));
  // The paragraphs' size, read from the lines set at the text's margin (a table's cells
  // stand inside it by their padding).
  const body = mode(allLines.filter((l) => l.left <= margin + 2 && l.cells === 1).map((l) => [l.size, l.text.length]));
  const isHeading = (l) => !l.marker && l.cells === 1 && (l.size >= body * kHeadingScale || l.bold);
  const isLeadIn = (l) => l.cells === 1 && l.text.endsWith(':');
  const inList = (l) => l.marker || (l.cells === 1 && l.left > margin + 10);
  const say = (n, what, line) => faults.push(`${basename(pdf)}, page ${n}: ${what}${line ? `: «${line.text.slice(0, 70)}»` : ''}`);

  pages.forEach((page, index) => {
    const n = index + 1;
    const { lines } = page;
    const last = index === pages.length - 1;
    const top = Math.min(...lines.map((l) => l.top), ...page.pictures.map((p) => p.top));
    const bottom = Math.max(...lines.map((l) => l.bottom), ...page.pictures.map((p) => p.bottom));
    const areaTop = Math.min(...pages.map((p) => Math.min(...p.lines.map((l) => l.top))));
    const fill = lines.length || page.pictures.length ? (bottom - areaTop) / (page.height * kFootShare - areaTop) : 0;
    if (!last && fill < kLeastFill) say(n, `less than a third full (${Math.round(fill * 100)} %) before a page break`);
    if (!last && lines.length > 0) {
      const end = lines[lines.length - 1];
      if (isHeading(end)) say(n, 'a heading is the last line of the page', end);
      else if (isLeadIn(end)) say(n, 'a lead-in is the last line of the page', end);
    }
    if (index === 0 || lines.length === 0 || top < lines[0].top - 1) return;
    const before = pages[index - 1].lines;
    const prior = before[before.length - 1];
    // A list carried over: the items at the top of the page, up to the first line that is
    // not the list's.
    if (prior && inList(prior) && inList(lines[0])) {
      let items = lines[0].marker ? 0 : 1;
      let i = 0;
      for (; i < lines.length && inList(lines[i]) && !isHeading(lines[i]); i++) if (lines[i].marker) items++;
      if (items === 1) say(n, 'a single list item alone at the top of the page', lines[0]);
    }
    // A table carried over: its header row repeated, then its rows.
    if (prior && (prior.cells > 1 || prior.left > margin + 2) && lines[0].cells > 1 && lines[0].bold) {
      let first = 0;
      while (first < lines.length && lines[first].bold) first++;
      // The table ends at the first line set at the text's margin. A cell's next line follows
      // its line at about the letters' height; a new row comes after the cells' padding and
      // border too.
      let end = first;
      while (end < lines.length && !(lines[end].cells === 1 && lines[end].left <= margin + 2)) end++;
      let rows = first < end ? 1 : 0;
      for (let i = first + 1; i < end; i++) {
        if (lines[i].top - lines[i - 1].top > (lines[i - 1].bottom - lines[i - 1].top) * kRowStep) rows++;
      }
      if (rows === 1) say(n, 'a single table row alone at the top of the page', lines[first]);
    }
  });
  return faults;
}

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error('usage: node layout_check.mjs FILE.pdf...');
  process.exit(2);
}
const faults = files.flatMap(check);
for (const fault of faults) console.error(`layout: ${fault}`);
process.exit(faults.length > 0 ? 1 : 0);
