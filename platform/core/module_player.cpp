#include "platform/core/module_player.h"

#include <xmp.h>

#include <cerrno>
#include <cstring>

namespace pc::core {

namespace {

xmp_context Context(void* p) { return static_cast<xmp_context>(p); }

}  // namespace

ModulePlayer::ModulePlayer() = default;

ModulePlayer::~ModulePlayer() { Stop(); }

MusicResult ModulePlayer::Start(const std::string& path) {
    Stop();
    xmp_context ctx = xmp_create_context();
    if (!ctx) return MusicResult::OutOfMemory;
    errno = 0;
    const int loaded = xmp_load_module(ctx, path.c_str());
    if (loaded != 0) {
        const int error = errno;
        xmp_free_context(ctx);
        if (loaded == -XMP_ERROR_SYSTEM && error == ENOMEM) return MusicResult::OutOfMemory;
        if (loaded == -XMP_ERROR_SYSTEM) return MusicResult::FileMissing;
        return MusicResult::InvalidModule;
    }
    if (xmp_start_player(ctx, kMixRate, 0) != 0) {
        xmp_release_module(ctx);
        xmp_free_context(ctx);
        return MusicResult::OutOfMemory;
    }
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    context_ = ctx;
    playing_ = true;
    return MusicResult::Ok;
}

void ModulePlayer::Render(int16_t* samples, int frames) {
    const size_t count = static_cast<size_t>(frames) * 2;
    if (!playing_) {
        std::memset(samples, 0, count * sizeof *samples);
        return;
    }
    xmp_play_buffer(Context(context_), samples, static_cast<int>(count * sizeof *samples), 0);
    if (volume_ == 64) return;
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] * volume_ / 64);
}

void ModulePlayer::SetVolume(int volume) { volume_ = volume < 0 ? 0 : volume > 64 ? 64 : volume; }

void ModulePlayer::Stop() {
    if (!context_) return;
    xmp_context ctx = Context(context_);
    if (playing_) xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    context_ = nullptr;
    playing_ = false;
}

}  // namespace pc::core
