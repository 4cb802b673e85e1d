// The sound card: the module mixed by libxmp in SDL's audio callback, 44.1 kHz
// stereo, 1024 frames a buffer (23 ms).
#include "platform/live/machine.h"

namespace pc::live {

namespace {

constexpr int kBufferFrames = 1024;

// The device holds about two buffers: a callback more than two buffers'
// time after the one before came after it had run dry.
void CountUnderrun(Sound& s) {
    const Clock::time_point now = Clock::now();
    const auto limit = std::chrono::duration<double>(2.0 * s.bufferFrames / s.rate);
    if (s.counting && now - s.lastCallback > limit) s.underruns.fetch_add(1);
    s.counting = true;
    s.lastCallback = now;
}

void FillBuffer(void* user, Uint8* stream, int bytes) {
    Sound& s = *static_cast<Sound*>(user);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / 4;
    std::lock_guard<std::mutex> hold(s.lock);
    CountUnderrun(s);
    if (!s.player) {
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    s.player->SetVolume(s.volume.load());
    s.player->Render(samples, frames);
}

// Plays when there is a module and the show is not paused. SDL holds the
// device's lock around the callback, so its own calls come without `lock`.
void StartOrStop(Sound& s) {
    std::lock_guard<std::mutex> order(s.control);
    if (s.device == 0) return;
    bool play = false;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        play = s.player && !s.paused && !s.silenced;
        if (play) s.counting = false;  // the device starts afresh
    }
    SDL_PauseAudioDevice(s.device, play ? 0 : 1);
}

}  // namespace

std::string OpenSound(Sound& s) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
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
    if (s.device == 0) return SDL_GetError();
    s.bufferFrames = have.samples;
    s.rate = have.freq;
    return "";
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
    StartOrStop(s);
    return result;
}

void StopSound(Sound& s) {
    std::unique_ptr<core::ModulePlayer> old;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        old.swap(s.player);
    }
    StartOrStop(s);
}

void SilenceSound(Sound& s) {
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.silenced = true;
    }
    StartOrStop(s);
}

void PauseSound(Sound& s, bool paused) {
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.paused = paused;
    }
    StartOrStop(s);
}

}  // namespace pc::live
