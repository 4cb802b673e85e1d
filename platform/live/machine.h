// The live machine's parts and the state they share. Three threads meet here:
// the program thread (the PC's processor, calling pc.h), the main thread
// (window and input), and the sound card's callback. Each field says who
// touches it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/hardware.h"
#include "platform/core/module_player.h"
#include "platform/pc.h"

namespace pc::live {

using Clock = std::chrono::steady_clock;

// The machine's options, read from the command line before the program starts.
struct Options {
    bool fullScreen = false;
    int width = 0, height = 0;  // 0: the default window size
    bool nearest = false;
    bool mute = false;
    bool stats = false;
    std::string data;           // the folder to run in; empty: here
};

// One displayed picture: the screen and the DAC as they stood at a retrace
// end, and when that retrace ended on the machine's clock.
struct FrameBuffer {
    uint8_t pixels[kScreenBytes];
    uint8_t dac[768];
    int64_t retraceEnd = 0;
};

// The sound card: the callback renders the module under the lock; the volume
// is read there, so a change reaches the sound within one buffer.
struct Sound {
    SDL_AudioDeviceID device = 0;  // 0: no sound output, the music is silent
    int bufferFrames = 0;          // the device's buffer, which is the latency
    int rate = 0;
    std::mutex control;            // orders starting and stopping the device
    std::mutex lock;
    std::unique_ptr<core::ModulePlayer> player;
    std::atomic<int> volume{64};
    bool paused = false;           // under lock: the show is paused
    bool silenced = false;         // under lock: switched off for good

    // Under lock: when the callback last ran, since the device last started.
    bool counting = false;
    Clock::time_point lastCallback;
    std::atomic<int> underruns{0};
};

// Frame pacing, per run. Retraces, skipped: program thread; presented, first:
// main thread; late: both.
struct Pacing {
    int64_t retraces = 0;     // retrace ends passed in mode 13h
    int64_t skipped = 0;      // of them, with the frame already shown
    int64_t presented = 0;    // frames sent to the window system
    std::atomic<int64_t> late{0};  // changed frames not shown before the next retrace
    // Machine time of the window's first picture: frames before it are not
    // late, as a monitor takes its time to show a new mode.
    std::atomic<int64_t> showingSince{INT64_MAX};
    int64_t firstPresent = -1;     // ns from launch to the window's first picture
};

struct Machine {
    Options options;

    // Program thread only.
    core::Hardware hw;
    core::FileTable files{""};
    int64_t lastRetrace = -1;         // the retrace whose end gave the last frame
    bool lastFrameValid = false;      // buffers[handed] is what was handed over last
    int handed = 1;
    bool haveTime = false;
    TimeOfDay lastTime{};
    int64_t dayStart = 0;             // ns since local midnight at the machine's start

    // Handing frames and requests to the main thread, under `lock`: a triple
    // buffer, the program writes `back`, the main thread shows `front`. The
    // main thread sleeps on mainWake (an eventfd) and the window system's
    // connection at once; WakeMain after every change here.
    std::mutex lock;
    int mainWake = -1;
    FrameBuffer buffers[3]{};
    int back = 0, ready = 1, front = 2;
    bool frameFresh = false;
    bool windowWanted = false;        // mode 13h is on
    bool programDone = false;
    int programStatus = 0;

    // The machine's clock, under sleepLock: the host's steady clock from
    // `start`, stopped while paused. Switched off (window closed, SIGTERM):
    // every sleep of the program wakes.
    std::mutex sleepLock;
    std::condition_variable sleepWake;
    Clock::time_point start;
    int64_t pausedFor = 0;            // ns spent paused before the current pause
    bool paused = false;
    Clock::time_point pausedAt;
    std::atomic<bool> off{false};
    std::atomic<int> offStatus{0};

    // Written by the main thread and the signal thread, read by the program.
    std::atomic<uint8_t> keyboardPort{0};
    std::atomic<bool> breakPressed{false};

    Sound sound;
    Pacing pacing;
};

// Nanoseconds on the machine's clock; any thread.
int64_t MachineTime(Machine& m);
// The same with sleepLock held.
int64_t MachineTimeHeld(const Machine& m);
// Stops the machine's clock and music, or starts them again; main thread.
void SetPaused(Machine& m, bool paused);
// Ends the program at its next platform call; safe from any thread.
void SwitchOff(Machine& m, int status);
// Wakes the main thread to look at what changed under `lock`; any thread.
void WakeMain(Machine& m);

// --- Sound (sound.cpp) ---
// Returns the reason when there is no sound device.
std::string OpenSound(Sound& s);
void CloseSound(Sound& s);
MusicResult PlayModule(Sound& s, const std::string& path);
void StopSound(Sound& s);
void SilenceSound(Sound& s);
void PauseSound(Sound& s, bool paused);

// --- The window (window.cpp), main thread only ---
struct Screen;
Screen* OpenScreen(const char* title, const Options& options);
void CloseScreen(Screen* screen);
// Shows what changed since the frame on the screen, or draws the last one
// again when frame is null. False when nothing was sent to the window system.
bool ShowFrame(Screen* screen, const FrameBuffer* frame);
void ToggleFullScreen(Screen* screen);
void ToggleNearest(Screen* screen);
// The window's title says the show is paused, for as long as it is.
void ShowPaused(Screen* screen, bool paused);
// Takes a short note off the title once it has been read; returns the
// milliseconds until it must be called again, -1 for no note.
int UpdateTitle(Screen* screen);
uint32_t ScreenWindowId(const Screen* screen);
// The window system's connection to sleep on, -1 where SDL gives none (its
// events are then polled).
int ScreenConnection(const Screen* screen);
// Sends the window system what waits to be sent; true when events it sent
// have been read and wait to be handled.
bool ScreenEventsWaiting(const Screen* screen);
// F12: the frame as two numbered PNG files in the current directory.
void SaveStill(const FrameBuffer& frame);

// --- The keyboard (keyboard.cpp) ---
// Set 1 make code of the key (its last byte for E0-prefixed keys); 0 when the
// PC keyboard has no such key.
uint8_t Set1ScanCode(SDL_Scancode key);

// --- The program thread (program.cpp) ---
void BindProgramThread(Machine* m);

}  // namespace pc::live
