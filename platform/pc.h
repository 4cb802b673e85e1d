// The PC that demo and endpart run on: VGA memory and DAC, retrace, keyboard
// port, time of day, delay, console, music and files. Called by support/ and
// the programs, always from the program's own thread. Two machines implement
// it: platform/live (a window and the sound card of today) and
// platform/headless (virtual time, for capture and the tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

// --- Video memory, segment A000h --------------------------------------------

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

// 64 KiB indexed by a 16-bit offset, so an address past the end wraps to the
// start as it does inside the real segment.
struct VideoMemory {
    uint8_t bytes[65536];
    uint8_t& operator[](uint16_t offset) { return bytes[offset]; }
    uint8_t operator[](uint16_t offset) const { return bytes[offset]; }
};

// The running machine's video memory. Drawing needs no call per pixel.
VideoMemory& Video();

// The displayed picture: the first 64000 bytes of video memory seen through
// the 256 DAC registers as they stand when a retrace ends.
struct Frame {
    int64_t number;        // retraces since the machine started
    double seconds;        // when the retrace ended
    const uint8_t* pixels; // 64000 palette indices
    const uint8_t* dac;    // 768 bytes, 0..63
};

// --- BIOS video service and VGA registers -----------------------------------

constexpr uint8_t kMode13h = 0x13;  // 320x200, 256 colours
constexpr uint8_t kModeText = 0x03;  // 80x25 colour text

// Interrupt 10h function 00h: clears video memory and loads the default
// palette into all 256 DAC registers.
void SetMode(uint8_t mode);

// Interrupt 10h functions 1012h and 1017h: rgb holds 3 * count bytes, 0..63.
void WriteDacBlock(int first, int count, const uint8_t* rgb);
void ReadDacBlock(int first, int count, uint8_t* rgb);

constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;

// The DAC's index and data ports: write an index to 3C8h, then red, green and
// blue to 3C9h; the index moves on after every third byte.
void OutPort(uint16_t port, uint8_t value);

// Blocks until a vertical retrace is in progress (port 3DAh bit 3); returns
// at once when one already is. 70.086 retraces a second.
void WaitVerticalRetrace();

// Interrupt 10h function 1130h BH = 6, and the table at F000:FA6E.
const uint8_t* RomFont8x16();  // 256 glyphs of 16 rows
const uint8_t* RomFont8x8();   // 128 glyphs of 8 rows

// --- Keyboard, clock, delay --------------------------------------------------

constexpr uint8_t kScanEscDown = 0x01;
constexpr uint8_t kScanEscUp = 0x81;

// Port 60h: the last scan code (set 1) that the keyboard sent.
uint8_t ReadKeyboardPort();

struct TimeOfDay {
    uint16_t hour, minute, second, hundredths;
};

// The DOS time-of-day service.
TimeOfDay ReadTimeOfDay();

// The run time's millisecond delay.
void Delay(int milliseconds);

// --- Console ----------------------------------------------------------------

// Text in code page 437 to the program's standard output, shown as UTF-8.
void WriteConsole(const std::string& cp437);
// The run time's failure reports, to standard error.
void WriteConsoleError(const std::string& cp437);

// The console layer's Ctrl-Break check.
void SetBreakCheck(bool on);
// True once Ctrl-Break has been pressed while the program ran.
bool BreakPressed();

// --- Sound ------------------------------------------------------------------

enum class MusicResult { Ok, FileMissing, InvalidModule, OutOfMemory };

// Loads an S3M module and plays it from its first order on the sound output
// (silently where there is none). One module at a time.
MusicResult StartModule(const std::string& name);
// Stops the module and frees it; nothing when none plays.
void StopModule();
// Master volume, 0 (silent) to 64 (full), from the next sample on.
void SetMasterVolume(int volume);

// --- Files (DOS file services) ----------------------------------------------

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Opens an existing file for reading; kNoFile when it cannot be opened.
FileHandle OpenFile(const std::string& name);
// Creates or truncates a file for writing; kNoFile on failure.
FileHandle CreateFile(const std::string& name);
// Bytes read or written, or -1 on failure.
long ReadFile(FileHandle file, void* buffer, long count);
long WriteFile(FileHandle file, const void* buffer, long count);
bool SeekFile(FileHandle file, long position);
long FileSize(FileHandle file);
bool CloseFile(FileHandle file);

// --- Program exit -------------------------------------------------------------

// DOS function 4Ch: ends the program with the exit status. It unwinds the
// program's stack to the machine, so that destructors stop the music and close
// the files; the machine also ends a program this way when it is switched off
// (window closed, SIGTERM).
[[noreturn]] void ExitProgram(int status);

struct ProgramExit {
    int status;
};

}  // namespace pc
