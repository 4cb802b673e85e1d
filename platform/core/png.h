// PNG stills of the screen, for the live machine's F12 and for capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace pc::core {

// Writes 8-bit RGB pixels, 3 bytes each, row by row; false on failure.
bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height);

// The frame as RGB at 320x200, or with each pixel repeated sx times across and
// sy times down (5 x 6 gives 1600x1200, exactly 4:3).
std::vector<uint8_t> FrameRgb(const uint8_t* pixels, const uint8_t* dac, int sx = 1, int sy = 1);

}  // namespace pc::core
