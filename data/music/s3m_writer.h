// Scream Tracker 3 module writer: the song as plain records in, the bytes of
// an S3M file out, laid out the way ST3.20 saved them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace music {

constexpr int kRowsPerPattern = 64;
constexpr int kMaxChannels = 16;  // eight left and eight right PCM channels
constexpr uint8_t kNoNote = 255;
constexpr uint8_t kNoteCut = 254;
constexpr uint8_t kNoVolume = 255;
constexpr uint8_t kOrderSkip = 254;
constexpr uint8_t kOrderEnd = 255;

// One cell of a pattern. A note is octave << 4 | semitone, C-4 (40h)
// playing the sample at its C2Spd.
struct S3mEvent {
    uint8_t note = kNoNote;
    uint8_t instrument = 0;  // 1 to the number of samples, 0 none
    uint8_t volume = kNoVolume;
    uint8_t command = 0;     // effect letter - 40h (A = 1), 0 none
    uint8_t parameter = 0;
};

// kRowsPerPattern rows of `channels` events, row by row.
struct S3mPattern {
    std::vector<S3mEvent> events;
};

struct S3mSample {
    std::string name;
    std::vector<int16_t> frames;  // 8-bit samples store only the high byte
    bool sixteenBit = true;
    bool looped = false;
    uint32_t loopBegin = 0, loopEnd = 0;  // in frames, end exclusive
    uint8_t volume = 64;
    uint32_t c2spd = 8363;
};

struct S3mSong {
    std::string name;  // at most 27 characters are kept
    uint8_t speed = 6, tempo = 125;
    int channels = 0;
    std::vector<uint8_t> pans;    // 0 left to 15 right, one per channel
    std::vector<uint8_t> orders;  // pattern numbers, kOrderSkip, kOrderEnd
    std::vector<S3mSample> samples;
    std::vector<S3mPattern> patterns;
};

// The file's bytes, or false and the reason when the song does not fit the
// format (too many channels, a sample beyond the first MiB, a bad event...).
bool WriteS3m(const S3mSong& song, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace music
