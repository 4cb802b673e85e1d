// The support library of demo and endpart: the types they share and the
// state that one run of a program owns.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace zp {

// 256 entries of red, green and blue, each 0..63.
struct Palette {
    uint8_t bytes[768];
};

// A byte string in code page 437, at most 255 characters.
using Text = std::string;
constexpr size_t kMaxTextLength = 255;

// To the nearest integer, halves away from zero.
inline int32_t Round(double x) { return static_cast<int32_t>(std::lround(x)); }

// Where in the code a run-time error happened, shown as segment:offset.
struct CodeLocation {
    uint16_t segment;
    uint16_t offset;
};

// A stable location for a source line: the file's name picks the segment.
constexpr CodeLocation LocationOf(const char* file, int line) {
    const char* base = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/') base = p + 1;
    uint32_t hash = 2166136261u;
    for (const char* p = base; *p; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    return CodeLocation{static_cast<uint16_t>(hash & 0x0FFF), static_cast<uint16_t>(line * 16)};
}
#define ZP_HERE ::zp::LocationOf(__FILE__, __LINE__)

// The run time's error report: "Runtime error N at SSSS:OOOO." on standard
// error, then the program ends with status N. The music is stopped first.
[[noreturn]] void RunError(int number, CodeLocation where);

// The library's state for one run of a program.
struct SupportState {
    Palette workingPalette{};
    const uint8_t* romFontPointer = nullptr;
    double clockStart = 0;
    double clockLatest = 0;
    bool musicPlaying = false;
    bool breakCheck = true;
};

// The running program's state.
SupportState& Support();

// While it lives, the slot points at the value; then again at what it
// pointed at before.
template <typename T>
class ScopedSwap {
  public:
    ScopedSwap(T*& slot, T* value) : slot_(slot), outer_(slot) { slot_ = value; }
    ~ScopedSwap() { slot_ = outer_; }
    ScopedSwap(const ScopedSwap&) = delete;
    ScopedSwap& operator=(const ScopedSwap&) = delete;

  private:
    T*& slot_;
    T* outer_;
};

// Created first thing by a program's entry and dropped when it returns or
// unwinds: a run starts from clean state and leaves no music playing.
class SupportRun {
  public:
    SupportRun();
    ~SupportRun();
    SupportRun(const SupportRun&) = delete;
    SupportRun& operator=(const SupportRun&) = delete;

  private:
    SupportState state_;
    ScopedSwap<SupportState> running_;
};

// One run of a program: its own state and the support library's, made by the
// entry and dropped when it returns or unwinds. The entry passes the state on.
template <typename T>
class ProgramRun {
  public:
    T& State() { return *state_; }

  private:
    SupportRun support_;
    std::unique_ptr<T> state_ = std::make_unique<T>();
};

}  // namespace zp
