// The sound card: the module mixed by libxmp in SDL's audio callback, 44.1 kHz
// stereo, 1024 frames a buffer (23 ms).
#include "platform/live/machine.h"

namespace pc::live {

namespace {

constexpr int kBufferFrames = 1024;

void FillBuffer(void* user, Uint8* stream, int bytes) {
    Sound& s = *static_cast<Sound*>(user);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / 4;
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.player) {
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    s.player->SetVolume(s.volume.load());
    s.player->Render(samples, frames);
}

}  // namespace

void OpenSound(Sound& s) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = core::kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = FillBuffer;
    want.userdata = &s;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void CloseSound(Sound& s) {
    if (s.device != 0) SDL_CloseAudioDevice(s.device);
    s.device = 0;
    s.player.reset();
}

MusicResult PlayModule(Sound& s, const std::string& path) {
    // Loading takes a while: outside the lock, so the callback never waits.
    auto player = std::make_unique<core::ModulePlayer>();
    const MusicResult result = player->Start(path);
    if (result != MusicResult::Ok) {
        StopSound(s);
        return result;
    }
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.player.swap(player);
    }
    if (s.device != 0) SDL_PauseAudioDevice(s.device, 0);
    return result;
}

void StopSound(Sound& s) {
    std::unique_ptr<core::ModulePlayer> old;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        old.swap(s.player);
    }
    SilenceSound(s);
}

void SilenceSound(Sound& s) {
    if (s.device != 0) SDL_PauseAudioDevice(s.device, 1);
}

}  // namespace pc::live
