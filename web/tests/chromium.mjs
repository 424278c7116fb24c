// Debian's Chromium, driven by playwright-core: headless, no first-run work, nothing fetched
// in the background. The sandbox stays on unless we are root, where Chromium refuses it.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export const executablePath = process.env.TERVIX_CHROMIUM || '/usr/bin/chromium';

export const launch = () => chromium.launch({
  executablePath,
  headless: true,
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

// A loopback HTTP server for the files of one folder; resolves to {url, close}.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'text/xml', '.json': 'application/json' };
export const serve = (folder) => new Promise((resolve) => {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const body = readFileSync(join(folder, path));
      response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => server.close(done)),
  }));
});

// The seed of the first round a test's page begins, unless the test names its own.
export const kRoundSeed = 0x2a;

// A page that records its script errors; the tests expect none. Its rounds of «Проверь себя»
// are seeded: the page draws each round's seed from crypto.getRandomValues, which gives it
// `seed` first and then a fixed sequence after it, so that a test asks the same tasks on
// every run and cannot pass or fail by the draw.
export const newPage = async (browser, { seed = kRoundSeed, ...options } = {}) => {
  const context = await browser.newContext({ viewport: { width: 420, height: 460 }, ...options });
  await context.addInitScript((first) => {
    let state = first >>> 0;
    let given = false;
    const next = () => {
      if (!given) { given = true; return state; }
      state = (state ^ (state << 13)) >>> 0;
      state = (state ^ (state >>> 17)) >>> 0;
      state = (state ^ (state << 5)) >>> 0;
      return state;
    };
    Object.defineProperty(crypto, 'getRandomValues', {
      value: (array) => { for (let i = 0; i < array.length; i += 1) array[i] = next(); return array; },
    });
  }, seed);
  // Nothing leaves the machine: every address outside the page answers with an empty page.
  await context.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) => route.fulfill({ status: 200, body: '' }));
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  return page;
};

export const open = async (page, url) => {
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"][data-quiz-ready="true"]');
};
