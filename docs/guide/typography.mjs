// Sets the guide's HTML page in Russian typography with typograf: non-breaking spaces after
// one- and two-letter words, before dashes and inside formulas, and the element names
// «ИЛИ-НЕ» and «И-НЕ» with a non-breaking hyphen, so that neither a name nor a formula is
// broken at the end of a line. Markup, code and the pictures' data are left as they are.
// Usage: node typography.mjs <page.html >typeset.html
import { readFileSync } from 'node:fs';
import Typograf from 'typograf';

const kNoBreakSpace = '\u00a0';
const kNoBreakHyphen = '\u2011';

// A name of an element with the inversion: the hyphen must not become a line break.
Typograf.addRule({
  name: 'ru/nbsp/elementName',
  handler: (text) => text.replace(/(^|[^А-ЯЁа-яё])(ИЛИ|И)-(НЕ)(?![А-ЯЁа-яё])/g,
    `$1$2${kNoBreakHyphen}$3`),
});

// A standard's name stays with its number: «ГОСТ 2.743-91», «IEC 60617-12», «ANSI/IEEE 91».
Typograf.addRule({
  name: 'ru/nbsp/standard',
  handler: (text) => text.replace(/(ГОСТ|МЭК|IEC|ANSI\/IEEE) (?=\d)/g, `$1${kNoBreakSpace}`),
});

const kWordJoiner = '\u2060';

// A formula, «Y = X1 ∨ X2», «X1 = 1», «X1 ↓ X2», «420 × 395», stays on one line: the spaces
// around its operators do not break. The Sheffer stroke «|» is a character after which a
// line may break even before a non-breaking space, so a word joiner holds it to what
// follows. An arrow is kept with what stands before it.
Typograf.addRule({
  name: 'ru/nbsp/formula',
  handler: (text) => text
    .replace(/ (&amp;|[=∨·&↓⊕×+]) (?=\S)/g, `${kNoBreakSpace}$1${kNoBreakSpace}`)
    .replace(/ \| (?=\S)/g, `${kNoBreakSpace}|${kWordJoiner}${kNoBreakSpace}`)
    .replace(/ → /g, `${kNoBreakSpace}→ `),
});

const typograf = new Typograf({ locale: ['ru', 'en-US'] });
// The source has its quotation marks set already, and «Далее >>» is no quotation to redo.
typograf.disableRule('common/punctuation/quote');
// «10 класс», «45 минут»: a number stays with the word it counts.
typograf.enableRule('common/nbsp/afterNumber');
// Three dots stay three dots: «Извлечь все...» is written so on the menu a teacher looks for.
typograf.disableRule('common/punctuation/hellip');

process.stdout.write(typograf.execute(readFileSync(0, 'utf8')));
