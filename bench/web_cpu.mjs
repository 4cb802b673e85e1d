// What the show costs in a browser tab: Debian's chromium, headless, plays one
// program of the page to its end (index.html?run=PROGRAM). Prints the time
// from navigation to the first frame, the share of one core that all of the
// browser's processes used from the click to the end (and the page's renderer
// alone), and how the program kept pace with the page's clock. With "floor",
// the same run again with the canvas hidden, and what an empty page and one
// with nothing but an animation-frame loop cost in the same browser: the part
// of the figure that is the browser's own.
//
//   node bench/web_cpu.mjs URL [PROGRAM] [floor]      run by bench/web_cpu.sh
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';

const puppeteer = createRequire(new URL('../platform/web/package.json', import.meta.url))('puppeteer-core');
const [url, program = 'demo', floor] = process.argv.slice(2);
const ticks = 100;  // USER_HZ

// utime + stime in clock ticks of every process under root, by pid.
function processTimes(root) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      times.set(Number(entry), { ticks: Number(fields[11]) + Number(fields[12]),
                                 command: readFileSync(`/proc/${entry}/cmdline`, 'utf8') });
    } catch { /* gone */ }
  }
  const tree = new Map();
  const walk = (pid) => {
    if (times.has(pid)) tree.set(pid, times.get(pid));
    for (const child of children.get(pid) ?? []) walk(child);
  };
  walk(root);
  return tree;
}
const sum = (tree, test = () => true) => [...tree.values()].filter(test).reduce((a, t) => a + t.ticks, 0);
const kindOf = (t) => /--type=([a-z-]+)/.exec(t.command)?.[1] ?? 'browser';

const launch = () => puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--autoplay-policy=no-user-gesture-required', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const share = (before, after, wall, test) => (100 * (sum(after, test) - sum(before, test)) / ticks / wall).toFixed(1);
const shares = (before, after, wall) => {
  const kinds = [...new Set([...after.values()].map(kindOf))];
  return `${share(before, after, wall)}% of one core (${kinds.map((k) => `${k} ${share(before, after, wall, (t) => kindOf(t) === k)}%`).join(', ')})`;
};

// One whole run from the click to the program's end. The end is waited for on
// the console's change, so that the waiting costs the browser nothing.
async function run(hidden) {
  const browser = await launch();
  const root = browser.process().pid;
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  await page.goto(`${url}index.html?run=${program}`);
  if (hidden) await page.addStyleTag({ content: '#canvas { visibility: hidden; }' });
  await page.waitForFunction(() => window.show.firstFrameAt !== null, { polling: 100 });
  const firstFrame = await page.evaluate(() => window.show.firstFrameAt);
  const before = processTimes(root);
  const started = performance.now();
  await page.click('#start');
  await page.waitForFunction(() => window.show.ended.length > 0, { polling: 'mutation', timeout: 0 });
  const wall = (performance.now() - started) / 1000;
  const after = processTimes(root);
  const show = await page.evaluate(() => window.show);
  await browser.close();
  return { firstFrame, wall, show, figure: shares(before, after, wall) };
}

// An empty page for as long, with or without an animation-frame loop.
async function empty(seconds, loop) {
  const browser = await launch();
  const root = browser.process().pid;
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  await page.setContent('<body style="background: #000"></body>');
  if (loop) await page.evaluate(() => { const f = () => requestAnimationFrame(f); f(); });
  await new Promise((resolve) => setTimeout(resolve, 2000));  // past the browser's start
  const before = processTimes(root);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = processTimes(root);
  await browser.close();
  return shares(before, after, seconds);
}

const { firstFrame, wall, show, figure } = await run(false);
console.log(`${program} in headless chromium, ${wall.toFixed(1)} s from the click to exit status ${show.ended[0].status}`);
console.log(`  first frame: ${firstFrame.toFixed(0)} ms after navigation`);
console.log(`  browser, all processes: ${figure}`);
console.log(`  frames drawn: ${show.frames}; retraces skipped: ${show.skipped}; most behind the page's clock: ${show.lagMs.toFixed(1)} ms`);
console.log(`  music: ${show.music}; the picture off the sound by at most ${show.musicDriftMs.toFixed(0)} ms`);
if (floor === 'floor') {
  console.log(`  the same, canvas hidden: ${(await run(true)).figure}`);
  console.log(`  an empty page: ${await empty(20, false)}`);
  console.log(`  an empty page with an animation-frame loop: ${await empty(20, true)}`);
}
