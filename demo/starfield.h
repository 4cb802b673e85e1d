// The starfield: 130 stars in the BIOS palette, all moving in one slowly
// turning direction, each at its own speed, wrapping at the screen's edges
// and passing behind the caption.
#pragma once

#include <cstdint>

#include "demo/scenes.h"

namespace zp {

// Stars are records 1 to 130 of the point table.
constexpr int kFirstStar = 1;
constexpr int kLastStar = 130;

// The caption's colour: no star writes over a pixel of it.
constexpr uint8_t kCaptionColour = 50;

// One frame of star movement; frame numbers 1, 6, 11, ... turn the direction,
// 1, 11, 21, ... add a pixel to the right.
void MoveStars(uint16_t frame);

}  // namespace zp
