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

// A title point's values in its PointRecord; the fifth is not used.
struct TitlePointView {
    explicit TitlePointView(PointRecord& p)
        : x(p.values[0]), y(p.values[1]), colour(p.values[2]), angle(p.values[3]) {}
    double& x;       // screen column
    double& y;       // screen row
    double& colour;  // rounded when drawn, 41 to 91
    double& angle;   // radians, 0.05 more a frame
};

// Points 0 to 130 on a circle of radius 50 around (-60, -60), off the screen.
void InitTitlePoints(DemoState& demo);
// One frame of the fly-in for points 1 to 130: erase, move, count, draw.
void FlyInStep(DemoState& demo);
// Fly-in frames, one a retrace, until Esc or more than 10 arrivals.
void FlyIn(DemoState& demo);
// One frame of the circling for points 0 to 130: erase, move, widen, draw.
void CircleStep(DemoState& demo);

}  // namespace zp
