/*
 * Starts, stops and fades the module through the pc layer. The musicPlaying flag in the support
 * state is set only after a successful start, and it makes a second StopMusic do nothing. Both
 * fades block in pc::Delay, so each takes at least 65 * 60 = 3900 ms.
 */
#include "support/music.h"

#include "platform/pc.h"
#include "support/screen.h"
#include "support/support.h"

namespace zp {

namespace {

// What the run time's heap has left once the program and the sound system
// are loaded; reported with a sound-system failure.
constexpr long kHeapAvailable = 382'512;

constexpr int kVolumeStepMs = 60;

const char* MusicErrorText(pc::MusicResult result) {
    switch (result) {
        case pc::MusicResult::FileMissing: return "File does not exist";
        case pc::MusicResult::InvalidModule: return "Invalid module file";
        case pc::MusicResult::OutOfMemory: return "Out of conventional memory";
        case pc::MusicResult::Ok: break;
    }
    return "Undefined error";
}

}  // namespace

void StartMusic(const std::string& module) {
    const pc::MusicResult result = pc::StartModule(module);
    if (result == pc::MusicResult::Ok) {
        Support().musicPlaying = true;
        return;
    }
    // Leaves the graphics screen before the report is written, not after it.
    SetVideoMode(kTextMode);
    pc::WriteConsole("Memory avail: " + std::to_string(kHeapAvailable) + "\n");
    pc::WriteConsole(std::string("Soundsystem error: ") + MusicErrorText(result) + "\n");
    // Reporting success here would mislead every caller.
    pc::ExitProgram(1);
}

// The mask wraps rather than clamps: 256 becomes 0 and 300 becomes 44.
void SetMusicVolume(uint16_t volume) { pc::SetMasterVolume(volume & 0xFF); }

void FadeMusicIn() {
    for (uint16_t step = 0; step <= 64; ++step) {
        pc::Delay(kVolumeStepMs);
        SetMusicVolume(step);
    }
}

void FadeMusicOut() {
    // The counter must be signed: a uint16_t would go from 0 to 65535 and the loop would not end.
    for (int step = 64; step >= 0; --step) {
        pc::Delay(kVolumeStepMs);
        SetMusicVolume(static_cast<uint16_t>(step));
    }
}

void StopMusic() {
    SupportState& s = Support();
    if (!s.musicPlaying) return;
    s.musicPlaying = false;
    pc::StopModule();
}

}  // namespace zp
