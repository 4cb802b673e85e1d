// Small letters flash-typed over a picture in the 8x8 ROM font.
#pragma once

#include "demo/scenes.h"

namespace zp {

// Letter i (from 1) stands at x + 9i: 8 pixels of glyph and a column of gap.
constexpr int kFlashLetterPitch = 9;
// Each letter shows in the flash colour this long before its ramp replaces it.
constexpr double kFlashSeconds = 0.1;

}  // namespace zp
