// The title: two lines in the big font, then 130 points that fly in from
// beyond the top-left corner and all 131 circling on widening ellipses,
// passing behind the letters. Its steps work on the point table.
#pragma once

#include <cstdint>

#include "demo/demo.h"
#include "demo/scenes.h"

namespace zp {

// Title points 0 to 130 in the point table.
constexpr int kTitlePoints = 131;

// The running title's motion factors (kept in the demo's state).
TitleMotion& Title();

// Points 0 to 130 on a circle of radius 50 around (-60, -60), off the screen.
void InitTitlePoints();
// One frame of the fly-in for points 1 to 130: erase, move, count, draw.
void FlyInStep();
// Fly-in frames, one a retrace, until Esc or more than 10 arrivals.
void FlyIn();
// One frame of the circling for points 0 to 130: erase, move, widen, draw.
void CircleStep();

}  // namespace zp
