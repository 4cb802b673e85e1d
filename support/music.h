// The music: one S3M module played beside the running order, reached only
// through its master volume.
#pragma once

#include <cstdint>
#include <string>

namespace zp {

// Plays the module from its first order. A failure switches to text mode,
// reports "Memory avail: " and "Soundsystem error: " and ends the program.
void StartMusic(const std::string& module);
// 0 (silent) to 64 (full), at once; only the low byte counts.
void SetMusicVolume(uint16_t volume);
// The running orders' volume fades: 65 steps of a 60 ms delay and then the
// volume, 0 up to 64 or 64 down to 0. Plain delays: they never look at Esc.
void FadeMusicIn();
void FadeMusicOut();
// Stops the module and frees it; nothing when none plays.
void StopMusic();

}  // namespace zp
