// The page's side of the web machine (platform/web/machine.cpp): the canvas,
// the keys, the console below the canvas, and the music through chiptune3.
//
// index.html plays demo, then endpart; index.html?run=demo or ?run=endpart
// one of them alone. The show starts at the first click or key, as browsers
// let sound start only then. window.show tells a test how the run goes.
import { ChiptuneJsPlayer } from './chiptune3/chiptune3.js';
import { set1 } from './keys.js';

const programs = new URLSearchParams(location.search).get('run')?.split(',') ?? ['demo', 'endpart'];
const canvas = document.getElementById('canvas');
const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
const overlay = document.getElementById('start');
const consoleText = document.getElementById('console');

const show = window.show = {
  programs,
  frames: 0,            // frames drawn on the canvas
  frameNumber: -1,      // the retrace of the newest frame drawn
  frameSeconds: 0,      // its time on the program's clock
  retrace: -1,          // the newest retrace that has ended in mode 13h
  seconds: 0,           // its time on the program's clock
  lagMs: 0,             // the most the program has been behind the page's clock
  skipped: 0,           // retraces not shown: the program was too far behind
  firstFrameAt: null,   // page time (ms) when the first frame was drawn
  startedAt: null,      // page time when the show was started
  console: '',
  ended: [],            // {name, status} for each program that has ended
  music: 'none',        // none, loading, playing, silent, failed
};

// --- Starting: the first click or key ------------------------------------------

let started;
const startGate = new Promise((resolve) => { started = resolve; });
function start() {
  if (show.startedAt !== null) return;
  show.startedAt = performance.now();
  overlay.classList.add('gone');
  player?.context.resume();
  started();
}
overlay.addEventListener('pointerdown', start);
canvas.addEventListener('pointerdown', start);

// --- Music --------------------------------------------------------------------

let player = null;
let playerReady = null;
let playing = null;  // resolves the wait of startMusic with its outcome
try {
  player = new ChiptuneJsPlayer({ repeatCount: -1 });
  playerReady = new Promise((resolve) => player.onInitialized(resolve));
  player.onMetadata(() => playing?.(0));
  player.onError(() => playing?.(1));
} catch (e) {
  console.warn('no sound:', e);
}

const within = (promise, ms, otherwise) =>
  Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(otherwise), ms))]);

// Resolves with 0 once the module plays (or the page has no sound, and the
// show goes on silent), 1 when the player cannot read it.
async function startMusic(buffer) {
  await startGate;
  if (!player || (await within(playerReady.then(() => true), 5000, false)) !== true) {
    show.music = 'silent';
    return 0;
  }
  show.music = 'loading';
  const outcome = within(new Promise((resolve) => { playing = resolve; }), 5000, 0);
  player.setVol(0);
  player.play(buffer);
  const result = await outcome;
  playing = null;
  show.music = result === 0 ? 'playing' : 'failed';
  // The first sound is heard after the output's latency: the picture starts then.
  const latency = (player.context.baseLatency || 0) + (player.context.outputLatency || 0);
  if (result === 0 && latency > 0) await new Promise((resolve) => setTimeout(resolve, latency * 1000));
  return result;
}

// --- The picture ----------------------------------------------------------------

let pending = null;  // the newest frame not yet drawn
function draw() {
  if (!pending) return;
  const { rgba, number, seconds } = pending;
  pending = null;
  const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, 320 * 200 * 4);
  context.putImageData(new ImageData(pixels, 320, 200), 0, 0);
  show.frames++;
  show.frameNumber = number;
  show.frameSeconds = seconds;
  show.firstFrameAt ??= performance.now();
}

// --- The keyboard ----------------------------------------------------------------

const page = {
  keyboardPort: 0,
  breakPressed: false,
  showFrame(rgba, number, seconds) {
    show.retrace = number;
    show.seconds = seconds;
    if (!rgba) return;
    // Drawn at the next animation frame; one that comes before it replaces it.
    if (!pending) requestAnimationFrame(draw);
    pending = { rgba, number, seconds };
  },
  pace(lagMs, skipped) {
    show.lagMs = Math.max(show.lagMs, lagMs);
    show.skipped += skipped;
  },
  setMode(mode) {
    if (mode === 0x13) return;
    pending = null;
    context.fillStyle = '#000';
    context.fillRect(0, 0, 320, 200);
  },
  writeConsole(text, error) {
    show.console += text;
    consoleText.textContent += text;
    if (error) console.error(text); else console.log(text);
  },
  startMusic,
  setVolume(volume) { player?.setVol(volume / 64); },
  stopMusic() { player?.stop(); },
  programEnded(name, status) {
    show.ended.push({ name, status });
    page.writeConsole(`[${name}: exit status ${status}]\n`, false);
  },
};

function key(event, down) {
  const ctrl = event.ctrlKey;
  if (down && ctrl && (event.code === 'KeyC' || event.code === 'Pause' || event.key === 'Cancel')) {
    page.breakPressed = true;
    // Ctrl+Break sends E0 46 E0 C6: the port is left holding C6.
    if (event.code !== 'KeyC') { page.keyboardPort = 0xC6; event.preventDefault(); return; }
  }
  const code = set1.get(event.code);
  if (code === undefined) return;
  page.keyboardPort = down ? code : code | 0x80;
}
addEventListener('keydown', (event) => { start(); key(event, true); });
addEventListener('keyup', (event) => key(event, false));

// --- The machine ----------------------------------------------------------------

window.Module = {
  arguments: programs,
  page,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
const script = document.createElement('script');
script.src = 'show.js';
document.body.appendChild(script);
