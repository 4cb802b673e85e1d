// The headless machine: the program runs on the caller's thread in virtual
// time. A delay advances the clock exactly, a retrace wait to the next
// retrace, a read of the time of day by a small fixed cost. capture and the
// tests run programs on it, many times in one process.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace pc::headless {

// Esc held from `from` to `to` seconds of virtual time.
struct EscSpan {
    double from = 0;
    double to = std::numeric_limits<double>::infinity();
};

struct Settings {
    std::string dataDirectory;  // where the program's files are; empty: the current directory
    std::vector<EscSpan> esc;
    TimeOfDay startTime{12, 0, 0, 0};
    double breakAt = -1;        // Ctrl-Break pressed at this virtual second; negative: never
    double maxSeconds = 3600;   // a run still going then is ended with status 124
    bool echoConsole = false;   // also print console text as it is written
    bool keepTrace = true;      // every trace line kept in the result
    // Called with every trace line as it is written, kept or not.
    std::function<void(const std::string& line)> onTrace;
    // Called with every displayed frame: at the end of each retrace in mode 13h.
    std::function<void(const Frame&)> onFrame;
    // Called with every block of sound: interleaved stereo 16-bit at 44.1 kHz.
    std::function<void(const int16_t* samples, int frames)> onSound;
};

struct Result {
    int exitStatus = 0;
    std::string console;  // standard output, as UTF-8
    std::string errors;   // standard error, as UTF-8
    std::vector<std::string> trace;  // "SECONDS EVENT ARGS"
    double seconds = 0;   // virtual time when the program ended
    int64_t frames = 0;   // displayed frames
    uint8_t mode = kModeText;
    std::vector<uint8_t> video;  // all 65536 bytes at the end
    std::vector<uint8_t> dac;    // 768 bytes at the end
};

using Program = int (*)();

Result Run(Program program, const Settings& settings);

constexpr int kSampleRate = 44100;

}  // namespace pc::headless
