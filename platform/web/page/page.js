// The page's side of the web machine (platform/web/machine.cpp): the canvas,
// the keys, the console below the canvas, and the music (music.worklet.js).
//
// index.html plays demo, then endpart; index.html?run=demo or ?run=endpart
// one of them alone. The show starts at the first click or key, as browsers
// let sound start only then. window.show tells a test how the run goes.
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
  musicDriftMs: 0,      // the most the picture has been off the sound
};

// --- Starting: the first click or key ------------------------------------------

let started;
const startGate = new Promise((resolve) => { started = resolve; });
function start() {
  if (show.startedAt !== null) return;
  show.startedAt = performance.now();
  overlay.classList.add('gone');
  audio?.resume();
  started();
}
overlay.addEventListener('pointerdown', start);
canvas.addEventListener('pointerdown', start);

// --- Music ----------------------------------------------------------------------

let audio = null;
let music = null;    // the worklet's node, once loaded
let answer = null;   // resolves the wait of startMusic with the worklet's answer
let musicFrom = 0;   // the program's clock when the module started
let playingAt = 0;   // the audio context's time of the module's first sample

// The audio context's time that is being heard now.
function heardTime() {
  const stamp = audio.getOutputTimestamp();
  return stamp.contextTime + Math.max(0, performance.now() - stamp.performanceTime) / 1000;
}
const musicReady = (async () => {
  try {
    // Sound in larger blocks: the audio threads wake less often, and the
    // picture keeps with what is heard through getOutputTimestamp.
    audio = new AudioContext({ latencyHint: 'playback' });
    await audio.audioWorklet.addModule('music.worklet.js');
    music = new AudioWorkletNode(audio, 'music', { numberOfInputs: 0, outputChannelCount: [2] });
    music.connect(audio.destination);
    music.port.onmessage = ({ data }) => {
      if (data.cmd === 'position') {
        // How far the picture is from the sound: the program's clock against
        // the music heard, at the resolution of a retrace.
        const drift = (show.seconds - musicFrom - (heardTime() - playingAt)) * 1000;
        show.musicDriftMs = Math.max(show.musicDriftMs, Math.abs(drift));
      } else {
        playingAt = data.at ?? 0;
        answer?.(data.cmd === 'playing' ? 0 : 1);
      }
    };
    return true;
  } catch (e) {
    console.warn('no sound:', e);
    return false;
  }
})();

const within = (promise, ms, otherwise) =>
  Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(otherwise), ms))]);

// Resolves with 0 once the module plays (or the page has no sound, and the
// show goes on silent), 1 when the player cannot read it.
async function startMusic(buffer, seconds) {
  await startGate;
  if (!(await within(musicReady, 5000, false))) {
    show.music = 'silent';
    return 0;
  }
  show.music = 'loading';
  const outcome = within(new Promise((resolve) => { answer = resolve; }), 5000, 0);
  music.port.postMessage({ cmd: 'volume', value: 0 });
  music.port.postMessage({ cmd: 'play', module: buffer }, [buffer]);
  const result = await outcome;
  answer = null;
  show.music = result === 0 ? 'playing' : 'failed';
  // The picture starts when the first sound is heard.
  const wait = result === 0 && audio.state === 'running' ? Math.min(1, playingAt - heardTime()) : 0;
  if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait * 1000));
  musicFrom = seconds;
  return result;
}

// --- The picture ----------------------------------------------------------------

let pending = null;  // the newest frame not yet drawn, and where it differs from the one drawn
let image = null;    // an ImageData over the machine's frame, kept while its memory stays
function draw() {
  if (!pending) return;
  const { rgba, left, top, right, bottom, number, seconds } = pending;
  pending = null;
  if (image?.data.buffer !== Module.HEAPU8.buffer || image.data.byteOffset !== rgba) {
    image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
  }
  context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
  show.frames++;
  show.frameNumber = number;
  show.frameSeconds = seconds;
  show.firstFrameAt ??= performance.now();
}

// --- The keyboard ----------------------------------------------------------------

const page = {
  keyboardPort: 0,
  breakPressed: false,
  showFrame(rgba, left, top, right, bottom, number, seconds) {
    show.retrace = number;
    show.seconds = seconds;
    if (!rgba) return;
    // Drawn at the next animation frame; one that comes before it replaces
    // it, and what either changed is drawn.
    if (pending) {
      left = Math.min(left, pending.left);
      top = Math.min(top, pending.top);
      right = Math.max(right, pending.right);
      bottom = Math.max(bottom, pending.bottom);
    } else {
      requestAnimationFrame(draw);
    }
    pending = { rgba, left, top, right, bottom, number, seconds };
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
  setVolume(volume) { music?.port.postMessage({ cmd: 'volume', value: volume }); },
  stopMusic() { music?.port.postMessage({ cmd: 'stop' }); },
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
