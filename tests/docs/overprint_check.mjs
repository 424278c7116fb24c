// Reads printed documents back as a reader sees them and finds text printed over something:
// two words whose boxes overlap, and a word crossed by a drawn line (the border of its
// table cell, a wire of a drawing). The words and their boxes come from
// `pdftotext -bbox-layout`; the lines from the page drawn without its text (pdftocairo's
// SVG with the glyphs taken out, rasterised by rsvg-convert and read as grey by
// ImageMagick), so a table's borders are found wherever the PDF's maker drew them.
// Usage: node overprint_check.mjs FILE.pdf...   (exit 1 and one line a fault when any)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

// The zoom of the drawing of the lines: about four pixels a point (rsvg-convert counts a
// point as 4/3 of its pixel), so a 1-pixel CSS border (0.75 pt) is three pixels wide, fully
// dark in the middle. The scale itself is read from the image's width.
const kZoom = 3;
// A pixel darker than this is ink; the shading of a table's head (#e8eaf6) is not.
const kInk = 170;
// Boxes may touch: a word's box is its font's ascent and descent, so neighbours on a line
// share a sliver (in points), and lines set single-spaced, as a word processor sets them,
// share up to a fifth of their height. Print over print shares more.
const kTouch = 0.6;
const kLineShare = 0.3;
// A line crosses a word when it runs through the middle of the word's box, side to side
// (a border) or top to bottom; the top and bottom fifth are the line's own space above and
// below the letters, where an underline or an overline may stand.
const kEdge = 0.2;

function words(bboxHtml) {
  const pages = [];
  for (const page of bboxHtml.split('<page ').slice(1)) {
    const attr = (s, name) => Number(new RegExp(`${name}="([0-9.]+)"`).exec(s)[1]);
    const list = [];
    for (const m of page.matchAll(/<word ([^>]*)>([^<]*)<\/word>/g)) {
      list.push({
        xMin: attr(m[1], 'xMin'), yMin: attr(m[1], 'yMin'),
        xMax: attr(m[1], 'xMax'), yMax: attr(m[1], 'yMax'),
        text: m[2].replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>'),
      });
    }
    pages.push({ width: attr(page, 'width'), height: attr(page, 'height'), words: list });
  }
  return pages;
}

function overlaps(list) {
  const found = [];
  const sorted = [...list].sort((a, b) => a.xMin - b.xMin);
  for (let i = 0; i < sorted.length; i++) {
    const a = sorted[i];
    for (let j = i + 1; j < sorted.length && sorted[j].xMin < a.xMax - kTouch; j++) {
      const b = sorted[j];
      const dx = Math.min(a.xMax, b.xMax) - Math.max(a.xMin, b.xMin);
      const dy = Math.min(a.yMax, b.yMax) - Math.max(a.yMin, b.yMin);
      const share = kLineShare * Math.min(a.yMax - a.yMin, b.yMax - b.yMin);
      if (dx > kTouch && dy > Math.max(kTouch, share)) found.push([a, b]);
    }
  }
  return found;
}

// The page's lines without its text, as rows of grey pixels.
function lines(pdf, pageNumber, pageWidth, work) {
  const svg = join(work, 'page.svg');
  execFileSync('pdftocairo', ['-svg', '-f', String(pageNumber), '-l', String(pageNumber), pdf, svg]);
  const drawing = readFileSync(svg, 'utf8').replace(/<use xlink:href="#glyph[^>]*\/>/g, '');
  writeFileSync(svg, drawing);
  const png = execFileSync('rsvg-convert', ['-z', String(kZoom), '-b', 'white', svg],
    { maxBuffer: 1 << 30 });
  const size = execFileSync('identify', ['-format', '%w %h', 'png:-'], { input: png })
    .toString().split(' ').map(Number);
  const grey = execFileSync('convert', ['png:-', '-colorspace', 'Gray', '-depth', '8', 'gray:-'],
    { input: png, maxBuffer: 1 << 30 });
  return { width: size[0], height: size[1], scale: size[0] / pageWidth, grey };
}

// Whether a drawn line runs through the middle of a word's box, across it or down it.
function crossing(word, image) {
  const kScale = image.scale;
  const h = word.yMax - word.yMin;
  const x0 = Math.ceil((word.xMin + kTouch) * kScale);
  const x1 = Math.floor((word.xMax - kTouch) * kScale);
  const y0 = Math.ceil((word.yMin + kEdge * h) * kScale);
  const y1 = Math.floor((word.yMax - kEdge * h) * kScale);
  if (x1 <= x0 || y1 <= y0 || x1 >= image.width || y1 >= image.height) return null;
  const ink = (x, y) => image.grey[y * image.width + x] < kInk;
  for (let x = x0; x <= x1; x++) {
    let y = y0;
    while (y <= y1 && ink(x, y)) y++;
    if (y > y1) return 'a line down it';
  }
  for (let y = y0; y <= y1; y++) {
    let x = x0;
    while (x <= x1 && ink(x, y)) x++;
    if (x > x1) return 'a line across it';
  }
  return null;
}

const where = (w) => `«${w.text}» at ${w.xMin.toFixed(0)},${w.yMin.toFixed(0)}`;
const files = process.argv.slice(2);
if (files.length === 0) {
  process.stderr.write('usage: node overprint_check.mjs FILE.pdf...\n');
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), 'tervix-overprint-'));
let faults = 0;
try {
  for (const pdf of files) {
    const bbox = join(work, 'bbox.html');
    try {
      execFileSync('pdftotext', ['-bbox-layout', pdf, bbox], { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      process.stdout.write(`${pdf}: pdftotext cannot read it: ${String(error.stderr).trim()}\n`);
      faults++;
      continue;
    }
    words(readFileSync(bbox, 'utf8')).forEach((page, index) => {
      const report = (what) => {
        faults++;
        process.stdout.write(`${basename(pdf)}, page ${index + 1}: ${what}\n`);
      };
      for (const [a, b] of overlaps(page.words)) report(`${where(a)} overlaps ${where(b)}`);
      if (page.words.length === 0) return;
      const image = lines(pdf, index + 1, page.width, work);
      for (const word of page.words) {
        const line = crossing(word, image);
        if (line) report(`${where(word)} has ${line}`);
      }
    });
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(faults ? 1 : 0);
