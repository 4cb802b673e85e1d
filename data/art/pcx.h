// ZSoft PCX writer for full-screen pictures: version 5, 8 bits per pixel,
// one plane, run-length encoded, with the 256-colour palette at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "data/art/canvas.h"

namespace art {

// Encodes a 320x200 picture of palette indices (64000 bytes, row by row).
// Palette components are stored as v * 4 + v / 16, so 63 becomes 255 for
// image viewers and a division by 4 gives back v exactly.
std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, const Palette& palette);

// One line of run-length data: runs of 1..63 equal bytes, a lone byte below
// C0h written as itself, anything else as C0h + length and the byte.
void EncodePcxLine(const uint8_t* line, int length, std::vector<uint8_t>& out);

}  // namespace art
