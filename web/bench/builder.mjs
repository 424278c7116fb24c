// «Конструктор» of the teacher's page under the bench: a 4-variable expression built, from the
// click on «Построить», made at a frame's start, to the end of that frame, which shows its
// table, circuit and normal forms; with the CPU slowed as the bench slows it. One fresh context for all the builds of a run;
// each build of an expression other than the last, so that nothing is left as it was.
export const kBuilderExpressions = [
  '(w → x) ∧ (y ≡ ¬z) ∨ ¬(x ⊕ w) ∧ z',
  '¬(w ∧ x) ∨ (y → z) ∧ (x ≡ ¬w)',
];

export const measureBuilder = async (browser, url, cpu, builds) => {
  const context = await browser.newContext({ viewport: { width: 760, height: 1000 } });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  try {
    await page.goto(url);
    await page.waitForSelector('html[data-builder-ready="true"]', { timeout: 60000 });
    await page.click('#builder summary');
    await session.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    const times = [];
    for (let i = 0; i < builds; i += 1) {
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
      }), kBuilderExpressions[i % kBuilderExpressions.length]));
    }
    return { times, errors: [] };
  } catch (error) {
    return { times: [], errors: [error.message] };
  } finally {
    await context.close();
  }
};
