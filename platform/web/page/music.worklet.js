// The sound card of the web machine: libopenmpt (the build that the npm
// package chiptune3 ships) renders the module in the audio thread, at the
// master volume the program sets. The page (page.js) talks to it through the
// node's port:
//   {cmd: 'play', module: ArrayBuffer}  answered {cmd: 'playing', at} with the
//                                       context time of its first sample, or {cmd: 'failed'}
//   {cmd: 'volume', value: 0..64}       from the next block of sound on
//   {cmd: 'stop'}
// Four times a second it tells {cmd: 'position', seconds} of the sound
// rendered since play, so that the page can see the picture keep with it.
import libopenmptPromise from './chiptune3/libopenmpt.worklet.js';

let openmpt = null;
const ready = libopenmptPromise().then((library) => { openmpt = library; });

const kBlockFrames = 128;  // a render quantum
const kInterpolationFilterLength = 3;  // openmpt's render parameter
const kLinear = 2;                     // taps: linear, as the desktop's player mixes

class MusicProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.module = 0;
    this.left = 0;
    this.right = 0;
    this.gain = 1;
    this.frames = 0;
    this.told = 0;
    this.starting = false;
    this.port.onmessage = (event) => this.handle(event.data);
  }

  async handle(message) {
    if (message.cmd === 'volume') this.gain = message.value / 64;
    if (message.cmd === 'stop') this.stop();
    if (message.cmd !== 'play') return;
    await ready;
    this.stop();
    const bytes = new Uint8Array(message.module);
    const file = openmpt._malloc(bytes.length);
    openmpt.HEAPU8.set(bytes, file);
    this.module = openmpt._openmpt_module_create_from_memory(file, bytes.length, 0, 0, 0);
    openmpt._free(file);
    if (!this.module) {
      this.port.postMessage({ cmd: 'failed' });
      return;
    }
    openmpt._openmpt_module_set_repeat_count(this.module, -1);  // it loops, as the tracker played it
    openmpt._openmpt_module_set_render_param(this.module, kInterpolationFilterLength, kLinear);
    this.left = openmpt._malloc(4 * kBlockFrames);
    this.right = openmpt._malloc(4 * kBlockFrames);
    this.frames = this.told = 0;
    this.starting = true;
  }

  stop() {
    if (!this.module) return;
    openmpt._openmpt_module_destroy(this.module);
    openmpt._free(this.left);
    openmpt._free(this.right);
    this.module = this.left = this.right = 0;
  }

  process(inputs, outputs) {
    if (!this.module) return true;
    const [left, right] = outputs[0];
    const count = Math.min(left.length, kBlockFrames);
    const got = openmpt._openmpt_module_read_float_stereo(this.module, sampleRate, count, this.left, this.right);
    const samples = openmpt.HEAPF32;
    for (let i = 0; i < got; ++i) {
      left[i] = samples[this.left / 4 + i] * this.gain;
      right[i] = samples[this.right / 4 + i] * this.gain;
    }
    if (this.starting) {
      this.starting = false;
      this.port.postMessage({ cmd: 'playing', at: currentTime });
    }
    this.frames += count;
    if (this.frames - this.told >= sampleRate / 4) {
      this.told = this.frames;
      this.port.postMessage({ cmd: 'position', seconds: this.frames / sampleRate });
    }
    return true;
  }
}

registerProcessor('music', MusicProcessor);
