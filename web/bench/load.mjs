// One load of a page as the web bench measures it (measure.mjs): a fresh browser context, the
// conditions set through the DevTools protocol, the probe in the page before its scripts, and the
// time to the first element usable; under no throttling also a click on X1.
export const kQuizLabel = 'Проверь себя';
const kUsableLimit = 60000;

// In every page before its scripts: the first frame that shows the first element usable, and
// the click's frame. `benchMode` enters a mode through its switch first, where asked to.
const probe = ({ mode, label }) => {
  const frameEnd = (done) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => done(performance.now());
    channel.port2.postMessage(0);
  });
  // Before the page's first byte there is no <html> yet: looked up each time.
  const root = () => document.documentElement;
  const shown = (node) => node && !node.closest('[hidden]') && node.getClientRects().length > 0;
  // The switch as a pupil finds it: a visible label, button or link that reads so.
  const switchOf = () => [...document.querySelectorAll('label, button, a')]
    .find((node) => node.textContent.trim() === label && shown(node) && !node.disabled);
  const painted = (picture) => picture && picture.hasAttribute('src') && picture.complete && picture.naturalWidth > 0;
  const usable = {
    trainer: () => {
      const name = document.getElementById('element-name');
      return root().dataset.ready === 'true' && painted(document.getElementById('picture')) &&
        shown(name) && name.textContent.trim() !== '';
    },
    // The first task: the mode's own marks, its picture, its question and its answers.
    quiz: () => {
      const question = document.getElementById('quiz-question');
      const answers = document.getElementById('quiz-answers');
      return root().dataset.mode === 'quiz' && root().dataset.task !== undefined &&
        painted(document.getElementById('picture')) && shown(question) && question.textContent.trim() !== '' &&
        answers && answers.querySelector('button') !== null;
    },
  }[mode];
  let switched = mode !== 'quiz';
  window.benchUsable = new Promise((resolve, reject) => {
    const check = () => {
      if (!switched && root().dataset.ready === 'true') {
        const control = switchOf();
        if (!control) { reject(new Error(`the ready page shows no switch «${label}»`)); return; }
        control.click();
        switched = true;
        // What the switch drew is looked at from the next frame on.
        requestAnimationFrame(check);
        return;
      }
      // Checked before a frame is painted: the frame after it shows what was found.
      if (switched && usable()) frameEnd(resolve); else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  window.benchClick = () => new Promise((done, fail) => {
    const button = document.getElementById('input-a');
    const output = document.getElementById('output-shown');
    const before = output.textContent;
    const start = performance.now();
    button.click();
    if (output.textContent === before) { fail(new Error('the click changed no output')); return; }
    frameEnd((end) => done(end - start));
  });
};

// The load is awaited through the DevTools protocol alone. Playwright's own waiting and
// evaluating would first compile its injected script, about 300 KB, on the page's main thread
// within the interval measured: with the CPU slowed 4 times that is more than a third of a bare
// page's whole load, and it lands wherever the page's own work happens to leave a gap.
// A page that never gets usable is a failed load, not a hung bench.
const usableOf = async (session) => {
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
    expression: `window.benchUsable === undefined ? Promise.reject(new Error('the page has no probe')) :
      Promise.race([window.benchUsable, new Promise((_, fail) =>
        setTimeout(() => fail(new Error('not usable within ${kUsableLimit / 1000} s')), ${kUsableLimit}))])`,
    awaitPromise: true, returnByValue: true,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description?.split('\n')[0] || exceptionDetails.text);
  return result.value;
};

export const measureLoad = async (browser, url, mode, condition, { watch } = {}) => {
  const context = await browser.newContext({ viewport: { width: 420, height: 460 } });
  await context.addInitScript(probe, { mode, label: kQuizLabel });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  if (condition.network) {
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: condition.network.latency,
      downloadThroughput: condition.network.throughput, uploadThroughput: condition.network.throughput,
    });
  }
  if (condition.cpu) await session.send('Emulation.setCPUThrottlingRate', { rate: condition.cpu });
  if (watch) await watch(page, session);
  // Each measure on its own: a click that fails still leaves the load's sample.
  const result = { errors: [] };
  try {
    await page.goto(url, { waitUntil: 'commit', timeout: 120000 });
    result.usable = await usableOf(session);
    if (condition.click && mode === 'trainer') {
      try {
        // With X2 entered, every click on X1 changes the output.
        if (await page.$('#input-b')) await page.click('#input-b', { timeout: 10000 });
        const clicks = [];
        for (let i = 0; i < 5; i += 1) clicks.push(await page.evaluate(() => window.benchClick()));
        clicks.sort((a, b) => a - b);
        result.click = clicks[2];
      } catch (error) {
        result.errors.push(`the click: ${error.message.split('\n')[0]}`);
      }
    }
  } catch (error) {
    result.errors.push(error.message.split('\n')[0]);
  } finally {
    await context.close();
  }
  return result;
};
