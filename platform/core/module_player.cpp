#include "platform/core/module_player.h"

#include <xmp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pc::core {

namespace {

xmp_context Context(void* context) { return static_cast<xmp_context>(context); }

constexpr int kFullVolume = 64;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(int16_t));
// Far more than any S3M can hold (99 samples of 64 KiB, 100 patterns); a
// larger file is no module, and is refused before libxmp reads it whole.
constexpr std::uintmax_t kLargestModuleBytes = std::uintmax_t{64} << 20;

bool TooLargeForAModule(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > kLargestModuleBytes;
}

// libxmp's load failures in the music kit's terms.
MusicResult LoadFailure(int error, int systemError) {
    if (error == -XMP_ERROR_SYSTEM) return systemError == ENOMEM ? MusicResult::OutOfMemory : MusicResult::FileMissing;
    return MusicResult::InvalidModule;
}

}  // namespace

ModulePlayer::ModulePlayer() : context_(xmp_create_context()) {}

ModulePlayer::~ModulePlayer() {
    Stop();
    if (context_) xmp_free_context(Context(context_));
}

MusicResult ModulePlayer::Start(const std::string& path) {
    Stop();
    if (!context_) return MusicResult::OutOfMemory;
    if (TooLargeForAModule(path)) return MusicResult::InvalidModule;
    errno = 0;
    const int loaded = xmp_load_module(Context(context_), path.c_str());
    if (loaded != 0) return LoadFailure(loaded, errno);
    if (xmp_start_player(Context(context_), kMixRate, 0) != 0) {
        xmp_release_module(Context(context_));
        return MusicResult::OutOfMemory;
    }
    // Starting the player resets its parameters, so interpolation comes after.
    xmp_set_player(Context(context_), XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    playing_ = true;
    return MusicResult::Ok;
}

void ModulePlayer::Render(int16_t* samples, int frames) {
    if (frames <= 0) return;
    const int count = frames * 2;
    // Loop 0: the song wraps to its restart position for ever.
    if (!playing_ || xmp_play_buffer(Context(context_), samples, frames * kBytesPerFrame, 0) != 0) {
        std::fill_n(samples, count, int16_t{0});
        return;
    }
    if (volume_ == kFullVolume) return;
    for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] * volume_ / kFullVolume);
}

void ModulePlayer::SetVolume(int volume) { volume_ = std::clamp(volume, 0, kFullVolume); }

void ModulePlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    xmp_end_player(Context(context_));
    xmp_release_module(Context(context_));
}

}  // namespace pc::core
