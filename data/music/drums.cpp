// Unpitched recipes: kick and tom (a sine sweeping down), snare (a tuned
// membrane and filtered noise), hats and cymbals (six detuned square waves
// and noise, high-passed), clap (noise bursts), riser (swept noise).
#include <algorithm>
#include <cmath>

#include "data/music/recipes.h"

namespace music {

namespace {

// Rate, length and noise seed: every unpitched recipe has them.
struct Frame {
    double rate;
    size_t frames;
    // Each NextNoise call advances this state, so a recipe keeps one Frame for its whole render.
    Noise noise;
};

// Reads the shared parameters and fills the output with that many zero frames; the caller's length
// and seed are the defaults. A kick with no parameters gets 0.45 * 44100 = 19845 frames. Recipes
// call this before TuneBiquad because the filters need the rate.
Frame ReadFrame(Parameters& p, RenderedWave& out, double length, uint32_t seed) {
    Frame f;
    // The upper bound of 65535 is also the largest C2Spd that WriteS3m accepts.
    f.rate = ReadNumber(p, "rate", 44100, 8000, 65535);
    f.frames = static_cast<size_t>(ReadNumber(p, "length", length, 0.005, 8) * f.rate);
    SeedNoise(f.noise, static_cast<uint32_t>(ReadNumber(p, "seed", seed, 0, 1e9)));
    // With C2Spd equal to the rendering rate, C-4 plays the sound back at the speed it was
    // rendered.
    out.c2spd = static_cast<uint32_t>(std::lround(f.rate));
    out.wave.assign(f.frames, 0.0);
    return f;
}

}  // namespace

// The pitch falls exponentially from start towards end, so the sine runs on an accumulated phase;
// sin(2 pi f t) would give a wrong pitch while f changes. With the defaults the frequency is 170
// Hz at first and about 92 Hz after 0.04 s.
void RenderKick(Parameters& p, RenderedWave& out) {
    const double start = ReadNumber(p, "start", 170, 20, 2000);
    const double end = ReadNumber(p, "end", 46, 20, 2000);
    const double sweep = ReadNumber(p, "sweep", 0.04, 0.001, 2);
    const double decay = ReadNumber(p, "decay", 0.28, 0.005, 4);
    const double click = ReadNumber(p, "click", 0.25, 0, 2);
    const double drive = ReadNumber(p, "drive", 1.6, 0, 10);
    Frame f = ReadFrame(p, out, 0.45, 1);
    Biquad clickTone;
    TuneBiquad(clickTone, FilterKind::Lowpass, 5000, 0.7, f.rate);
    double phase = 0;
    for (size_t n = 0; n < f.frames; ++n) {
        const double t = n / f.rate;
        const double frequency = end + (start - end) * std::exp(-t / sweep);
        // The last factor ramps the body in over 0.5 ms, about 22 frames at 44100 Hz. The noise
        // click below has no such ramp and supplies the sharp attack.
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / decay) * std::fmin(1.0, t / 0.0005);
        const double snap = RunBiquad(clickTone, NextNoise(f.noise)) * click * std::exp(-t / 0.002);
        out.wave[n] = Saturate(body + snap, drive);
        // Phase counts cycles, not radians, and moves on after use, so the first frame has phase
        // 0.
        phase += frequency / f.rate;
    }
    // The decay never reaches zero by itself: at 0.45 s the default body envelope is still about
    // 0.2, and cutting it there would be heard as a click.
    FadeTail(out.wave, static_cast<size_t>(0.01 * f.rate));
}

void RenderSnare(Parameters& p, RenderedWave& out) {
    const double tone = ReadNumber(p, "tone", 185, 40, 2000);
    const double toneDecay = ReadNumber(p, "tone_decay", 0.05, 0.002, 2);
    const double noiseMix = ReadNumber(p, "noise", 0.65, 0, 1);
    const double noiseDecay = ReadNumber(p, "noise_decay", 0.11, 0.002, 4);
    const double highpass = ReadNumber(p, "highpass", 1000, 20, 20000);
    const double lowpass = ReadNumber(p, "lowpass", 9000, 100, 22000);
    const double drive = ReadNumber(p, "drive", 1.3, 0, 10);
    Frame f = ReadFrame(p, out, 0.28, 2);
    Biquad high, low;
    TuneBiquad(high, FilterKind::Highpass, highpass, 0.7, f.rate);
    TuneBiquad(low, FilterKind::Lowpass, lowpass, 0.7, f.rate);
    double phase1 = 0, phase2 = 0;
    for (size_t n = 0; n < f.frames; ++n) {
        const double t = n / f.rate;
        // The factor starts at 1.4, so the default 185 Hz tone begins at 259 Hz and falls back
        // within a few hundredths of a second.
        const double bend = 1 + 0.4 * std::exp(-t / 0.008);  // the head's pitch drops as it settles
        const double body = (std::sin(kTwoPi * phase1) + 0.5 * std::sin(kTwoPi * phase2)) * std::exp(-t / toneDecay);
        const double hiss = RunBiquad(low, RunBiquad(high, NextNoise(f.noise))) * std::exp(-t / noiseDecay);
        const double attack = std::fmin(1.0, t / 0.0008);
        // With noise at 0.65 the body is weighted 0.35 and the hiss 1.3. The attack ramp acts
        // before the soft clip, so it also changes how hard the first frames are driven.
        out.wave[n] = Saturate(attack * ((1 - noiseMix) * body + noiseMix * 2 * hiss), drive);
        // Both partials take the same bend, which keeps their ratio at 1.47 throughout the drop.
        phase1 += tone * bend / f.rate;
        phase2 += tone * 1.47 * bend / f.rate;
    }
    FadeTail(out.wave, static_cast<size_t>(0.01 * f.rate));
}

void RenderHat(Parameters& p, RenderedWave& out) {
    // The six square oscillators of the classic analogue hat, in Hz.
    static const double kMetal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    const double decay = ReadNumber(p, "decay", 0.028, 0.002, 4);
    const double highpass = ReadNumber(p, "highpass", 7000, 200, 20000);
    const double metal = ReadNumber(p, "metal", 0.5, 0, 1);
    const double pitch = ReadNumber(p, "pitch", 1.0, 0.25, 4);
    Frame f = ReadFrame(p, out, 0.09, 3);
    Biquad high1, high2, air;
    // Two equal second-order sections in series double the slope below the cutoff.
    TuneBiquad(high1, FilterKind::Highpass, highpass, 0.7, f.rate);
    TuneBiquad(high2, FilterKind::Highpass, highpass, 0.7, f.rate);
    TuneBiquad(air, FilterKind::Lowpass, 16000, 0.7, f.rate);
    // Staggered starting phases keep the squares from beginning in step; at frame 0 three are high
    // and three low, so they sum to 0.
    double phases[6] = {0.1, 0.7, 0.3, 0.9, 0.5, 0.2};
    for (size_t n = 0; n < f.frames; ++n) {
        const double t = n / f.rate;
        double squares = 0;
        for (int i = 0; i < 6; ++i) {
            squares += phases[i] < 0.5 ? 1 : -1;
            // Wrapping keeps the phase in 0..1, which the half-cycle test above depends on.
            phases[i] = std::fmod(phases[i] + kMetal[i] * pitch / f.rate, 1.0);
        }
        const double raw = metal * squares / 6 + (1 - metal) * NextNoise(f.noise);
        const double shaped = RunBiquad(air, RunBiquad(high2, RunBiquad(high1, raw)));
        out.wave[n] = shaped * std::exp(-t / decay) * std::fmin(1.0, t / 0.0005);
    }
    FadeTail(out.wave, static_cast<size_t>(0.005 * f.rate));
}

void RenderClap(Parameters& p, RenderedWave& out) {
    const int bursts = static_cast<int>(ReadNumber(p, "bursts", 3, 1, 8));
    const double spacing = ReadNumber(p, "spacing", 0.011, 0.001, 0.1);
    const double burstDecay = ReadNumber(p, "burst_decay", 0.006, 0.001, 0.1);
    const double decay = ReadNumber(p, "decay", 0.1, 0.005, 4);
    const double center = ReadNumber(p, "center", 1300, 100, 15000);
    const double q = ReadNumber(p, "q", 0.9, 0.2, 20);
    Frame f = ReadFrame(p, out, 0.32, 4);
    Biquad band;
    TuneBiquad(band, FilterKind::Bandpass, center, q, f.rate);
    // The tail starts together with the last burst: 2 * 0.011 = 0.022 s with the defaults.
    const double tailStart = (bursts - 1) * spacing;
    for (size_t n = 0; n < f.frames; ++n) {
        const double t = n / f.rate;
        double envelope = 0;
        for (int i = 0; i < bursts; ++i) {
            const double since = t - i * spacing;
            // The larger envelope wins instead of being summed, so overlapping bursts never exceed
            // 1. With the defaults the first burst has fallen to about 0.16 when the second lifts
            // the envelope back to 1.
            if (since >= 0) envelope = std::fmax(envelope, std::exp(-since / burstDecay));
        }
        // Starting at 0.6, the tail stays hidden under the last burst and takes over about 3.3 ms
        // later with the default decays.
        if (t >= tailStart) envelope = std::fmax(envelope, 0.6 * std::exp(-(t - tailStart) / decay));
        out.wave[n] = RunBiquad(band, NextNoise(f.noise)) * envelope;
    }
    FadeTail(out.wave, static_cast<size_t>(0.01 * f.rate));
}

void RenderRiser(Parameters& p, RenderedWave& out) {
    const double from = ReadNumber(p, "from", 300, 20, 20000);
    const double to = ReadNumber(p, "to", 9000, 20, 20000);
    const double q = ReadNumber(p, "q", 3, 0.3, 30);
    const double shape = ReadNumber(p, "shape", 2, 0.2, 8);
    Frame f = ReadFrame(p, out, 3.7, 5);
    Biquad band;
    for (size_t n = 0; n < f.frames; ++n) {
        const double u = static_cast<double>(n) / f.frames;
        // The centre moves by equal ratios, not equal steps in Hz: halfway from 300 to 9000 it is
        // about 1643 Hz. Frame 0 meets the condition, so the filter is tuned before its first use.
        if (n % 16 == 0) TuneBiquad(band, FilterKind::Bandpass, from * std::pow(to / from, u), q, f.rate);
        out.wave[n] = RunBiquad(band, NextNoise(f.noise)) * std::pow(u, shape);
    }
    // The level is highest at the very end, so this fade is what prevents an abrupt stop.
    FadeTail(out.wave, static_cast<size_t>(0.03 * f.rate));
}

}  // namespace music
