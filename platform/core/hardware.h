// What both machines share: the state of the VGA and the console, the
// standard VGA palette, code page 437, the retrace timetable and the host's
// files. The machines own one Hardware each and drive it from pc.h's calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace pc::core {

struct Hardware {
    VideoMemory video{};
    uint8_t dac[768]{};
    uint8_t dacWriteIndex = 0;
    int dacComponent = 0;  // 0 red, 1 green, 2 blue of the register at the index
    uint8_t mode = kModeText;
    bool breakCheck = true;
    // Between two retrace waits a program either does nothing, or does work
    // that took the period machine longer than the 64 us retrace pulse: every
    // loop paced by the retrace draws, reads the keyboard or reads the clock.
    // So a wait after any such access finds that retrace over. Set by video
    // memory, the DAC, the keyboard port and the clock; cleared by a wait.
    bool busySinceWait = false;
    int64_t waitReturnedIn = -1;  // the retrace in which a wait last returned
};

// Video memory for the program; marks the machine busy for the retrace wait.
VideoMemory& UseVideo(Hardware& hw);
// The BIOS's DAC block calls; false, and nothing done, for a block outside
// the 256 registers.
bool WriteDacBlockOn(Hardware& hw, int first, int count, const uint8_t* rgb);
bool ReadDacBlockOn(const Hardware& hw, int first, int count, uint8_t* rgb);

// The BIOS's mode set: video memory cleared, default palette in the DAC.
void SetModeOn(Hardware& hw, uint8_t mode);
// One byte to the DAC's index or data port. Returns true when it completed
// a register (the third component).
bool WriteDacPort(Hardware& hw, uint16_t port, uint8_t value);

// The standard VGA palette that a mode set loads, 768 bytes 0..63.
const uint8_t* DefaultPalette();

// 6-bit DAC level to 8-bit colour: v * 255 / 63, rounded.
uint8_t DacTo8Bit(uint8_t level);
// 64000 pixels through the DAC to packed RGB, 3 bytes a pixel.
void RenderRgb(const uint8_t* pixels, const uint8_t* dac, uint8_t* rgb);

std::string Cp437ToUtf8(const std::string& cp437);

// The compiled-in ROM character tables.
extern const uint8_t kRomFont8x16[256 * 16];
extern const uint8_t kRomFont8x8[128 * 8];

// Mode 13h timing: 449 lines at 31.4686 kHz; the retrace pulse lasts 2 lines.
constexpr double kRetraceHz = 70.086;
// The same rate as a fraction, for a video's time base.
constexpr int kRetraceHzNumerator = 35043;
constexpr int kRetraceHzDenominator = 500;
static_assert(kRetraceHzNumerator == kRetraceHz * kRetraceHzDenominator);
constexpr int64_t kRetraceLengthNs = 63'556;

// Start of retrace number k, in nanoseconds since the machine started.
int64_t RetraceStart(int64_t k);
// End of retrace number k: when its frame is displayed.
inline int64_t RetraceEnd(int64_t k) { return RetraceStart(k) + kRetraceLengthNs; }
// The number of the last retrace that started at or before t.
int64_t RetraceAt(int64_t t);
// When a retrace wait called at t returns: t itself while a retrace is in
// progress that the program has not yet been busy in, else the next retrace's start.
int64_t RetraceWaitEnd(Hardware& hw, int64_t t);

// What a read of the time of day or of the keyboard port costs on a machine
// with a clock of its own, so that polling loops move on.
constexpr int64_t kTimeReadCostNs = 50'000;
constexpr int64_t kPortReadCostNs = 1'000;

// The time of day, nanoseconds since midnight in hours to hundredths; a
// reading of a day or more wraps past midnight.
TimeOfDay TimeOfDayAt(int64_t sinceMidnightNs);

// The program's open files on the host, closed when the run ends.
class FileTable {
  public:
    explicit FileTable(std::string directory) : directory_(std::move(directory)) {}
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // A name in the program's directory as a host path.
    std::string PathOf(const std::string& name) const;
    FileHandle Open(const std::string& name, bool create);
    long Read(FileHandle file, void* buffer, long count);
    long Write(FileHandle file, const void* buffer, long count);
    bool Seek(FileHandle file, long position);
    long Size(FileHandle file);
    bool Close(FileHandle file);

  private:
    std::FILE* Find(FileHandle file) const;
    std::string directory_;
    std::vector<std::FILE*> files_;
};

// The running program's files, for the file calls of core/file_calls.cpp;
// given by each machine that uses those.
FileTable& RunningFiles();

}  // namespace pc::core
