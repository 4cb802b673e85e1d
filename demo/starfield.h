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

// A star's values in its PointRecord; the third is not used.
struct StarView {
    explicit StarView(PointRecord& p) : x(p.values[0]), y(p.values[1]), direction(p.values[3]), speed(p.values[4]) {}
    double& x;          // 1 to 320 while the stars move
    double& y;          // 1 to 199
    double& direction;  // radians, shared by all stars
    double& speed;      // a whole 1 to 5
};

// The caption's colour: no star writes over a pixel of it.
constexpr uint8_t kCaptionColour = 50;

// One frame of star movement; frame numbers 1, 6, 11, ... turn the direction,
// 1, 11, 21, ... add a pixel to the right.
void MoveStars(DemoState& demo, uint16_t frame);

}  // namespace zp
