// F12: the screen as shown, saved as two numbered PNG files in the current
// directory, 320x200 and 1600x1200 (each pixel 5 x 6, exactly 4:3).
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/png.h"
#include "platform/live/machine.h"

namespace pc::live {

// Takes the lowest number that neither file name uses yet, renders the frame once for each size
// and writes the pair; the outcome goes only to standard error, not to the caller.
void SaveStill(const FrameBuffer& frame) {
    namespace fs = std::filesystem;
    // With an error code passed in, the filesystem calls report failure here instead of throwing;
    // an exists that fails returns false, so its name counts as free.
    std::error_code error;
    const fs::path here = fs::current_path(error);
    for (int n = 1; n <= 9999; ++n) {
        char name[32], large[48];
        std::snprintf(name, sizeof name, "still-%04d.png", n);
        std::snprintf(large, sizeof large, "still-%04d-1600x1200.png", n);
        // One leftover of a pair is enough to skip its number, so neither file is overwritten.
        if (fs::exists(here / name, error) || fs::exists(here / large, error)) continue;
        const std::vector<uint8_t> native = core::FrameRgb(frame.pixels, frame.dac);
        const std::vector<uint8_t> big = core::FrameRgb(frame.pixels, frame.dac, 5, 6);
        const bool ok = core::WritePng((here / name).string(), native.data(), kScreenWidth, kScreenHeight) &&
                        core::WritePng((here / large).string(), big.data(), kScreenWidth * 5, kScreenHeight * 6);
        if (ok) {
            std::fprintf(stderr, "still saved: %s and %s\n", (here / name).c_str(), (here / large).c_str());
        } else {
            std::fprintf(stderr, "still: cannot write %s\n", (here / name).c_str());
        }
        // Leaves after the first free number even when writing failed, so a full disk is not tried
        // 9999 times.
        return;
    }
    std::fprintf(stderr, "still: no free number left in %s\n", here.c_str());
}

}  // namespace pc::live
