// The music generator: the S3M writer as libxmp reads and plays it, the
// score reader and its messages, the instruments' tuning, and the two
// modules the build makes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xmp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "data/music/music.h"
#include "data/music/s3m_writer.h"
#include "data/music/score.h"
#include "data/music/synth.h"

using namespace music;

namespace {

constexpr int kRate = 44100;

// libxmp numbers notes from 1 = C-0 of its own scale, an octave below S3M's.
int XmpNote(int octave, int semitone) { return 13 + 12 * octave + semitone; }

struct Player {
    xmp_context context = xmp_create_context();
    ~Player() {
        xmp_end_player(context);
        xmp_release_module(context);
        xmp_free_context(context);
    }
    int Load(std::vector<uint8_t> bytes) {
        return xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size()));
    }
    xmp_module_info Info() {
        xmp_module_info info;
        xmp_get_module_info(context, &info);
        return info;
    }
    // Left channel of `frames` stereo frames from the start of the song.
    std::vector<int16_t> Render(size_t frames) {
        xmp_start_player(context, kRate, 0);
        xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
        std::vector<int16_t> stereo(frames * 2);
        xmp_play_buffer(context, stereo.data(), static_cast<int>(stereo.size() * 2), 0);
        std::vector<int16_t> left(frames);
        for (size_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
        return left;
    }
};

int Peak(const std::vector<int16_t>& wave, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < wave.size(); ++i) peak = std::max(peak, std::abs(int{wave[i]}));
    return peak;
}

S3mSample SquareSample(const std::string& name, size_t frames, bool sixteenBit, bool looped) {
    S3mSample s;
    s.name = name;
    s.sixteenBit = sixteenBit;
    s.looped = looped;
    s.loopBegin = 0;
    s.loopEnd = looped ? static_cast<uint32_t>(frames) : 0;
    s.volume = 50;
    s.c2spd = 8363;
    for (size_t i = 0; i < frames; ++i) s.frames.push_back((i / 16) % 2 ? 12000 : -12000);
    return s;
}

S3mEvent Note(int octave, int semitone, int instrument, int volume = kNoVolume) {
    S3mEvent e;
    e.note = static_cast<uint8_t>(octave << 4 | semitone);
    e.instrument = static_cast<uint8_t>(instrument);
    e.volume = static_cast<uint8_t>(volume);
    return e;
}

// Three channels, speed 3 at tempo 150: a row lasts 50 ms. Pattern 0 plays
// one C-4 on channel 1 at row 16 and cuts it at row 24.
S3mSong SmallSong() {
    S3mSong song;
    song.name = "small";
    song.speed = 3;
    song.tempo = 150;
    song.channels = 3;
    song.pans = {3, 12, 7};
    song.orders = {0, 1, 0};
    song.samples = {SquareSample("square", 512, true, true), SquareSample("blip", 300, false, false)};
    song.patterns.resize(2);
    for (S3mPattern& p : song.patterns) p.events.resize(kRowsPerPattern * song.channels);
    song.patterns[0].events[16 * 3 + 0] = Note(4, 0, 1);
    song.patterns[0].events[24 * 3 + 0].note = kNoteCut;
    song.patterns[1].events[5 * 3 + 2] = Note(2, 9, 2, 33);
    song.patterns[1].events[6 * 3 + 1].volume = 0;
    return song;
}

std::vector<uint8_t> Bytes(const S3mSong& song) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteS3m(song, bytes, error)) << error;
    return bytes;
}

const xmp_event& EventAt(const xmp_module& mod, int pattern, int channel, int row) {
    return mod.xxt[mod.xxp[pattern]->index[channel]]->event[row];
}

TEST(S3mWriter, LibxmpReadsTheSongAsWritten) {
    const S3mSong song = SmallSong();
    const std::vector<uint8_t> bytes = Bytes(song);
    ASSERT_EQ(bytes.size() % 16, 0u);
    Player player;
    ASSERT_EQ(player.Load(bytes), 0);
    const xmp_module_info info = player.Info();
    const xmp_module& mod = *info.mod;
    EXPECT_STREQ(mod.name, "small");
    EXPECT_EQ(mod.chn, 3);
    EXPECT_EQ(mod.pat, 2);
    EXPECT_EQ(mod.xxo[0], 0);
    EXPECT_EQ(mod.xxo[1], 1);
    EXPECT_EQ(mod.xxo[2], 0);
    EXPECT_EQ(mod.spd, 3);
    EXPECT_EQ(mod.bpm, 150);
    EXPECT_NEAR(info.seq_data[0].duration, 3 * 64 * 50, 60);

    ASSERT_EQ(mod.ins, 2);
    EXPECT_STREQ(mod.xxi[0].name, "square");
    EXPECT_EQ(mod.xxs[0].len, 512);
    EXPECT_EQ(mod.xxs[0].lpe, 512);
    EXPECT_TRUE(mod.xxs[0].flg & XMP_SAMPLE_16BIT);
    EXPECT_TRUE(mod.xxs[0].flg & XMP_SAMPLE_LOOP);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(mod.xxs[0].data)[20], 12000);
    EXPECT_EQ(mod.xxs[1].len, 300);
    EXPECT_FALSE(mod.xxs[1].flg & (XMP_SAMPLE_16BIT | XMP_SAMPLE_LOOP));
    EXPECT_EQ(mod.xxs[1].data[0], static_cast<unsigned char>(-12000 >> 8));
    EXPECT_EQ(mod.xxi[0].sub[0].vol, 50);

    EXPECT_EQ(EventAt(mod, 0, 0, 16).note, XmpNote(4, 0));
    EXPECT_EQ(EventAt(mod, 0, 0, 16).ins, 1);
    EXPECT_EQ(EventAt(mod, 0, 0, 24).note, XMP_KEY_OFF);
    EXPECT_EQ(EventAt(mod, 0, 0, 15).note, 0);
    EXPECT_EQ(EventAt(mod, 1, 2, 5).note, XmpNote(2, 9));
    EXPECT_EQ(EventAt(mod, 1, 2, 5).ins, 2);
    EXPECT_EQ(EventAt(mod, 1, 2, 5).vol, 33 + 1);  // libxmp keeps 0 for "no volume"
    EXPECT_EQ(EventAt(mod, 1, 1, 6).vol, 0 + 1);
}

TEST(S3mWriter, AWrittenNoteSoundsOnItsRowsOnly) {
    Player player;
    ASSERT_EQ(player.Load(Bytes(SmallSong())), 0);
    const size_t row = kRate / 20;
    const std::vector<int16_t> wave = player.Render(40 * row);
    EXPECT_EQ(Peak(wave, 0, 16 * row - 100), 0);
    EXPECT_GT(Peak(wave, 17 * row, 23 * row), 2000);
    EXPECT_EQ(Peak(wave, 25 * row, 40 * row), 0);
}

TEST(S3mWriter, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        void (*spoil)(S3mSong&);
        const char* message;
    };
    const Case cases[] = {
        {"no channels", [](S3mSong& s) { s.channels = 0; }, "channel count"},
        {"too many channels", [](S3mSong& s) { s.channels = 17; }, "channel count"},
        {"only markers", [](S3mSong& s) { s.orders = {kOrderSkip, kOrderEnd}; }, "no pattern in the orders"},
        {"missing pattern", [](S3mSong& s) { s.orders = {0, 7}; }, "order names pattern 7"},
        {"undefined instrument", [](S3mSong& s) { s.patterns[0].events[0].instrument = 3; }, "instrument 3"},
        {"loud event", [](S3mSong& s) { s.patterns[0].events[0].volume = 65; }, "volume 65"},
        {"loop past the end", [](S3mSong& s) { s.samples[0].loopEnd = 513; }, "loop outside"},
        {"samples past 1 MiB",
         [](S3mSong& s) { s.samples.assign(3, SquareSample("big", 300000, true, false)); },
         "beyond the first MiB"},
    };
    for (const Case& c : cases) {
        S3mSong song = SmallSong();
        c.spoil(song);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(WriteS3m(song, bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

const char kScore[] = R"(title "test song"   # a comment
speed 5
tempo 140
channels 2
pan 2 13
instrument one chip volume=40
track beat 4
  0 C-4 one
track line 16
  0-12/4 C-4 one v20
  2 --- J37
  6 D-4
  15 ^^^
track fx 64
  63 --- B00
pattern p
  1 beat
  1 fx
  2 line+12>1%50
order p p
)";

S3mEvent CellOf(const Score& score, int row, int channel) { return score.patterns[0].events[row * score.channels + channel - 1]; }

TEST(ScoreReader, ExpandsTracksIntoPatterns) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(kScore, "t.txt", score, error)) << error;
    EXPECT_EQ(score.title, "test song");
    EXPECT_EQ(score.speed, 5);
    EXPECT_EQ(score.tempo, 140);
    EXPECT_EQ(score.pans, (std::vector<uint8_t>{2, 13}));
    EXPECT_EQ(score.orders, (std::vector<uint8_t>{0, 0}));
    ASSERT_EQ(score.instruments.size(), 1u);
    EXPECT_EQ(score.instruments[0].recipe, "chip");

    // A short track repeats; another line for the channel lays over it.
    for (int row = 0; row < 64; row += 4) EXPECT_EQ(CellOf(score, row, 1).note, 0x40) << row;
    EXPECT_EQ(CellOf(score, 63, 1).command, 'B' - 0x40);
    EXPECT_EQ(CellOf(score, 1, 1).note, kNoNote);

    // +12, one row later, volumes halved; a bare note takes its instrument's 40.
    EXPECT_EQ(CellOf(score, 1, 2).note, 0x50);
    EXPECT_EQ(CellOf(score, 1, 2).volume, 10);
    EXPECT_EQ(CellOf(score, 3, 2).command, 'J' - 0x40);
    EXPECT_EQ(CellOf(score, 3, 2).parameter, 0x37);
    EXPECT_EQ(CellOf(score, 7, 2).note, 0x52);
    EXPECT_EQ(CellOf(score, 7, 2).volume, 20);
    EXPECT_EQ(CellOf(score, 16, 2).note, kNoteCut);
    EXPECT_EQ(CellOf(score, 49, 2).note, 0x50);
    EXPECT_EQ(CellOf(score, 0, 2).note, kNoNote);  // the last cut falls past row 63
}

// @NAME plays a track's notes on another instrument, and %N then scales
// from that instrument's volume; cuts and bare effects stay as they are.
TEST(ScoreReader, PlaysATrackOnAnotherInstrument) {
    const char text[] = "channels 1\ninstrument one chip volume=40\ninstrument two lead volume=60\n"
                        "track t 4\n  0 C-4 one\n  1 ^^^\n  2 --- J37\n"
                        "pattern p\n  1 t@two%50\norder p\n";
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(text, "t.txt", score, error)) << error;
    EXPECT_EQ(CellOf(score, 0, 1).instrument, 2);
    EXPECT_EQ(CellOf(score, 0, 1).volume, 30);
    EXPECT_EQ(CellOf(score, 1, 1).note, kNoteCut);
    EXPECT_EQ(CellOf(score, 1, 1).instrument, 0);
    EXPECT_EQ(CellOf(score, 2, 1).command, 'J' - 0x40);
}

TEST(ScoreReader, NamesTheFileAndLineOfAnError) {
    const std::string head = "channels 1\ninstrument one chip\ntrack t 16\n";
    struct Case {
        std::string lines;
        std::string message;
    };
    const Case cases[] = {
        {"  0 H-4 one", "s.txt:4: 'H-4' is not a note"},
        {"  0 C-4 two", "s.txt:4: unknown instrument 'two'"},
        {"  0 C-4 one v65", "s.txt:4: volume v65 above v64"},
        {"  0 C-4 one X1", "s.txt:4: cannot read 'X1'"},
        {"  16 C-4 one", "s.txt:4: '16' is not a row"},
        {"  0-3 C-4 one\n  2 D-4", "s.txt:5: row 2 of track t gets a second note"},
        {"pattern p\n  1 u", "s.txt:5: unknown track 'u'"},
        {"pattern p\n  2 t", "s.txt:5: '2' is not a channel 1..1"},
        {"pattern p\n  1 t*2", "s.txt:5: cannot read '*2'"},
        {"pattern p\n  1 t@two", "s.txt:5: unknown instrument 'two' after @"},
        {"  0 C-7 one\npattern p\n  1 t+12", "s.txt:6: transposing track t leaves octaves 0..7"},
        {"track t 4", "s.txt:4: 't' is already a track or instrument"},
        {"title \"open", "s.txt:4: text without its closing quote"},
        {"frobnicate 3", "s.txt:4: unknown word 'frobnicate'"},
        {"pattern p\n  1 t\norder p\norder q", "s.txt:7: the order names 'q', which is no pattern"},
    };
    for (const Case& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ParseScore(head + c.lines + "\n", "s.txt", score, error)) << c.lines;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.lines << "\n  gave: " << error;
    }
}

TEST(Synth, ReportsTheParameterAtFault) {
    struct Case {
        InstrumentRecipe recipe;
        std::string message;
    };
    const Case cases[] = {
        {{"x", "organ", {}}, "unknown recipe 'organ'"},
        {{"x", "pad", {{"cutof", "900"}}}, "unknown parameter 'cutof' for recipe pad"},
        {{"x", "kick", {{"decay", "-1"}}}, "parameter decay=-1 outside"},
        {{"x", "lead", {{"base", "H-2"}}}, "parameter base=H-2 is not a note"},
        {{"x", "bass", {{"wave", "noise"}}}, "parameter wave=noise is not one of saw, square"},
    };
    for (const Case& c : cases) {
        S3mSample sample;
        std::string error;
        EXPECT_FALSE(SynthesizeInstrument(c.recipe, sample, error)) << c.message;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// Frequency of a steady tone by its rising zero crossings.
double MeasureFrequency(const std::vector<int16_t>& wave, size_t from, size_t to) {
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (wave[i - 1] < 0 && wave[i] >= 0) {
            if (!crossings) first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0;
}

TEST(Synth, EveryRecipePlaysInTune) {
    struct Case {
        InstrumentRecipe recipe;
        int octave, semitone;
        double hertz;
    };
    const Case cases[] = {
        {{"lead", "lead", {{"wave", "sine"}, {"voices", "1"}, {"vibrato", "0"}}}, 4, 9, 440.0},
        {{"cheap", "lead", {{"wave", "saw"}, {"voices", "1"}, {"vibrato", "0"}, {"rate", "11025"}}}, 4, 9, 440.0},
        {{"cheap pad", "pad", {{"wave", "sine"}, {"voices", "1"}, {"rate", "8000"}}}, 3, 0, 130.81},
        {{"bass", "bass", {{"wave", "sine"}, {"cutoff", "20000"}, {"cutoff_end", "20000"}}}, 1, 9, 55.0},
        {{"pad", "pad", {{"wave", "sine"}, {"voices", "1"}}}, 3, 0, 130.81},
        {{"piano", "epiano", {{"index", "0"}, {"index_end", "0"}, {"tine", "0"}, {"length", "3"}}}, 5, 9, 880.0},
    };
    for (const Case& c : cases) {
        S3mSong song;
        song.speed = 6;
        song.tempo = 125;
        song.channels = 1;
        song.pans = {7};
        song.orders = {0};
        S3mSample sample;
        std::string error;
        ASSERT_TRUE(SynthesizeInstrument(c.recipe, sample, error)) << error;
        song.samples = {sample};
        song.patterns.resize(1);
        song.patterns[0].events.resize(kRowsPerPattern);
        song.patterns[0].events[0] = Note(c.octave, c.semitone, 1);
        Player player;
        ASSERT_EQ(player.Load(Bytes(song)), 0);
        const std::vector<int16_t> wave = player.Render(kRate);
        EXPECT_NEAR(MeasureFrequency(wave, kRate * 3 / 10, kRate * 9 / 10), c.hertz, c.hertz * 0.003) << c.recipe.name;
    }
}

// The noise at a note's start dies before the loop: the loop is the clean
// tone, only scaled, so a held note never hisses.
TEST(Synth, BreathStaysOutOfTheLoop) {
    const std::vector<RecipeParameter> tone = {{"wave", "sine"}, {"voices", "1"}, {"vibrato", "0"}, {"decay", "0.1"}};
    std::vector<RecipeParameter> breathy = tone;
    breathy.push_back({"breath", "1.5"});
    breathy.push_back({"breath_decay", "0.5"});
    S3mSample clean, noisy;
    std::string error;
    ASSERT_TRUE(SynthesizeInstrument({"clean", "lead", tone}, clean, error)) << error;
    ASSERT_TRUE(SynthesizeInstrument({"noisy", "lead", breathy}, noisy, error)) << error;
    ASSERT_TRUE(noisy.looped);
    ASSERT_EQ(noisy.loopBegin, clean.loopBegin);
    ASSERT_EQ(noisy.loopEnd, clean.loopEnd);
    ASSERT_GT(noisy.loopBegin, 100u);

    int cleanPeak = 0, noisyPeak = 0, startDifference = 0;
    for (uint32_t i = noisy.loopBegin; i < noisy.loopEnd; ++i) {
        cleanPeak = std::max(cleanPeak, std::abs(int{clean.frames[i]}));
        noisyPeak = std::max(noisyPeak, std::abs(int{noisy.frames[i]}));
    }
    const double scale = double(noisyPeak) / cleanPeak;
    for (uint32_t i = noisy.loopBegin; i < noisy.loopEnd; ++i)
        ASSERT_NEAR(noisy.frames[i], scale * clean.frames[i], 3.0) << i;
    for (uint32_t i = 0; i < 100; ++i)
        startDifference = std::max(startDifference, int(std::lround(std::fabs(noisy.frames[i] - scale * clean.frames[i]))));
    EXPECT_GT(startDifference, 1000);
}

// Component k of a sample's loop (k cycles in one loop) against component
// `reference`, in dB.
double LoopLevel(const S3mSample& s, int k, int reference) {
    const uint32_t n = s.loopEnd - s.loopBegin;
    auto magnitude = [&](int h) {
        double re = 0, im = 0;
        for (uint32_t i = 0; i < n; ++i) {
            re += s.frames[s.loopBegin + i] * std::cos(2 * std::numbers::pi * h * i / n);
            im += s.frames[s.loopBegin + i] * std::sin(2 * std::numbers::pi * h * i / n);
        }
        return std::hypot(re, im);
    };
    return 20 * std::log10(magnitude(k) / magnitude(reference));
}

// The step from a loop's last frame back to its first is no larger than
// the largest step inside it.
bool LoopClosesWithoutAStep(const S3mSample& s) {
    int largestStep = 0;
    for (uint32_t i = s.loopBegin + 1; i < s.loopEnd; ++i)
        largestStep = std::max(largestStep, std::abs(s.frames[i] - s.frames[i - 1]));
    return std::abs(s.frames[s.loopBegin] - s.frames[s.loopEnd - 1]) <= largestStep * 1.1;
}

// A high-passed tone loses its fundamental and keeps its upper harmonics.
TEST(Synth, HighpassThinsTheBottomOfATone) {
    const std::vector<RecipeParameter> saw = {{"wave", "saw"}, {"voices", "1"}, {"vibrato", "0"}, {"decay", "0"}};
    std::vector<RecipeParameter> thin = saw;
    thin.push_back({"highpass", "2000"});
    // The loop is one cycle long: harmonic k is component k.
    S3mSample full, highpassed;
    std::string error;
    ASSERT_TRUE(SynthesizeInstrument({"full", "lead", saw}, full, error)) << error;
    ASSERT_TRUE(SynthesizeInstrument({"thin", "lead", thin}, highpassed, error)) << error;
    ASSERT_TRUE(highpassed.looped);
    EXPECT_LT(LoopLevel(highpassed, 1, 10), LoopLevel(full, 1, 10) - 15);
    EXPECT_NEAR(LoopLevel(highpassed, 8, 10), LoopLevel(full, 8, 10), 1.0);
}

// A driven power chord: the fifth sounds beside the root, clipping the two
// leaves a hum an octave below the root, and the low cut after the drive
// takes the hum out while the loop still closes without a step.
TEST(Synth, PowerChordKeepsItsFifthAndLosesItsHum) {
    const std::vector<RecipeParameter> chord = {{"wave", "sine"}, {"voices", "1"}, {"vibrato", "0"},
                                                {"decay", "0"},    {"fifth", "1"},  {"drive", "4"}};
    std::vector<RecipeParameter> cut = chord;
    cut.push_back({"lowcut", "523"});  // at the root, C-5
    S3mSample raw, clean;
    std::string error;
    ASSERT_TRUE(SynthesizeInstrument({"raw", "lead", chord}, raw, error)) << error;
    ASSERT_TRUE(SynthesizeInstrument({"clean", "lead", cut}, clean, error)) << error;
    // Two cycles of the root in the loop: the hum is component 1, the root
    // 2, the fifth 3.
    ASSERT_EQ(raw.loopEnd - raw.loopBegin, clean.loopEnd - clean.loopBegin);
    EXPECT_GT(LoopLevel(raw, 3, 2), -3.0);
    EXPECT_GT(LoopLevel(raw, 1, 2), -30.0);
    EXPECT_LT(LoopLevel(clean, 1, 3), LoopLevel(raw, 1, 3) - 8);

    EXPECT_TRUE(LoopClosesWithoutAStep(clean));
}

// A bass's sub sounds an octave below its note, whatever the filters do to
// the note itself, and the loop holds whole cycles of it.
TEST(Synth, SubSoundsAnOctaveBelowTheFilteredNote) {
    const std::vector<RecipeParameter> bass = {{"wave", "saw"}, {"highpass", "400"}, {"sub", "1"}, {"decay", "0"}};
    S3mSample s;
    std::string error;
    ASSERT_TRUE(SynthesizeInstrument({"bass", "bass", bass}, s, error)) << error;
    ASSERT_TRUE(s.looped);
    // Two cycles of the note in the loop: the sub is component 1, the
    // note's fundamental, high-passed away, component 2.
    EXPECT_GT(LoopLevel(s, 1, 2), 15.0);
    EXPECT_GT(LoopLevel(s, 1, 8), 0.0);
    EXPECT_TRUE(LoopClosesWithoutAStep(s));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(Modules, TheGeneratorGivesTheSameBytesEveryRun) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                        ("music_test_runs_" + std::to_string(::getpid()));
    const std::string sources = std::string(TEST_SOURCE_DIR) + "/../data";
    std::filesystem::create_directories(base / "a");
    std::filesystem::create_directories(base / "b");
    ASSERT_TRUE(WriteMusicFiles((base / "a").string(), sources));
    ASSERT_TRUE(WriteMusicFiles((base / "b").string(), sources));
    for (const char* name : {"DEMO.S3M", "THE_END.S3M"}) {
        const std::vector<uint8_t> a = ReadBytes((base / "a" / name).string());
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, ReadBytes((base / "b" / name).string())) << name;
    }
    std::filesystem::remove_all(base);
}

// Mean square level of a stretch of the song.
double Level(const std::vector<int16_t>& wave, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(wave[i]) * wave[i];
    return std::sqrt(sum / (to - from)) / 32768;
}

// The level of the song from one second to another, in dB of full scale.
double LevelDb(const std::vector<int16_t>& wave, double fromSeconds, double toSeconds) {
    return 20 * std::log10(Level(wave, static_cast<size_t>(fromSeconds * kRate), static_cast<size_t>(toSeconds * kRate)));
}

// Plays the song from its start a frame at a time until it ends or loops,
// handing each frame's state to onFrame; onFrame returns false to stop.
// Returns the frames played.
int PlayFrames(Player& player, const std::function<bool(const xmp_frame_info&)>& onFrame) {
    xmp_start_player(player.context, kRate, 0);
    xmp_frame_info frame;
    int frames = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        if (xmp_play_frame(player.context) != 0) break;
        xmp_get_frame_info(player.context, &frame);
        if (frame.loop_count > 0 || !onFrame(frame)) break;
        ++frames;
    }
    return frames;
}

TEST(Modules, BothLoadPlayAndLastAsIntended) {
    // Each song runs past the moment its program stops the music (82.3 s in
    // the demo, 65.5 s in the end part), so no restart is ever heard.
    struct Case {
        const char* file;
        int channels;
        double seconds;
    };
    for (const Case& c : {Case{"DEMO.S3M", 13, 85.5}, Case{"THE_END.S3M", 14, 72.7}}) {
        Player player;
        ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/" + c.file)), 0) << c.file;
        const xmp_module_info info = player.Info();
        EXPECT_STREQ(info.mod->type, "Scream Tracker 3.20 S3M") << c.file;
        EXPECT_EQ(info.mod->chn, c.channels) << c.file;
        EXPECT_NEAR(info.seq_data[0].duration / 1000.0, c.seconds, 2.0) << c.file;

        // The intro starts at once and builds; the song never clips.
        const std::vector<int16_t> wave = player.Render(static_cast<size_t>(c.seconds * kRate));
        const double first = Level(wave, 0, kRate), later = Level(wave, 20 * kRate, 30 * kRate);
        EXPECT_GT(first, 0.01) << c.file;
        EXPECT_LT(first, later * 0.8) << c.file;
        EXPECT_GT(later, 0.06) << c.file;
        EXPECT_LT(Peak(wave, 0, wave.size()), 32000) << c.file;
    }
}


// Level in dB of a stretch of the song through a band of two first-order
// low-passes and two high-passes: a rough band meter, enough to tell the
// kick and bass from the mids.
double BandLevel(const std::vector<int16_t>& wave, double fromSeconds, double toSeconds, double low, double high) {
    const double a = std::exp(-2 * std::numbers::pi * high / kRate), b = std::exp(-2 * std::numbers::pi * low / kRate);
    double lowpass[2] = {0, 0}, highpass[2] = {0, 0}, previous[2] = {0, 0}, sum = 0;
    const size_t from = static_cast<size_t>(fromSeconds * kRate), to = static_cast<size_t>(toSeconds * kRate);
    for (size_t i = from; i < to; ++i) {
        double x = wave[i] / 32768.0;
        for (double& y : lowpass) x = y = (1 - a) * x + a * y;
        for (int s = 0; s < 2; ++s) {
            highpass[s] = b * (highpass[s] + x - previous[s]);
            previous[s] = x;
            x = highpass[s];
        }
        sum += x * x;
    }
    return 10 * std::log10(sum / (to - from));
}

// The demo keeps one tempo, 120 BPM, from its first row to its last: the
// scenes are met with whole bars and a few ticks, never a change of tempo.
TEST(Modules, TheDemoKeepsOneTempo) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/DEMO.S3M")), 0);
    const int frames = PlayFrames(player, [](const xmp_frame_info& frame) {
        EXPECT_EQ(frame.bpm, 120) << "at " << frame.time << " ms";
        return frame.bpm == 120;
    });
    EXPECT_GT(frames, 3000);
}

// Wherever the demo's drums play, the kick and bass (50-150 Hz) weigh about
// as much as the chords and the lead (400 Hz-2 kHz): never more than 2 dB
// under them.
TEST(Modules, TheDemosLowEndHoldsAgainstItsMids) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/DEMO.S3M")), 0);
    const std::vector<int16_t> wave = player.Render(static_cast<size_t>(78 * kRate));
    struct Scene {
        double from, to;
    };
    for (const Scene& scene : {Scene{3.9, 17.1}, Scene{17.2, 27.1}, Scene{36.2, 55.5}, Scene{55.6, 65.6}, Scene{67.6, 77.5}})
        EXPECT_GT(BandLevel(wave, scene.from, scene.to, 50, 150), BandLevel(wave, scene.from, scene.to, 400, 2000) - 2)
            << "from " << scene.from << " s";
}

// The moment within a second around a cut where the level (over
// 256-sample windows) rises most sharply.
double SharpestRiseNear(const std::vector<int16_t>& wave, double cut) {
    constexpr size_t kWindow = 256;
    const size_t from = static_cast<size_t>((cut - 0.6) * kRate);
    double previous = Level(wave, from, from + kWindow), sharpest = 0, at = 0;
    for (size_t i = from + kWindow; i + kWindow <= static_cast<size_t>((cut + 0.6) * kRate); i += kWindow) {
        const double level = Level(wave, i, i + kWindow);
        if (level - previous > sharpest) {
            sharpest = level - previous;
            at = static_cast<double>(i) / kRate;
        }
        previous = level;
    }
    return at;
}

// The hook and the breakdown come in on a hit: the sharpest rise around
// each cut is on the cut itself, not on the fill before it.
TEST(Modules, TheDemosScenesComeInOnAHit) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/DEMO.S3M")), 0);
    const std::vector<int16_t> wave = player.Render(static_cast<size_t>(28 * kRate));
    for (const double cut : {17.13, 27.12}) EXPECT_NEAR(SharpestRiseNear(wave, cut), cut, 0.04) << "at the cut at " << cut << " s";
}

// The end part climbs page by page: the theme above the opening, the
// bridge a step above it, the members page above the bridge, its first
// beat a hit over the pickup before it, its second half the peak. The
// opening itself already sits near -20 dB and the peak just under full
// scale, so the later steps are a dB or two each.
TEST(Modules, TheEndPartClimbsToItsLastPages) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/THE_END.S3M")), 0);
    const std::vector<int16_t> wave = player.Render(static_cast<size_t>(62 * kRate));
    const auto level = [&](double from, double to) { return LevelDb(wave, from, to); };
    const double opening = level(1, 14.8), theme = level(14.9, 27), bridge = level(27.1, 35.35);
    const double members = level(35.45, 52.5);
    EXPECT_GT(theme, opening + 1.5);
    EXPECT_GT(bridge, theme + 1);
    EXPECT_GT(members, bridge + 1.5);
    EXPECT_GT(level(35.41, 36.0), level(33.41, 35.41) + 3);
    EXPECT_GT(level(45.3, 52.5), level(35.45, 45.1) + 1);
}

// The end part keeps one tempo, 97 BPM, until its last bars, which slow
// down a step of a BPM or two at a time, never speeding up, into the last
// chord.
TEST(Modules, TheEndPartSlowsDownOnlyAtItsEnd) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/THE_END.S3M")), 0);
    int previous = 97, slowest = 97;
    PlayFrames(player, [&](const xmp_frame_info& frame) {
        if (frame.time > 61500) return false;
        if (frame.time < 52000) {
            EXPECT_EQ(frame.bpm, 97) << "at " << frame.time << " ms";
            if (frame.bpm != 97) return false;
        }
        EXPECT_LE(frame.bpm, previous) << "at " << frame.time << " ms";
        EXPECT_GE(frame.bpm, previous - 2) << "at " << frame.time << " ms";
        previous = frame.bpm;
        slowest = std::min(slowest, frame.bpm);
        return true;
    });
    EXPECT_LT(slowest, 75);
}

// Each song is cut to its program's pictures: the order that starts a
// section must start within a tenth of a second of the picture change
// (the programs' traces give the times); the end part's last chord starts
// as its fade-out does.
TEST(Modules, SectionsStartWhereTheirPicturesChange) {
    struct Cue {
        int order;
        double seconds;
    };
    struct Case {
        const char* file;
        std::vector<Cue> cues;
    };
    const Case cases[] = {
        {"DEMO.S3M",
         {{1, 3.90}, {2, 9.74}, {3, 13.72}, {4, 17.13}, {6, 27.12}, {8, 36.15}, {12, 55.56}, {14, 65.68},
          {15, 67.50}, {17, 77.52}}},
        {"THE_END.S3M", {{2, 14.85}, {4, 27.06}, {5, 35.41}, {8, 61.55}}},
    };
    for (const Case& c : cases) {
        Player player;
        ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/" + c.file)), 0) << c.file;
        std::vector<double> starts;
        PlayFrames(player, [&](const xmp_frame_info& frame) {
            if (frame.pos >= static_cast<int>(starts.size())) starts.resize(frame.pos + 1, frame.time / 1000.0);
            return true;
        });
        for (const Cue& cue : c.cues) {
            ASSERT_LT(cue.order, static_cast<int>(starts.size())) << c.file;
            EXPECT_NEAR(starts[cue.order], cue.seconds, 0.1) << c.file << " order " << cue.order;
        }
    }
}

// The end part's opening has a low end once the program's fade-in is
// through: the bass (50-150 Hz) within 6 dB of the chords and the horn
// (400 Hz-2 kHz), and it grows: its last bars louder than its first.
TEST(Modules, TheEndPartsOpeningHasABassAndRises) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/THE_END.S3M")), 0);
    const std::vector<int16_t> wave = player.Render(static_cast<size_t>(15 * kRate));
    EXPECT_GT(BandLevel(wave, 5, 14.8, 50, 150), BandLevel(wave, 5, 14.8, 400, 2000) - 6);
    const auto level = [&](double from, double to) { return LevelDb(wave, from, to); };
    EXPECT_GT(level(9.9, 14.8), level(2.5, 7.4) + 2);
}

// The end part ends on one hit as the program switches off: the sharpest
// rise around 61.55 s is there, and within two seconds the song is silent,
// with no chord left ringing under the program's fade.
TEST(Modules, TheEndPartEndsOnOneHit) {
    Player player;
    ASSERT_EQ(player.Load(ReadBytes(std::string(TEST_DATA_DIR) + "/THE_END.S3M")), 0);
    const std::vector<int16_t> wave = player.Render(static_cast<size_t>(66 * kRate));
    EXPECT_NEAR(SharpestRiseNear(wave, 61.55), 61.55, 0.04);
    EXPECT_GT(Level(wave, static_cast<size_t>(61.55 * kRate), static_cast<size_t>(62.05 * kRate)), 0.1);
    EXPECT_LT(Level(wave, static_cast<size_t>(63.55 * kRate), wave.size()), 0.001);
}

}  // namespace
