// libxmp behind a small interface that both machines share: the live machine
// renders from its audio callback, the headless one offline in step with
// virtual time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

namespace pc::core {

constexpr int kMixRate = 44100;

class ModulePlayer {
  public:
    ModulePlayer();
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // Loads the module and starts it from its first order at 44.1 kHz stereo.
    // A file over 64 MiB is refused as no module without being read.
    MusicResult Start(const std::string& path);
    // Fills frames stereo frames of interleaved signed 16-bit samples;
    // silence when nothing plays.
    void Render(int16_t* samples, int frames);
    // 0..64; applies from the next rendered sample on.
    void SetVolume(int volume);
    void Stop();
    bool Playing() const { return playing_; }

  private:
    void* context_ = nullptr;  // xmp_context, kept out of this header
    bool playing_ = false;
    int volume_ = 64;
};

}  // namespace pc::core
