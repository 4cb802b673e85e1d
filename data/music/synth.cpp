// The recipe table, parameter lookup and the final step every instrument
// shares: normalize the peak, quantize to 8 or 16 bits, fill the sample.
#include "data/music/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "data/music/notes.h"
#include "data/music/recipes.h"

namespace music {

namespace {

// Turns a recipe name and its key=value pairs into a finished sample. The table gives the render
// function and preset; the function asks for its settings through the Read functions, which try
// the instrument, then the preset, then a fallback, and mark what the instrument supplied. Errors
// collect in Parameters while rendering goes on with fallback values, and are tested afterwards,
// when pairs still unmarked are reported as unknown. The noise, filter and shaping helpers work
// only on the state or wave passed to them.
struct RecipeEntry {
    const char* name;
    void (*render)(Parameters&, RenderedWave&);
    const char* preset;  // key=value pairs, overridden by the instrument's own
};

// The tonal presets share one engine; their values make the family sound.
const RecipeEntry kRecipes[] = {
    {"kick", RenderKick, ""},
    {"tom", RenderKick, "start=260 end=110 sweep=0.05 decay=0.2 click=0.15 drive=1.2 length=0.35"},
    {"snare", RenderSnare, ""},
    {"hat", RenderHat, ""},
    {"clap", RenderClap, ""},
    {"riser", RenderRiser, ""},
    {"bass", RenderTone,
     "base=C-2 wave=saw cutoff=1800 cutoff_end=420 sweep=0.2 resonance=2 attack=0.003 decay=0.35 "
     "sustain=0.55 bandwidth=7000"},
    {"pad", RenderTone,
     "base=C-4 wave=saw voices=5 detune=12 cutoff=700 cutoff_end=2600 sweep=0.8 attack=0.6 decay=0 "
     "sustain=1 bandwidth=9000"},
    {"lead", RenderTone,
     "base=C-5 wave=saw voices=2 detune=8 cutoff=5500 resonance=1.2 attack=0.006 decay=0.35 sustain=0.7 "
     "vibrato=16 vibrato_rate=5.5 vibrato_delay=0.22"},
    {"pluck", RenderTone,
     "base=C-5 wave=saw cutoff=6000 cutoff_end=700 sweep=0.2 attack=0.002 decay=0.3 sustain=0 loop=0 "
     "length=0.35"},
    {"chip", RenderTone, "base=C-5 wave=pulse width=0.25 attack=0.002 decay=0 sustain=1 bandwidth=12000"},
    {"epiano", RenderFm, "ratio=1 index=2.2 index_end=0.3 index_decay=0.6 tine=0.3 decay=1 length=1.6"},
    {"bell", RenderFm, "ratio=3.5 index=3 index_end=0.5 index_decay=0.8 tine=0 decay=0.9 length=2"},
};

// Splits at white space and at the first equals sign, so a preset value cannot contain a space.
std::vector<RecipeParameter> SplitPreset(const char* preset) {
    std::vector<RecipeParameter> pairs;
    std::istringstream words(preset);
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        pairs.push_back({word.substr(0, equals), word.substr(equals + 1)});
    }
    return pairs;
}

// The instrument's value for the key, else the preset's; null when neither.
const std::string* FindValue(Parameters& p, const std::string& key) {
    for (size_t i = 0; i < p.given->size(); ++i) {
        if ((*p.given)[i].key == key) {
            // SynthesizeInstrument rejects pairs that were never marked, so a recipe has to look
            // up each key it accepts, even when the value has no effect.
            p.used[i] = true;
            return &(*p.given)[i].value;
        }
    }
    for (const RecipeParameter& pair : p.preset)
        if (pair.key == key) return &pair.value;
    return nullptr;
}

// Later messages are ignored, so the first problem is the one reported.
void Fail(Parameters& p, const std::string& message) {
    if (p.error.empty()) p.error = message;
}

}  // namespace

// The limits are inclusive and apply to preset values too, but the fallback is returned unchecked.
double ReadNumber(Parameters& p, const std::string& key, double fallback, double low, double high) {
    const std::string* text = FindValue(p, key);
    if (!text) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // Text left after the number, as in 12x, is an error. strtod also accepts inf and nan, and a
    // nan would slip through the range comparisons below.
    if (text->empty() || *end != '\0' || !std::isfinite(value)) {
        Fail(p, "parameter " + key + "=" + *text + " is not a number");
        return fallback;
    }
    if (value < low || value > high) {
        std::ostringstream range;
        range << "parameter " << key << "=" << *text << " outside " << low << ".." << high;
        Fail(p, range.str());
        return fallback;
    }
    return value;
}

int ReadNote(Parameters& p, const std::string& key, const std::string& fallback) {
    const std::string* text = FindValue(p, key);
    int semitones = kMiddleC;
    if (!ParseNoteName(text ? *text : fallback, semitones))
        Fail(p, "parameter " + key + "=" + (text ? *text : fallback) + " is not a note such as C-4 or F#2");
    return semitones;
}

// The first allowed word is the default and also the result after an error, so the list must not
// be empty.
std::string ReadWord(Parameters& p, const std::string& key, const std::vector<std::string>& allowed) {
    const std::string* text = FindValue(p, key);
    if (!text) return allowed.front();
    for (const std::string& word : allowed)
        if (*text == word) return word;
    std::string list;
    for (const std::string& word : allowed) list += (list.empty() ? "" : ", ") + word;
    Fail(p, "parameter " + key + "=" + *text + " is not one of " + list);
    return allowed.front();
}

// The product wraps at 32 bits and spreads neighbouring seeds apart. The same seed gives the same
// noise again.
void SeedNoise(Noise& noise, uint32_t seed) { noise.state = seed * 2654435761u + 0x6D2B79F5u; }

double NextNoise(Noise& noise) {
    // xorshift32: fixed, fast, and the same on every platform.
    uint32_t x = noise.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise.state = x;
    // Maps the 32-bit state to the range from -1 to just below 1; a state of 2147483648 gives 0.
    return static_cast<double>(x) / 2147483648.0 - 1.0;
}

// Sets the coefficients but leaves the filter's history alone, so a sweep can retune it between
// samples. The q must not be 0.
void TuneBiquad(Biquad& f, FilterKind kind, double frequency, double q, double rate) {
    // Holds the frequency just under half the rate, at 21609 for a rate of 44100, so that w stays
    // below pi.
    const double w = kTwoPi * std::fmin(frequency, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2 * q), cosw = std::cos(w);
    const double a0 = 1 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
    case FilterKind::Lowpass: b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = b0; break;
    case FilterKind::Highpass: b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = b0; break;
    case FilterKind::Bandpass: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    // Dividing by a0 here saves RunBiquad the division on each sample.
    f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0;
    f.a1 = -2 * cosw / a0, f.a2 = (1 - alpha) / a0;
}

double RunBiquad(Biquad& f, double x) {
    const double y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    // The older values must move before the newer ones overwrite them, or both history slots would
    // hold the same sample.
    f.x2 = f.x1, f.x1 = x, f.y2 = f.y1, f.y1 = y;
    return y;
}

double Saturate(double x, double drive) { return drive > 0 ? std::tanh(drive * x) / std::tanh(drive) : x; }

// Scales the peak to 1 before shaping, so the drive acts alike on loud and quiet waves. Silence,
// or a drive of 0 or less, leaves the wave unchanged.
void DriveWave(std::vector<double>& wave, double drive) {
    if (drive <= 0) return;
    double peak = 0;
    for (double x : wave) peak = std::fmax(peak, std::fabs(x));
    if (peak <= 0) return;
    for (double& x : wave) x = Saturate(x / peak, drive);
}

void FadeTail(std::vector<double>& wave, size_t frames) {
    frames = std::min(frames, wave.size());
    // Counts back from the end: with 4 frames the last is multiplied by 0 and those before it by
    // 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < frames; ++i) wave[wave.size() - 1 - i] *= static_cast<double>(i) / frames;
}

std::string RecipeNames() {
    std::string names;
    for (const RecipeEntry& entry : kRecipes) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

bool SynthesizeInstrument(const InstrumentRecipe& instrument, S3mSample& sample, std::string& error) {
    const RecipeEntry* entry = nullptr;
    for (const RecipeEntry& candidate : kRecipes)
        if (instrument.recipe == candidate.name) entry = &candidate;
    if (!entry) {
        error = "unknown recipe '" + instrument.recipe + "' (recipes: " + RecipeNames() + ")";
        return false;
    }
    Parameters p;
    p.given = &instrument.parameters;
    p.preset = SplitPreset(entry->preset);
    p.used.assign(instrument.parameters.size(), false);

    // These settings belong to every recipe. Reading them here marks them as used before the check
    // for unknown keys.
    const double volume = ReadNumber(p, "volume", 64, 0, 64);
    const double gain = ReadNumber(p, "gain", 0.9, 0.01, 1);
    const double bits = ReadNumber(p, "bits", 16, 8, 16);
    if (bits != 8 && bits != 16) Fail(p, "parameter bits must be 8 or 16");
    RenderedWave rendered;
    entry->render(p, rendered);
    // Must come after the render call, which marks the recipe's own keys. An earlier error skips
    // it.
    for (size_t i = 0; i < p.used.size() && p.error.empty(); ++i)
        if (!p.used[i])
            Fail(p, "unknown parameter '" + instrument.parameters[i].key + "' for recipe " + instrument.recipe);
    if (p.error.empty() && rendered.wave.empty()) Fail(p, "the recipe gives no sound");
    if (!p.error.empty()) {
        error = p.error;
        return false;
    }

    double peak = 0;
    for (double x : rendered.wave) peak = std::fmax(peak, std::fabs(x));
    // Brings the loudest point to gain: a peak of 3 with gain 0.9 gives a scale of 0.3. A silent
    // wave gets 0 instead of a division by zero.
    const double scale = peak > 0 ? gain / peak : 0;
    // The caller's sample is replaced only from here on, so a failure leaves it as it was.
    sample = S3mSample{};
    sample.name = instrument.name;
    sample.sixteenBit = bits == 16;
    sample.volume = static_cast<uint8_t>(std::lround(volume));
    sample.c2spd = rendered.c2spd;
    sample.looped = rendered.looped;
    sample.loopBegin = static_cast<uint32_t>(rendered.loopBegin);
    sample.loopEnd = static_cast<uint32_t>(rendered.loopEnd);
    sample.frames.reserve(rendered.wave.size());
    for (double x : rendered.wave) {
        const double y = x * scale;
        // An 8-bit value is rounded to 127 steps and moved to the high byte, the part kept for
        // 8-bit samples: 0.9 gives 114 * 256 = 29184, against 29490 at 16 bits.
        const long q = sample.sixteenBit ? std::lround(y * 32767) : std::lround(y * 127) * 256;
        sample.frames.push_back(static_cast<int16_t>(std::clamp(q, -32768L, 32767L)));
    }
    return true;
}

}  // namespace music
