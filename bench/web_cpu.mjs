// What the show costs in a browser tab: Debian's chromium, headless, plays one
// program of the page to its end (index.html?run=PROGRAM). Prints the time
// from navigation to the first frame, the share of one core that all of the
// browser's processes used from the click to the end (and the page's renderer
// alone), and how the program kept pace with the page's clock.
//
//   node bench/web_cpu.mjs URL [PROGRAM]      run by bench/web_cpu.sh
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';

const puppeteer = createRequire(new URL('../platform/web/package.json', import.meta.url))('puppeteer-core');
const [url, program = 'demo'] = process.argv.slice(2);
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

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--autoplay-policy=no-user-gesture-required', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const root = browser.process().pid;
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 1024 });
await page.goto(`${url}index.html?run=${program}`);
const poll = async (test) => { while (!(await page.evaluate(test))) await new Promise((r) => setTimeout(r, 100)); };
await poll(() => window.show.firstFrameAt !== null);
const firstFrame = await page.evaluate(() => window.show.firstFrameAt);
const before = processTimes(root);
const started = performance.now();
await page.click('#start');
await poll(() => window.show.ended.length > 0);
const wall = (performance.now() - started) / 1000;
const after = processTimes(root);
const show = await page.evaluate(() => window.show);
await browser.close();

const share = (test) => (100 * (sum(after, test) - sum(before, test)) / ticks / wall).toFixed(1);
console.log(`${program} in headless chromium, ${wall.toFixed(1)} s from the click to exit status ${show.ended[0].status}`);
console.log(`  first frame: ${firstFrame.toFixed(0)} ms after navigation`);
const kinds = [...new Set([...after.values()].map(kindOf))];
console.log(`  browser, all processes: ${share()}% of one core (${kinds.map((k) => `${k} ${share((t) => kindOf(t) === k)}%`).join(', ')})`);
console.log(`  frames drawn: ${show.frames}; retraces skipped: ${show.skipped}; most behind the page's clock: ${show.lagMs.toFixed(1)} ms`);
console.log(`  music: ${show.music}; the picture off the sound by at most ${show.musicDriftMs.toFixed(0)} ms`);
