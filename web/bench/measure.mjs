// Measures the web edition's page in Chromium, over loopback http, against a bare page that
// shows only what the first screen needs: the same first picture at the same size, the
// element's name and a working button. Under three conditions, set through the DevTools
// protocol before each load:
//   - loopback: no throttling;
//   - a school's network: 2 s round trip, 50 KB/s each way (as a SCORM package comes from an
//     LMS over http);
//   - the CPU slowed 4 times.
// The measure: from the navigation's start to the end of the first frame that shows the first
// element usable: the picture decoded and painted, the element's name painted, the buttons
// working (the page says so by data-ready). Under no throttling also a click on input X1 (X2
// entered) until the end of the frame that shows the repainted output.
// Every page mode is measured: the trainer (the page as it opens) and «Проверь себя», entered
// through its visible label in the bar of switches as soon as the page is ready; there the first
// element usable is the first task: its picture decoded and painted, its question and its answer
// buttons shown. A mode with no switch on the page is reported as absent. The click is the
// trainer's only: in a task the inputs take no clicks.
// Each round loads every subject once, in an order shuffled anew each round from a fixed seed:
// the page in each mode, an identical copy of the page under another name (the A/A), the bare
// page. A ratio is the median of the ratios paired within a round, with the 95 % interval of
// that median from 4000 bootstrap resamples of whole rounds and the quartiles; a goal's verdict
// only where its A/A allows, by the same rule as the program's bench (bench/stats.h). A load that
// fails gives no sample (never a number standing for one), and a row with no paired sample says
// so and gives neither a ratio nor a verdict.
// Usage: node measure.mjs PAGE.html TEACHER_PAGE.html ROUNDS PICTURES_DIR [PAGE_WITH_PNG.html TRAINER.wasm [QUIZ.wasm]]
import { copyFileSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { launch, serve } from '../tests/chromium.mjs';
import { kQuizLabel, measureLoad } from './load.mjs';
import { openBuilder } from './builder.mjs';

const [pageFile, teacherFile, roundsText, picturesDir, pngPageFile, moduleFile, quizModuleFile] = process.argv.slice(2);
const rounds = Number(roundsText);
const html = readFileSync(pageFile, 'utf8');
const folder = dirname(pageFile);

// The goals: the first element usable at most this many times the bare page's.
const kSchoolNetwork = { latency: 2000, throughput: 50 * 1024 };
const kCpuSlowdown = 4;
const conditions = [
  { key: 'loopback', name: 'loopback, no throttling', goal: 0, click: true },
  { key: 'network', name: 'a school\'s network: 2 s round trip, 50 KB/s', goal: 1.3, network: kSchoolNetwork },
  { key: 'cpu', name: 'the CPU slowed 4 times', goal: 1.5, cpu: kCpuSlowdown },
];
const kSizeGoal = 400 * 1024;

// The bare page: the first picture of the default form in a box of the window's size, the first
// element's name above it, and a button on the place of input X1 that sets a text where the
// output indicator is.
// The picture as the page carries it, an SVG data address, from the build's pictures, so that
// the bare page does not depend on how the page stores its data.
const firstPicture = `data:image/svg+xml,${readFileSync(join(picturesDir, 'lesson', '1.svg'), 'utf8')
  .replace(/[%#<>"\n\r]/g, (c) => encodeURIComponent(c))}`;
const firstName = 'ИЛИ';
writeFileSync(join(folder, 'bare.html'), `<!DOCTYPE html><html lang="ru" data-ready="true"><head><meta charset="utf-8">
<style>body{margin:0} #window{position:relative;width:420px;height:395px} img{width:100%;height:100%}
#element-name{position:absolute;left:120px;top:10px;font:13px sans-serif}
#input-a{position:absolute;left:45px;top:137px;width:23px;height:24px}
#output-shown{position:absolute;left:353px;top:176px;width:22px;height:24px;background:#fff}</style></head>
<body><div id="window"><img id="picture" src="${firstPicture}" alt=""><div id="element-name">${firstName}</div><button id="input-a">?</button><div id="output-shown"> ?</div></div>
<script>let level = 0; document.getElementById('input-a').onclick = () => { document.getElementById('output-shown').textContent = ' ' + (level ^= 1); };</script>
</body></html>`);
// The A/A subject: the very same page under another name.
copyFileSync(pageFile, join(folder, 'page-copy.html'));

// The page's switch to «Проверь себя», if it has one: a label, button or link that reads so.
const quizSwitch = new RegExp(`<(label|button|a)\\b[^>]*>(\\s*<input\\b[^>]*>)?\\s*${kQuizLabel}\\s*</\\1>`).test(html);

// ---- the arithmetic of bench/stats.h: splitmix64, the bootstrap of the median, the verdicts
const kSeed = 20n;
const kResamples = 4000;
const mask = (1n << 64n) - 1n;
const generator = (seed) => {
  let state = BigInt(seed);
  return (bound) => {
    state = (state + 0x9E3779B97F4A7C15n) & mask;
    let z = state;
    z = ((z ^ (z >> 30n)) * 0xBF58476D1CE4E5B9n) & mask;
    z = ((z ^ (z >> 27n)) * 0x94D049BB133111EBn) & mask;
    z ^= z >> 31n;
    return Number(z % BigInt(bound));
  };
};
const quantile = (sorted, fraction) => {
  const position = fraction * (sorted.length - 1);
  const below = Math.floor(position);
  const above = Math.min(below + 1, sorted.length - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (position - below);
};
const median = (values) => quantile([...values].sort((a, b) => a - b), 0.5);
// A sample is a time measured; a load that failed left none in its place (undefined).
const taken = (value) => typeof value === 'number' && Number.isFinite(value) && value > 0;
const estimate = (subject, baseline) => {
  // Only rounds where both have a sample pair up.
  const ratios = subject.flatMap((s, i) => (taken(s) && taken(baseline[i]) ? [s / baseline[i]] : [])).sort((a, b) => a - b);
  if (ratios.length === 0) return { count: 0 };
  const below = generator(kSeed);
  const medians = [];
  for (let r = 0; r < kResamples; r += 1) {
    const draw = ratios.map(() => ratios[below(ratios.length)]).sort((a, b) => a - b);
    medians.push(quantile(draw, 0.5));
  }
  medians.sort((a, b) => a - b);
  return {
    count: ratios.length, median: quantile(ratios, 0.5), low: quantile(medians, 0.025),
    high: quantile(medians, 0.975), q1: quantile(ratios, 0.25), q3: quantile(ratios, 0.75),
  };
};
const canJudge = (identical, goal) => identical.count > 0 && identical.low <= 1 && identical.high >= 1 &&
  identical.high - 1 < goal - 1 && 1 - identical.low < goal - 1;
const verdict = (ratio, goal, identical) => {
  if (ratio.count === 0) return 'no verdict: no sample';
  if (identical.count === 0) return 'no verdict: the A/A has no sample';
  if (!canJudge(identical, goal)) return 'too few rounds to judge (A/A)';
  if (ratio.high <= goal) return 'met';
  if (ratio.low > goal) return 'MISSED';
  return 'undecided';
};

// ---- the rounds
const subjects = [
  { key: 'page', file: basename(pageFile), mode: 'trainer', name: 'the page, trainer' },
  ...(quizSwitch ? [{ key: 'quiz', file: basename(pageFile), mode: 'quiz', name: 'the page, «Проверь себя»' }] : []),
  { key: 'copy', file: 'page-copy.html', mode: 'trainer', name: 'its identical copy (A/A)' },
  { key: 'bare', file: 'bare.html', mode: 'trainer', name: 'the bare page' },
];
const server = await serve(folder);
const browser = await launch();
const samples = {};
for (const condition of conditions) for (const subject of subjects) samples[`${condition.key}/${subject.key}`] = { usable: [], click: [] };
const shuffle = generator(kSeed);
const order = conditions.flatMap((condition) => subjects.map((subject) => ({ condition, subject })));
for (let round = 0; round < rounds; round += 1) {
  for (let i = order.length - 1; i > 0; i -= 1) {
    const j = shuffle(i + 1);
    [order[i], order[j]] = [order[j], order[i]];
  }
  for (const { condition, subject } of order) {
    const result = await measureLoad(browser, `${server.url}/${subject.file}`, subject.mode, condition);
    const kept = samples[`${condition.key}/${subject.key}`];
    kept.usable.push(result.usable);
    kept.click.push(result.click);
    for (const error of result.errors) {
      console.error(`web bench: ${subject.name}, ${condition.name}: ${error}`);
      if (!kept.error) kept.error = error;
    }
  }
  process.stderr.write(`round ${round + 1} of ${rounds}\n`);
}
// «Конструктор», on the teacher's page: a 4-variable expression within one frame, CPU slowed.
// Each round builds in the page and in its identical copy (the A/A), each open in a context of
// its own for the whole run, in an order shuffled anew each round.
const kBuilderGoalMs = 16;
const kBuildsPerRound = 5;
const teacherCopy = 'teacher-copy.html';
copyFileSync(teacherFile, join(folder, teacherCopy));
const builderSubjects = [
  { key: 'page', opened: await openBuilder(browser, `${server.url}/${basename(teacherFile)}`, kCpuSlowdown) },
  { key: 'copy', opened: await openBuilder(browser, `${server.url}/${teacherCopy}`, kCpuSlowdown) },
];
const builder = { page: [], copy: [] };
const builderErrors = [];
for (let round = 0; round < rounds; round += 1) {
  if (shuffle(2)) builderSubjects.reverse();
  for (const { key, opened } of builderSubjects) {
    const result = await opened.builds(kBuildsPerRound);
    builder[key].push(result.times);
    for (const error of result.errors) if (builderErrors.length < 5) builderErrors.push(`${key}: ${error}`);
  }
}
for (const { opened } of builderSubjects) await opened.close();
for (const error of builderErrors) console.error(`web bench: «Конструктор»: ${error}`);
await browser.close();
await server.close();

// ---- the table
const ms = (values) => {
  const kept = values.filter(taken);
  if (kept.length === 0) return 'no sample';
  const missing = values.length - kept.length;
  return `${median(kept).toFixed(1)} ms${missing ? ` (${missing} of ${values.length} failed)` : ''}`;
};
const ratioText = (e) => (e.count ? `${e.median.toFixed(3)} | ${e.low.toFixed(3)}-${e.high.toFixed(3)} | ${e.q1.toFixed(3)}-${e.q3.toFixed(3)}` : 'none: no paired sample | | ');
console.log('| measure | subject | bare page | ratio | 95 % interval | quartiles | goal | result | rounds |');
console.log('|---|---|---|---|---|---|---|---|---|');
for (const condition of conditions) {
  const at = (key, what = 'usable') => samples[`${condition.key}/${key}`][what];
  const identical = estimate(at('copy'), at('page'));
  for (const subject of subjects.filter((s) => s.key === 'page' || s.key === 'quiz')) {
    const ratio = estimate(at(subject.key), at('bare'));
    const goal = condition.goal ? `<= ${condition.goal.toFixed(2)}` : '';
    const result = condition.goal ? verdict(ratio, condition.goal, identical) : '';
    console.log(`| first element usable, ${condition.name}: ${subject.name} | ${ms(at(subject.key))} | ${ms(at('bare'))} | ${ratioText(ratio)} | ${goal} | ${result} | ${ratio.count} |`);
  }
  if (!quizSwitch) console.log(`| first element usable, ${condition.name}: the page, «Проверь себя» | absent: the page has no switch to it | | | | | | | |`);
  console.log(`| - A/A: its identical copy against the page | ${ms(at('copy'))} | ${ms(at('page'))} | ${ratioText(identical)} | | | ${identical.count} |`);
  if (condition.click) {
    const click = estimate(at('page', 'click'), at('bare', 'click'));
    const clickIdentical = estimate(at('copy', 'click'), at('page', 'click'));
    console.log(`| click on X1 to the repainted output, ${condition.name} | ${ms(at('page', 'click'))} | ${ms(at('bare', 'click'))} | ${ratioText(click)} | | | ${click.count} |`);
    console.log(`| - A/A: its identical copy against the page | ${ms(at('copy', 'click'))} | ${ms(at('page', 'click'))} | ${ratioText(clickIdentical)} | | | ${clickIdentical.count} |`);
  }
}
// Its interval is the median's, the same bootstrap against a baseline of 1 ms, over every build.
// The A/A pairs the median build of each round in the copy with the page's; a verdict only where
// the A/A's interval holds 1 and reaches from it less far, relatively, than the goal from the median.
const builderTimes = estimate(builder.page.flat(), builder.page.flat().map(() => 1));
const roundMedian = (times) => (times.length ? median(times) : undefined);
const builderIdentical = estimate(builder.copy.map(roundMedian), builder.page.map(roundMedian));
const builderMargin = builderTimes.count ? 1 + Math.abs(kBuilderGoalMs - builderTimes.median) / builderTimes.median : 1;
const builderResult = builderTimes.count === 0 ? 'no verdict: no sample'
  : builderIdentical.count === 0 ? 'no verdict: the A/A has no sample'
    : !canJudge(builderIdentical, builderMargin) ? 'too few rounds to judge (A/A)'
      : builderTimes.high <= kBuilderGoalMs ? 'met' : builderTimes.low > kBuilderGoalMs ? 'MISSED' : 'undecided';
console.log(`| «Конструктор»: a 4-variable expression's table, circuit and normal forms, the CPU slowed ${kCpuSlowdown} times, from the click at a frame's start to that frame's end | ${ms(builder.page.flat())} | | | ${builderTimes.count ? `${builderTimes.low.toFixed(1)}-${builderTimes.high.toFixed(1)} ms` : ''} | ${builderTimes.count ? `${builderTimes.q1.toFixed(1)}-${builderTimes.q3.toFixed(1)} ms` : ''} | <= ${kBuilderGoalMs} ms | ${builderResult} | ${builderIdentical.count} |`);
console.log(`| - A/A: its identical copy against the page, the median build of each round | ${ms(builder.copy.flat())} | ${ms(builder.page.flat())} | ${ratioText(builderIdentical)} | | | ${builderIdentical.count} |`);
// The sizes: each page the goal's, and what they are made of.
for (const [name, file] of [['the pupils\' page, all its picture forms (SVG)', pageFile], ['the teacher\'s page, with the pictures with the answers (SVG)', teacherFile]]) {
  const size = statSync(file).size;
  console.log(`| size: ${name} | ${size} B | | | | | <= ${kSizeGoal} B | ${size <= kSizeGoal ? 'met' : 'MISSED'} | |`);
}
console.log(`| size: the bare page | ${statSync(join(folder, 'bare.html')).size} B | | | | | | | |`);
if (pngPageFile) {
  const pngSize = statSync(pngPageFile).size;
  console.log(`| - the pupils' page with PNG at twice the size | ${pngSize} B | | | | | | ${pngSize <= kSizeGoal ? 'within' : 'beyond'} ${kSizeGoal} B | |`);
  console.log(`| trainer module | ${statSync(moduleFile).size} B | | | | | | | |`);
  if (quizModuleFile) console.log(`| «Проверь себя» module | ${statSync(quizModuleFile).size} B | | | | | | | |`);
  // The element pictures: every form's folder holds one picture per element; the circuits'
  // folder holds the circuit drawings, named by the circuits' ids, and their table.
  const forms = readdirSync(picturesDir).filter((form) => form !== 'circuits').sort();
  for (const ext of ['svg', 'png']) {
    const files = forms.flatMap((form) => readdirSync(join(picturesDir, form))
      .filter((file) => /^[0-9]+\./.test(file) && file.endsWith(`.${ext}`)).map((file) => join(picturesDir, form, file)));
    const total = files.reduce((sum, file) => sum + statSync(file).size, 0);
    console.log(`| the ${files.length} element picture files (${forms.join(', ')}) as ${ext.toUpperCase()}${ext === 'png' ? ' (840 x 790)' : ''} | ${total} B | | | | | | | |`);
  }
  const circuits = join(picturesDir, 'circuits');
  const drawings = readdirSync(circuits).filter((file) => file.endsWith('.svg')).map((file) => join(circuits, file));
  console.log(`| the ${drawings.length} circuit drawings as SVG | ${drawings.reduce((sum, file) => sum + statSync(file).size, 0)} B | | | | | | | |`);
}
const failed = Object.entries(samples).filter(([, kept]) => kept.error);
if (failed.length) {
  console.log('\nloads and clicks that failed, the first error of each:');
  for (const [key, kept] of failed) console.log(`  ${key}: ${kept.error}`);
}
console.log(`\nfirst element usable: from the navigation's start to the end of the first frame with the picture decoded, the element's name
  shown and the page ready (its buttons working); in «Проверь себя», entered through its label once the page is ready, the first
  task: its picture decoded, its question and its answer buttons shown; over http from 127.0.0.1, a fresh browser context and no cache for each load;
  the school's network: Network.emulateNetworkConditions, latency ${kSchoolNetwork.latency} ms, ${kSchoolNetwork.throughput} B/s each way;
  the slow CPU: Emulation.setCPUThrottlingRate ${kCpuSlowdown}. Rounds: every subject under every condition once a round, in an
  order shuffled anew each round (seed ${kSeed}). Ratios: the median of the ratios paired within a round, its 95 % interval from
  ${kResamples} bootstrap resamples of the rounds, the quartiles as the spread; a goal's verdict only where the A/A interval holds 1
  and reaches from 1 less far than the goal.
«Конструктор»: on the teacher's page and its identical copy, each open in one context for the whole run, two 4-variable
  expressions built in turn ${kBuildsPerRound} times a round in each; the click on
  «Построить» made in a frame's first callback and timed to the end of that frame (a message posted then), so that the wait for
  the screen's next frame is not counted; the median of all the page's builds with the 95 % interval of 4000 bootstrap
  resamples, the goal one frame; its verdict only where the A/A of the rounds' medians reaches from 1 less far than the goal from the median.`);
