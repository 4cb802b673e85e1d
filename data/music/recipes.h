// What the recipes share: parameter lookup, the rendered wave, noise and
// filters. Used by synth.cpp, drums.cpp and tones.cpp only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "data/music/synth.h"

namespace music {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The instrument's own parameters, then the recipe's preset values. A value
// that cannot be read leaves its message in `error`; the first one counts.
struct Parameters {
    const std::vector<RecipeParameter>* given = nullptr;
    std::vector<RecipeParameter> preset;
    std::vector<bool> used;
    std::string error;
};

double ReadNumber(Parameters& p, const std::string& key, double fallback, double low, double high);
int ReadNote(Parameters& p, const std::string& key, const std::string& fallback);
std::string ReadWord(Parameters& p, const std::string& key, const std::vector<std::string>& allowed);

// A sample before quantizing: any scale, normalized afterwards.
struct RenderedWave {
    std::vector<double> wave;
    uint32_t c2spd = 44100;  // the rate that C-4 plays it at
    bool looped = false;
    size_t loopBegin = 0, loopEnd = 0;
};

// Unpitched sounds, played at C-4.
void RenderKick(Parameters& p, RenderedWave& out);
void RenderSnare(Parameters& p, RenderedWave& out);
void RenderHat(Parameters& p, RenderedWave& out);
void RenderClap(Parameters& p, RenderedWave& out);
void RenderRiser(Parameters& p, RenderedWave& out);

// Pitched sounds, tuned so that every note plays in tune.
void RenderTone(Parameters& p, RenderedWave& out);
void RenderFm(Parameters& p, RenderedWave& out);

// White noise in -1..1 from a fixed seed.
struct Noise {
    uint32_t state = 0x9E3779B9u;
};
void SeedNoise(Noise& noise, uint32_t seed);
double NextNoise(Noise& noise);

// Second-order filter sections of the audio-EQ cookbook.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
enum class FilterKind { Lowpass, Highpass, Bandpass };
void TuneBiquad(Biquad& f, FilterKind kind, double frequency, double q, double rate);
double RunBiquad(Biquad& f, double x);

// Soft clipping: tanh shaped so that 1 stays 1; drive 0 leaves x as it is.
double Saturate(double x, double drive);

// Scales the wave to a peak of 1 and drives it into the soft clip: the grit
// of an overdriven sampler input. Pointwise, so loops stay seamless.
void DriveWave(std::vector<double>& wave, double drive);

// Linear fade to zero over the last `frames` frames, so a one-shot ends silent.
void FadeTail(std::vector<double>& wave, size_t frames);

}  // namespace music
