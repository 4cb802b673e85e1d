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

// One displayed picture: the screen and the DAC as they stood at a retrace end.
struct FrameBuffer {
    uint8_t pixels[kScreenBytes];
    uint8_t dac[768];
};

// The sound card: the callback renders the module under the lock; the volume
// is read there, so a change reaches the sound within one buffer.
struct Sound {
    SDL_AudioDeviceID device = 0;  // 0: no sound output, the music is silent
    std::mutex lock;
    std::unique_ptr<core::ModulePlayer> player;
    std::atomic<int> volume{64};
};

struct Machine {
    // Program thread only.
    core::Hardware hw;
    core::FileTable files{""};
    Clock::time_point start;
    int64_t lastRetrace = -1;         // the retrace whose end gave the last frame
    bool lastFrameValid = false;      // lastFrame holds what was handed over last
    FrameBuffer lastFrame{};
    bool haveTime = false;
    TimeOfDay lastTime{};

    // Handing frames and requests to the main thread, under `lock`: a triple
    // buffer, the program writes `back`, the main thread shows `front`.
    std::mutex lock;
    std::condition_variable mainWake;
    FrameBuffer buffers[3]{};
    int back = 0, ready = 1, front = 2;
    bool frameFresh = false;
    bool windowWanted = false;        // mode 13h is on
    bool programDone = false;
    int programStatus = 0;

    // Switched off (window closed, SIGTERM): every sleep of the program wakes.
    std::atomic<bool> off{false};
    std::atomic<int> offStatus{0};
    std::mutex sleepLock;
    std::condition_variable sleepWake;

    // Written by the main thread and the signal thread, read by the program.
    std::atomic<uint8_t> keyboardPort{0};
    std::atomic<bool> breakPressed{false};

    Sound sound;
};

// Ends the program at its next platform call; safe from any thread.
void SwitchOff(Machine& m, int status);

// --- Sound (sound.cpp) ---
void OpenSound(Sound& s);
void CloseSound(Sound& s);
MusicResult PlayModule(Sound& s, const std::string& path);
void StopSound(Sound& s);
void SilenceSound(Sound& s);

// --- The window (window.cpp), main thread only ---
struct Screen;
Screen* OpenScreen(const char* title);
void CloseScreen(Screen* screen);
// Shows the frame, or draws the last one again when frame is null.
void ShowFrame(Screen* screen, const FrameBuffer* frame);
void RecreateTextures(Screen* screen);
void ToggleFullScreen(Screen* screen);
void ToggleNearest(Screen* screen);
uint32_t ScreenWindowId(const Screen* screen);
// F12: the frame as two numbered PNG files in the current directory.
void SaveStill(const FrameBuffer& frame);

// --- The keyboard (keyboard.cpp) ---
// Set 1 make code of the key (its last byte for E0-prefixed keys); 0 when the
// PC keyboard has no such key.
uint8_t Set1ScanCode(SDL_Scancode key);

// --- The program thread (program.cpp) ---
void BindProgramThread(Machine* m);

}  // namespace pc::live
