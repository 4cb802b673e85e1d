// The web machine in a real browser: Debian's chromium, headless, driven by
// puppeteer-core, against the page served on 127.0.0.1. Run by
// tests/web/run.sh, which builds the page and the native references.
//
//   node tests/web/browser_test.mjs URL REFERENCE_DIR
//
// REFERENCE_DIR holds what the native programs give for the same moments and
// keys: title.rgb and credit.rgb (320x200 RGB) from the headless machine, and
// QX_BBS.APP from appform on a terminal, typed the keys of form.keys (beside
// this file).
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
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
const waitForShow = (page, test, ms, what) => waitForShowOf(page, () => window.show, test, ms, what);

async function waitForShowOf(page, state, test, ms, what) {
  const until = Date.now() + ms;
  for (;;) {
    const show = await page.evaluate(state);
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

// The keys of form.keys typed into appform, the record taken as a download.
async function fillForm(browser) {
  const page = await browser.newPage();
  const downloads = await mkdtemp(join(tmpdir(), 'web-form-'));
  try {
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(url + 'appform.html');
    await check('appform: the form typed in the page gives the native record as a download', async () => {
      const until = Date.now() + 10000;
      while (!(await page.evaluate(() => window.form?.rows().some((r) => r.includes('BBS Name:'))))) {
        expect(Date.now() < until, 'the form never appeared');
        await sleep(50);
      }
      const keys = (await readFile(new URL('form.keys', import.meta.url), 'utf8')).split('\n').filter((l) => l);
      for (const line of keys) {
        const [verb, ...rest] = line.split(' ');
        if (verb === 'type') await page.keyboard.type(rest.join(' '));
        else await page.keyboard.press(rest[0]);
      }
      const form = await waitForShowOf(page, () => window.form, (f) => f.ended !== null, 10000, 'the end of the form');
      expect(form.ended === 0, `exit status ${form.ended}`);
      expect(form.downloads.length === 1 && form.downloads[0].name === 'QX_BBS.APP', `downloads ${JSON.stringify(form.downloads)}`);
      const rows = await page.evaluate(() => window.form.rows());
      expect(rows.some((r) => r.trimEnd() === 'QX_BBS.APP saved.'), `the screen: ${rows.join('|')}`);
      const file = join(downloads, 'QX_BBS.APP');
      while (!(await stat(file).catch(() => null))?.size) {
        expect(Date.now() < until + 10000, 'no file was downloaded');
        await sleep(50);
      }
      const [got, native] = await Promise.all([readFile(file), readFile(join(references, 'QX_BBS.APP'))]);
      expect(got.length === 1553, `the download is ${got.length} bytes`);
      expect(got.equals(native), 'the download differs from the native record');
    });
  } finally {
    await page.close();
    await rm(downloads, { recursive: true, force: true });
  }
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
    fillForm(browser),
  ]);
} finally {
  await browser.close();
}

const passed = results.filter((r) => r).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length && results.length > 0 ? 0 : 1);
