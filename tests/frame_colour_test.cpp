// A displayed frame as colour: every 6-bit DAC level to 8 bits, rounded.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/png.h"
#include "platform/pc.h"

// Three different ramps show up swapped colour components. Entry 70, for example, holds red 6,
// green 57 and blue 17, which must become 24, 231 and 69; truncating would give 230 and 68 for the
// last two.
TEST(FrameRgb, EveryLevelIsScaledTo255AndRounded) {
    std::vector<uint8_t> pixels(pc::kScreenBytes), dac(768);
    for (int i = 0; i < 256; ++i) {
        dac[3 * i] = static_cast<uint8_t>(i % 64);
        dac[3 * i + 1] = static_cast<uint8_t>(63 - i % 64);
        dac[3 * i + 2] = static_cast<uint8_t>(i / 4);
    }
    // A row is 320 pixels wide, so the first 256 pixels of the first row cover each palette entry
    // once.
    for (int p = 0; p < pc::kScreenBytes; ++p) pixels[p] = static_cast<uint8_t>(p % 256);
    const auto level = [](int v) { return static_cast<int>(std::lround(v * 255.0 / 63.0)); };
    // Unequal factors, 5 across and 6 down, expose a mix-up of the two directions.
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{5, 6}}) {
        const std::vector<uint8_t> rgb = pc::core::FrameRgb(pixels.data(), dac.data(), sx, sy);
        ASSERT_EQ(rgb.size(), static_cast<size_t>(pc::kScreenBytes * sx * sy * 3));
        const int width = pc::kScreenWidth * sx;
        for (int i = 0; i < 256; ++i) {
            // Pixel i of the first row, at the bottom right of its block.
            const size_t at = 3 * (static_cast<size_t>(sy - 1) * width + i * sx + sx - 1);
            EXPECT_EQ(rgb[at], level(i % 64)) << "red of " << i << " at " << sx << "x" << sy;
            EXPECT_EQ(rgb[at + 1], level(63 - i % 64)) << "green of " << i;
            EXPECT_EQ(rgb[at + 2], level(i / 4)) << "blue of " << i;
        }
    }
}
