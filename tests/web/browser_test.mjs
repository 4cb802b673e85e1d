// The web machine in a real browser: Debian's chromium, headless, driven by
// puppeteer-core, against the page served on 127.0.0.1. Run by
// tests/web/run.sh, which builds the page and the native references.
//
//   node tests/web/browser_test.mjs URL REFERENCE_DIR
//
// REFERENCE_DIR holds what the native headless machine gives for the same
// moments and keys: title.rgb and credit.rgb (320x200 RGB), form.keys (the
// keys typed into appform) and QX_BBS.APP (the record they give).
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';

// The driver comes with the page's npm packages.
const puppeteer = createRequire(new URL('../../platform/web/package.json', import.meta.url))('puppeteer-core');

const [url, references] = process.argv.slice(2);
const results = [];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok: ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAILED: ${name}: ${e.message}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Waits until the page's window.show satisfies the test, or fails after ms.
async function waitForShow(page, test, ms, what) {
  const until = Date.now() + ms;
  for (;;) {
    const show = await page.evaluate(() => window.show);
    if (test(show)) return show;
    if (Date.now() > until) throw new Error(`${what}: not within ${ms / 1000} s (${JSON.stringify(show)})`);
    await sleep(50);
  }
}

// The canvas's 320x200 pixels as RGB, beside the native frame of the moment.
// Gives the program's time when the canvas was read.
async function compareCanvas(page, referenceFile) {
  const { rgba, seconds } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { rgba: Array.from(c.getContext('2d').getImageData(0, 0, 320, 200).data), seconds: window.show.seconds };
  });
  const reference = await readFile(join(references, referenceFile));
  expect(reference.length === 320 * 200 * 3, `${referenceFile} is not 320x200 RGB`);
  let differing = 0;
  let first = -1;
  for (let p = 0; p < 320 * 200; ++p) {
    const same = rgba[4 * p] === reference[3 * p] && rgba[4 * p + 1] === reference[3 * p + 1] &&
                 rgba[4 * p + 2] === reference[3 * p + 2];
    if (!same && differing++ === 0) first = p;
  }
  expect(differing === 0, `${differing} pixels differ from the native frame, the first at (${first % 320}, ${Math.floor(first / 320)})`);
  return seconds;
}

async function openPage(browser, path) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`${path}: page error: ${e.message}`));
  await page.setViewport({ width: 1024, height: 900 });
  await page.goto(url + path);
  return page;
}

// A still moment of a program, then Esc held to its end.
async function playProgram(browser, name, stillFrom, stillTo, reference, expectedText) {
  const page = await openPage(browser, `index.html?run=${name}`);
  await check(`${name}: the first frame under "click to start"`, async () => {
    await waitForShow(page, (s) => s.firstFrameAt !== null, 10000, 'first frame');
    const overlay = await page.$eval('#start', (e) => getComputedStyle(e).display !== 'none' && e.textContent);
    expect(overlay === 'click to start', `the overlay says ${JSON.stringify(overlay)}`);
  });
  await page.click('#start');
  await check(`${name}: the canvas equals the native frame of its still ${stillFrom}..${stillTo} s`, async () => {
    const moment = stillFrom;
    await waitForShow(page, (s) => s.seconds >= moment, 60000, `${moment} s of the program`);
    const seconds = await compareCanvas(page, reference);
    expect(seconds <= stillTo, `read at ${seconds} s, after the still ${stillFrom}..${stillTo} s`);
  });
  await check(`${name}: Esc held ends it with status 0 and its console text`, async () => {
    await page.keyboard.down('Escape');
    const show = await waitForShow(page, (s) => s.ended.length > 0, 90000, 'the end with Esc held');
    await page.keyboard.up('Escape');
    expect(show.ended[0].name === name && show.ended[0].status === 0, `ended ${JSON.stringify(show.ended)}`);
    expect(show.console.includes(expectedText), `console ${JSON.stringify(show.console)}`);
    expect(show.music === 'playing', `the music was ${show.music}`);
  });
  await page.close();
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--autoplay-policy=no-user-gesture-required', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
try {
  await Promise.all([
    playProgram(browser, 'demo', 5.0, 7.9, 'title.rgb', 'FuCKa!\n'),
    playProgram(browser, 'endpart', 11.0, 13.9, 'credit.rgb', 'ZOOPRANK - Puhtaampi ja kuivempi tunne joka päivä arsessasi...\n'),
  ]);
} finally {
  await browser.close();
}

const passed = results.filter((r) => r).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length && results.length > 0 ? 0 : 1);
