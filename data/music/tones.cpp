// Pitched recipes. A tone is drawn at its base note with a period of a whole
// number of frames, and C2Spd says how fast C-4 plays it; so loops close on
// whole cycles and every note is in tune.
//
// The tone engine adds band-limited harmonics (no aliasing), shaped by a
// resonant low-pass whose cutoff glides and an optional fixed high-pass, for
// one or more detuned voices, with an amplitude envelope and a vibrato that
// sets in late. Its loop starts once every envelope has settled and lasts a
// whole number of cycles of each voice and of the vibrato, so it repeats
// without a seam.
#include <algorithm>
#include <cmath>

#include "data/music/notes.h"
#include "data/music/recipes.h"

namespace music {

namespace {

constexpr double kMiddleCHz = 261.6255653;
constexpr double kCentsPerStep = 1731.234;  // 1200 / ln 2: cents of a 1/K frequency step
constexpr double kTopRate = 44100;          // the base note is drawn near this rate
constexpr int kMaxPeriod = 250;             // keeps C2Spd = period * middle C below 65536

// Offsets of the detuned voices, by voice count, in steps of 1/K.
constexpr int kOuterOffset = 3;
const std::vector<int> kVoiceOffsets[7] = {
    {0}, {-3, 3}, {-3, 0, 3}, {-3, -1, 1, 3}, {-3, -1, 0, 2, 3}, {-3, -2, -1, 1, 2, 3}, {-3, -2, -1, 0, 1, 2, 3}};

struct Pitch {
    int period;     // frames per cycle at the base note
    double rate;    // frames per second at the base note
    double frequency;
};

Pitch ReadPitch(Parameters& p, RenderedWave& out) {
    const int base = ReadNote(p, "base", "C-4");
    // A lower rate is a cheaper sample: less memory, and a duller top end.
    const double rate = ReadNumber(p, "rate", kTopRate, 4000, kTopRate);
    Pitch pitch;
    pitch.frequency = kMiddleCHz * std::exp2((base - kMiddleC) / 12.0);
    pitch.period = std::clamp(static_cast<int>(std::lround(rate / pitch.frequency)), 8, kMaxPeriod);
    out.c2spd = static_cast<uint32_t>(std::lround(pitch.period * kMiddleCHz));
    pitch.rate = out.c2spd * std::exp2((base - kMiddleC) / 12.0);
    return pitch;
}

// 1 at u = 0 falling to exactly 0 at u = 1, shaped like an exponential decay.
double Fall(double u) {
    if (u >= 1) return 0;
    return (std::exp(-4 * u) - std::exp(-4.0)) / (1 - std::exp(-4.0));
}

double Attack(double t, double attack) {
    if (t >= attack) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

// The attack, then the decay to the sustain level.
double Envelope(double t, double attack, double decay, double sustain) {
    if (t <= attack) return Attack(t, attack);
    return decay > 0 ? sustain + (1 - sustain) * Fall((t - attack) / decay) : sustain;
}

std::vector<double> HarmonicAmplitudes(const std::string& wave, double width, int count) {
    std::vector<double> a(count + 1, 0.0);
    for (int k = 1; k <= count; ++k) {
        if (wave == "sine") a[k] = k == 1 ? 1 : 0;
        else if (wave == "saw") a[k] = 1.0 / k;
        else if (wave == "square") a[k] = k % 2 ? 1.0 / k : 0;
        else if (wave == "pulse") a[k] = std::sin(std::numbers::pi * k * width) / k;
        else if (wave == "triangle") a[k] = k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (double(k) * k) : 0;
    }
    return a;
}

// Gain of a two-pole resonant low-pass at the frequency.
double LowpassGain(double frequency, double cutoff, double q) {
    const double x = frequency / cutoff;
    return 1 / std::sqrt((1 - x * x) * (1 - x * x) + (x / q) * (x / q));
}

// Gain of a two-pole Butterworth high-pass at the frequency; 0 Hz passes all.
double HighpassGain(double frequency, double cutoff) {
    if (cutoff <= 0) return 1;
    const double x = frequency / cutoff;
    return x * x / std::sqrt((1 - x * x) * (1 - x * x) + 2 * x * x);
}

}  // namespace

namespace {

// The noise of the strike, the bow or the breath at a sampled note's start:
// band-passed noise that dies away before the loop, so the loop stays clean.
void AddBreath(std::vector<double>& wave, double level, double decay, double center, double rate, size_t before,
               Noise& noise) {
    if (level <= 0) return;
    double peak = 0;
    for (double x : wave) peak = std::fmax(peak, std::fabs(x));
    Biquad band;
    TuneBiquad(band, FilterKind::Bandpass, center, 0.8, rate);
    const size_t frames = std::min(before, static_cast<size_t>(6 * decay * rate));
    for (size_t n = 0; n < frames; ++n) {
        const double fade = 1 - static_cast<double>(n) / frames;  // reaches 0 by the loop
        wave[n] += level * peak * std::exp(-static_cast<double>(n) / (decay * rate)) * fade * RunBiquad(band, NextNoise(noise));
    }
}

// The low hum that clipping a chord leaves (its difference tones), taken
// out by a high-pass after the drive. The loop is filtered until it settles
// into its own steady state, so it still repeats without a seam.
void CutLows(RenderedWave& out, double frequency, double rate) {
    if (frequency <= 0) return;
    Biquad f;
    TuneBiquad(f, FilterKind::Highpass, frequency, 0.707, rate);
    const size_t end = out.looped ? out.loopBegin : out.wave.size();
    for (size_t n = 0; n < end; ++n) out.wave[n] = RunBiquad(f, out.wave[n]);
    if (!out.looped) return;
    std::vector<double> loop(out.wave.begin() + out.loopBegin, out.wave.begin() + out.loopEnd);
    for (int pass = 0; pass < 8; ++pass)
        for (size_t n = 0; n < loop.size(); ++n) {
            const double y = RunBiquad(f, loop[n]);
            if (pass == 7) out.wave[out.loopBegin + n] = y;
        }
}

}  // namespace

void RenderTone(Parameters& p, RenderedWave& out) {
    const std::string wave = ReadWord(p, "wave", {"saw", "square", "pulse", "triangle", "sine"});
    const double width = ReadNumber(p, "width", 0.5, 0.02, 0.98);
    const int voices = static_cast<int>(ReadNumber(p, "voices", 1, 1, 7));
    const double detune = ReadNumber(p, "detune", 0, 0, 50);
    const double cutoff = ReadNumber(p, "cutoff", 20000, 20, 20000);
    const double cutoffEnd = ReadNumber(p, "cutoff_end", cutoff, 20, 20000);
    const double sweep = ReadNumber(p, "sweep", 0, 0, 8);
    const double q = ReadNumber(p, "resonance", 0.707, 0.3, 12);
    const double bandwidth = ReadNumber(p, "bandwidth", 10000, 100, 22000);
    const double highpass = ReadNumber(p, "highpass", 0, 0, 20000);  // at the base note
    const double attack = ReadNumber(p, "attack", 0.005, 0, 8);
    const double decay = ReadNumber(p, "decay", 0.2, 0, 8);
    const double sustain = ReadNumber(p, "sustain", 1, 0, 1);
    const bool loop = ReadNumber(p, "loop", 1, 0, 1) != 0;
    const double length = ReadNumber(p, "length", 0.5, 0.01, 8);
    const double vibrato = ReadNumber(p, "vibrato", 0, 0, 200);
    const double vibratoRate = ReadNumber(p, "vibrato_rate", 5.5, 0.5, 20);
    const double vibratoDelay = ReadNumber(p, "vibrato_delay", 0, 0, 4);
    const double drive = ReadNumber(p, "drive", 0, 0, 10);
    const double fifth = ReadNumber(p, "fifth", 0, 0, 2);
    const double sub = ReadNumber(p, "sub", 0, 0, 4);  // a sine an octave below, for a bass's weight
    const double lowcut = ReadNumber(p, "lowcut", 0, 0, 2000);  // after the drive, at the base note
    const double breath = ReadNumber(p, "breath", 0, 0, 2);
    const double breathDecay = ReadNumber(p, "breath_decay", 0.04, 0.002, 2);
    const double breathCenter = ReadNumber(p, "breath_center", 2500, 100, 15000);
    Noise noise;
    SeedNoise(noise, static_cast<uint32_t>(ReadNumber(p, "seed", 1, 0, 1e9)));
    const Pitch pitch = ReadPitch(p, out);
    if (!p.error.empty()) return;

    // Voices sit at uneven whole-number offsets of 1/K of the base frequency,
    // the outermost `detune` cents away, so the loop holds whole cycles of
    // every voice while their beating stays irregular within it.
    const std::vector<int>& offsets = kVoiceOffsets[voices - 1];
    int cycles = 1;  // K: cycles of the base note in one loop
    if (voices > 1 && detune > 0)
        cycles = std::max(1, static_cast<int>(std::lround(kCentsPerStep * kOuterOffset / detune)));
    else if (vibrato > 0)
        cycles = std::max(1, static_cast<int>(std::lround(pitch.rate / pitch.period / vibratoRate)));
    // A fifth above runs 3/2 as fast and the sub at half the speed: two base
    // loops hold whole cycles of either.
    const size_t loopFrames = static_cast<size_t>(pitch.period) * cycles * (fifth > 0 || sub > 0 ? 2 : 1);
    const double vibratoCycles = std::max(1.0, std::round(vibratoRate * loopFrames / pitch.rate));
    const double vibratoDepth = std::exp2(vibrato / 1200) - 1;

    const double settle = std::max({attack + decay, sweep, vibrato > 0 ? 2 * vibratoDelay : 0.0});
    const size_t loopBegin = static_cast<size_t>(std::ceil(settle * pitch.rate));
    const size_t frames = loop ? loopBegin + loopFrames : static_cast<size_t>(length * pitch.rate);
    out.wave.assign(frames, 0.0);
    out.looped = loop;
    out.loopBegin = loop ? loopBegin : 0;
    out.loopEnd = loop ? frames : 0;

    const double topFrequency = std::min(bandwidth, 0.45 * pitch.rate);
    const int maxHarmonic = std::max(1, static_cast<int>(topFrequency / (pitch.frequency * 1.02)));
    const std::vector<double> amplitude = HarmonicAmplitudes(wave, width, maxHarmonic);
    std::vector<double> gain(maxHarmonic + 1, 0.0);
    // Every voice, and with `fifth` the same voices a fifth higher: the
    // power chord of an overdriven guitar.
    for (int v = 0; v < voices * (fifth > 0 ? 2 : 1); ++v) {
        const bool upper = v >= voices;
        const int offset = detune > 0 ? offsets[v % voices] : 0;
        const double ratio = static_cast<double>(cycles + offset) / cycles * (upper ? 1.5 : 1);
        const double level = upper ? fifth : 1;
        const int harmonics = std::max(1, static_cast<int>(topFrequency / (pitch.frequency * ratio * (1 + vibratoDepth))));
        const double increment = ratio / pitch.period;
        double phase = voices > 1 ? (NextNoise(noise) + 1) / 2 : 0;  // free-running oscillators
        for (size_t n = 0; n < frames; ++n) {
            const double t = n / pitch.rate;
            if (n % 32 == 0) {
                const double u = sweep > 0 ? t / sweep : 1;
                const double c = cutoffEnd * std::pow(cutoff / cutoffEnd, Fall(u));
                for (int k = 1; k <= std::min(harmonics, maxHarmonic); ++k)
                    gain[k] = amplitude[k] * LowpassGain(k * pitch.frequency * ratio, c, q) *
                              HighpassGain(k * pitch.frequency * ratio, highpass);
            }
            const double theta = kTwoPi * phase;
            const double s1 = std::sin(theta), twoCos = 2 * std::cos(theta);
            double previous = 0, current = s1, sum = 0;
            for (int k = 1; k <= std::min(harmonics, maxHarmonic); ++k) {
                sum += gain[k] * current;
                const double next = twoCos * current - previous;
                previous = current, current = next;
            }
            out.wave[n] += level * sum * Envelope(t, attack, decay, sustain);

            double depth = 0;
            if (vibrato > 0 && t >= vibratoDelay)
                depth = vibratoDelay > 0 ? vibratoDepth * std::min(1.0, (t - vibratoDelay) / vibratoDelay) : vibratoDepth;
            const double wobble = std::sin(kTwoPi * vibratoCycles * static_cast<double>(n % loopFrames) / loopFrames);
            phase += increment * (1 + depth * wobble);
            if (phase >= 1) phase -= std::floor(phase);
        }
    }
    // The sub takes the note's envelope but neither filter nor vibrato: a
    // plain sine under the note, so the low end stays round.
    for (size_t n = 0; n < frames && sub > 0; ++n) {
        const double t = n / pitch.rate;
        const double phase = static_cast<double>(n % (2 * pitch.period)) / (2 * pitch.period);
        out.wave[n] += sub * Envelope(t, attack, decay, sustain) * std::sin(kTwoPi * phase);
    }
    AddBreath(out.wave, breath, breathDecay, breathCenter, pitch.rate, loop ? loopBegin : frames, noise);
    DriveWave(out.wave, drive);
    CutLows(out, lowcut, pitch.rate);
    if (!loop) FadeTail(out.wave, static_cast<size_t>(0.005 * pitch.rate));
}

// Two-operator FM: a carrier at the note, a modulator at `ratio` times it
// whose index decays, plus a short high partial ("tine") for the strike.
void RenderFm(Parameters& p, RenderedWave& out) {
    const double ratio = ReadNumber(p, "ratio", 1, 0.25, 16);
    const double index = ReadNumber(p, "index", 2, 0, 20);
    const double indexEnd = ReadNumber(p, "index_end", 0.3, 0, 20);
    const double indexDecay = ReadNumber(p, "index_decay", 0.5, 0.005, 8);
    const double tine = ReadNumber(p, "tine", 0.3, 0, 2);
    const double tineRatio = ReadNumber(p, "tine_ratio", 14, 1, 32);
    const double tineDecay = ReadNumber(p, "tine_decay", 0.04, 0.002, 2);
    const double attack = ReadNumber(p, "attack", 0.002, 0, 2);
    const double decay = ReadNumber(p, "decay", 1, 0.01, 8);
    const double length = ReadNumber(p, "length", 1.6, 0.01, 8);
    const double drive = ReadNumber(p, "drive", 0, 0, 10);
    const Pitch pitch = ReadPitch(p, out);
    if (!p.error.empty()) return;

    const size_t frames = static_cast<size_t>(length * pitch.rate);
    out.wave.assign(frames, 0.0);
    for (size_t n = 0; n < frames; ++n) {
        const double t = n / pitch.rate;
        const double phase = static_cast<double>(n % pitch.period) / pitch.period;
        const double modulatorPhase = std::fmod(n * ratio / pitch.period, 1.0);
        const double i = indexEnd + (index - indexEnd) * std::exp(-t / indexDecay);
        const double carrier = std::sin(kTwoPi * phase + i * std::sin(kTwoPi * modulatorPhase));
        const double strike = tine * std::exp(-t / tineDecay) *
                              std::sin(kTwoPi * std::fmod(n * tineRatio / pitch.period, 1.0));
        out.wave[n] = (carrier + strike) * Attack(t, attack) * std::exp(-t / decay);
    }
    DriveWave(out.wave, drive);
    FadeTail(out.wave, static_cast<size_t>(0.01 * pitch.rate));
}

}  // namespace music
