// Prints the text of a printed table's first column, read from `pdftotext -bbox-layout`:
// every word that ends left of the column headed by HEADING (the first such heading word
// found), in reading order, page by page. A cell's lines come out in order even where the
// PDF's own text blocks run across the columns.
// Usage: node first_column.mjs BBOX.html HEADING
import { readFileSync } from 'node:fs';

const [file, heading] = process.argv.slice(2);
if (!file || !heading) {
  console.error('usage: node first_column.mjs BBOX.html HEADING');
  process.exit(2);
}
const pages = readFileSync(file, 'utf8').split('<page ').slice(1).map((page) =>
  [...page.matchAll(/<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<\/word>/g)]
    .map((m) => ({ xMin: +m[1], yMin: +m[2], xMax: +m[3], text: m[5].replace(/&amp;/g, '&') })));
const head = pages.flat().find((w) => w.text === heading);
if (!head) {
  console.error(`first_column: no heading «${heading}»`);
  process.exit(1);
}
const words = [];
for (const page of pages) {
  const column = page.filter((w) => w.xMax < head.xMin);
  // Lines by their top, a line's words left to right; a point's difference is one line.
  column.sort((a, b) => (Math.abs(a.yMin - b.yMin) < 1 ? a.xMin - b.xMin : a.yMin - b.yMin));
  words.push(...column.map((w) => w.text));
}
process.stdout.write(`${words.join(' ')}\n`);
