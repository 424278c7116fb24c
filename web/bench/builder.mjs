// «Конструктор» of the teacher's page under the bench: a 4-variable expression built, from the
// click on «Построить», made at a frame's start, to the end of that frame, which shows its
// table, circuit and normal forms; with the CPU slowed as the bench slows it. One fresh context for all
// the builds of a run in each subject; each build of an expression other than the last, so that
// nothing is left as it was.
export const kBuilderExpressions = [
  '(w → x) ∧ (y ≡ ¬z) ∨ ¬(x ⊕ w) ∧ z',
  '¬(w ∧ x) ∨ (y → z) ∧ (x ≡ ¬w)',
];

// The page opened in a context of its own, «Конструктор» open and the CPU slowed; its builds()
// times that many builds, each of an expression other than the one before.
export const openBuilder = async (browser, url, cpu) => {
  const context = await browser.newContext({ viewport: { width: 760, height: 1000 } });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  let built = 0;
  const builds = async (count) => {
    const times = [];
    try {
      for (let i = 0; i < count; i += 1, built += 1) {
        // The click at the start of a frame, and the end of that same frame: the time it takes,
        // without the wait for the screen's next frame, which a click at any other moment adds.
        times.push(await page.evaluate((expression) => new Promise((resolve, reject) => {
          document.getElementById('builder-expression').value = expression;
          requestAnimationFrame(() => {
            const start = performance.now();
            // The form's submit runs within the click: the view is built when click() returns.
            document.getElementById('builder-build').click();
            if (!document.querySelector('#builder-circuit svg')) {
              reject(new Error(`no circuit for ${expression}: ${document.getElementById('builder-message').textContent}`));
              return;
            }
            // A message posted now is handled once this frame has been drawn.
            const channel = new MessageChannel();
            channel.port1.onmessage = () => resolve(performance.now() - start);
            channel.port2.postMessage(0);
          });
        }), kBuilderExpressions[built % kBuilderExpressions.length]));
      }
      return { times, errors: [] };
    } catch (error) {
      return { times, errors: [error.message] };
    }
  };
  try {
    await page.goto(url);
    await page.waitForSelector('html[data-builder-ready="true"]', { timeout: 60000 });
    await page.click('#builder summary');
    await session.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  } catch (error) {
    await context.close();
    return { builds: async () => ({ times: [], errors: [error.message] }), close: async () => {} };
  }
  return { builds, close: () => context.close() };
};
