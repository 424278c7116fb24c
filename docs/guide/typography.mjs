// Sets the guide's HTML page in Russian typography with typograf: non-breaking spaces after
// one-letter words and two-letter prepositions and conjunctions, before dashes, inside formulas and inside standards' numbers, and the
// element names «ИЛИ-НЕ» and «И-НЕ» with a non-breaking hyphen, so that neither a name nor a
// formula is broken at the end of a line. Nothing more is bound: a chain of words held
// together is wider than a narrow table column and prints over the next one.
// Markup, code and the pictures' data are left as they are.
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

// A standard's name stays with its number, and the number stays whole: «ГОСТ 2.743-91»,
// «IEC 60617-12», «ANSI/IEEE 91».
Typograf.addRule({
  name: 'ru/nbsp/standard',
  handler: (text) => text.replace(/(ГОСТ|МЭК|IEC|ANSI\/IEEE) (\d[\d.]*)(?:-(\d+))?/g,
    (whole, name, number, year) => `${name}${kNoBreakSpace}${number}${year ? kNoBreakHyphen + year : ''}`),
});

// The two-letter prepositions, conjunctions and particles, as the pages' check knows them.
// typograf's own list binds pronouns and adverbs too («их», «мы», «уже»), which chains
// phrases; this one is the words that may not end a line.
const kTwoLetterWords = 'на|по|из|от|до|за|не|ни|но|об|во|ко|со|да';
Typograf.addRule({
  name: 'ru/nbsp/afterTwoLetterWord',
  handler: (text) => text.replace(
    // The word before is looked behind, not taken, so that «не на» binds both words.
    new RegExp(`(?<=^|[^А-ЯЁа-яёA-Za-z\u2011-])(${kTwoLetterWords}|${kTwoLetterWords.replace(/(^|\|)(.)/g, (m, bar, c) => bar + c.toUpperCase())}) (?=[А-ЯЁа-яё«(0-9A-Z¬])`, 'g'),
    `$1${kNoBreakSpace}`),
});

const kWordJoiner = '\u2060';

// A formula, «Y = X1 ∨ X2», «X1 = 1», «X1 ↓ X2», «420 × 395», stays on one line: the spaces
// around its operators do not break. The Sheffer stroke «|» is a character after which a
// line may break even before a non-breaking space, so a word joiner holds it to what
// follows. An arrow is kept with what stands before it, and between the variables of a
// formula («x → y») with what follows too; the comparisons and the equivalence of a
// formula («x < 7», «x ≡ y») as the other signs.
Typograf.addRule({
  name: 'ru/nbsp/formula',
  handler: (text) => text
    .replace(/ (&amp;|[=∨∧·&↓⊕×+]) (?=\S)/g, `${kNoBreakSpace}$1${kNoBreakSpace}`)
    .replace(/ \| (?=\S)/g, `${kNoBreakSpace}|${kWordJoiner}${kNoBreakSpace}`)
    .replace(/ ([≡<>≤≥]|&lt;|&gt;) (?=\S)/g, `${kNoBreakSpace}$1${kNoBreakSpace}`)
    .replace(/([A-Za-z0-9)]) → (?=[¬(A-Za-z0-9])/g, `$1${kNoBreakSpace}→${kNoBreakSpace}`)
    .replace(/ → /g, `${kNoBreakSpace}→ `),
});

const typograf = new Typograf({ locale: ['ru', 'en-US'] });
// A space is bound after a word of one letter only («в», «с», «и»): typograf's wider
// binding after every two-letter word and every listed preposition («на», «из», «по», «их»)
// chains whole phrases together.
typograf.setSetting('common/nbsp/afterShortWord', 'lengthShortWord', 1);
typograf.disableRule('common/nbsp/afterShortWordByList');
// The source has its quotation marks set already, and «Далее >>» is no quotation to redo.
typograf.disableRule('common/punctuation/quote');
// «10 класс», «45 минут»: a number stays with the word it counts.
typograf.enableRule('common/nbsp/afterNumber');
// Three dots stay three dots: «Извлечь все...» is written so on the menu a teacher looks for.
typograf.disableRule('common/punctuation/hellip');

process.stdout.write(typograf.execute(readFileSync(0, 'utf8')));
