/*
 * Turns a screen of palette pixels into RGB and writes RGB as a PNG; FrameRgb packs its rows
 * without padding, the layout WritePng reads, given the scaled width and height.
 */
#include "platform/core/png.h"

#include <png.h>

#include <cstdio>

#include "platform/core/hardware.h"

namespace pc::core {

bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here with a nonzero value, so a failed call below
    // still reaches the clean-up.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3));
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closed even after a failure; buffered bytes may only be written now, so a failed close also
    // fails the call.
    return std::fclose(file) == 0 && ok;
}

std::vector<uint8_t> FrameRgb(const uint8_t* pixels, const uint8_t* dac, int sx, int sy) {
    std::vector<uint8_t> native(static_cast<size_t>(kScreenBytes) * 3);
    RenderRgb(pixels, dac, native.data());
    if (sx == 1 && sy == 1) return native;
    const int width = kScreenWidth * sx;
    std::vector<uint8_t> out(static_cast<size_t>(width) * kScreenHeight * sy * 3);
    for (int y = 0; y < kScreenHeight; ++y) {
        // First of the sy output rows for y: with sx 5 and sy 6, y 1 starts at byte 28800 and x 2
        // fills columns 10 to 14.
        uint8_t* row = out.data() + static_cast<size_t>(y) * sy * width * 3;
        for (int x = 0; x < kScreenWidth; ++x)
            for (int i = 0; i < sx; ++i)
                for (int c = 0; c < 3; ++c) row[(x * sx + i) * 3 + c] = native[(y * kScreenWidth + x) * 3 + c];
        for (int j = 1; j < sy; ++j) std::copy(row, row + width * 3, row + static_cast<size_t>(j) * width * 3);
    }
    return out;
}

}  // namespace pc::core
