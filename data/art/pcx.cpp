#include "data/art/pcx.h"

#include <cstddef>

namespace art {

namespace {

void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value & 255);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

void EncodePcxLine(const uint8_t* line, int length, std::vector<uint8_t>& out) {
    int x = 0;
    while (x < length) {
        const uint8_t value = line[x];
        int run = 1;
        while (x + run < length && run < 63 && line[x + run] == value) ++run;
        if (run == 1 && value < 0xC0) {
            out.push_back(value);
        } else {
            out.push_back(static_cast<uint8_t>(0xC0 | run));
            out.push_back(value);
        }
        x += run;
    }
}

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, const Palette& palette) {
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // ZSoft
    out[1] = 5;   // version 3.0 and later, with a 256-colour palette
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    PutWord(out, 4, 0);
    PutWord(out, 6, 0);
    PutWord(out, 8, kScreenWidth - 1);
    PutWord(out, 10, kScreenHeight - 1);
    PutWord(out, 12, kScreenWidth);   // horizontal resolution, as a screen grab gives it
    PutWord(out, 14, kScreenHeight);
    out[65] = 1;                      // planes
    PutWord(out, 66, kScreenWidth);   // bytes per line
    PutWord(out, 68, 1);              // colour palette
    PutWord(out, 70, kScreenWidth);   // screen size
    PutWord(out, 72, kScreenHeight);

    // A short picture is padded with colour 0, so every line is whole.
    std::vector<uint8_t> screen(static_cast<size_t>(kScreenWidth * kScreenHeight), 0);
    for (size_t i = 0; i < screen.size() && i < pixels.size(); ++i) screen[i] = pixels[i];
    for (int y = 0; y < kScreenHeight; ++y)
        EncodePcxLine(screen.data() + static_cast<size_t>(y * kScreenWidth), kScreenWidth, out);

    out.push_back(12);
    for (uint8_t v : palette) out.push_back(static_cast<uint8_t>((v & 63) * 4 + (v & 63) / 16));
    return out;
}

}  // namespace art
