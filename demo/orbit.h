// The orbiting small picture: its stretch and the zoom about the centre.
#pragma once

#include <cstdint>

#include "demo/demo.h"

namespace zp {

// Draws the small picture scaled into the rectangle with these corners, in
// either order: x1 to x2 - 1 wide, y1 to y2 high, every byte opaque.
void DrawPictureStretched(const DemoState& demo, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);

// The screen coordinate moved toward column 160 (row 100) by the share r/160
// of its distance; a negative r moves it outward.
int16_t ZoomX(int16_t x, int16_t r);
int16_t ZoomY(int16_t y, int16_t r);

}  // namespace zp
