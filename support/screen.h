// Screen primitives of the 320x200 mode: mode set, retrace, pixels, fill,
// lines and the two ROM character tables. Everything is drawn straight into
// video memory; scenes wait for the retrace themselves.
#pragma once

#include <cstdint>

#include "support/support.h"

namespace zp {

constexpr uint16_t kMode13h = 0x13;
constexpr uint16_t kTextMode = 0x03;

// Fetches the 8x16 table from the video BIOS; once, before the first DrawText16.
void InitRomFont();
void SetVideoMode(uint16_t mode);
// Returns once a vertical retrace is in progress (at once during one).
void WaitRetrace();

// Writes the pixel only inside 1..318 x 1..198 (the frame is never drawn).
void PutPixel(int16_t x, int16_t y, uint16_t colour);
// No clipping.
uint8_t GetPixel(int16_t x, int16_t y);
void ClearScreen(uint16_t colour);

// 8x16 text straight to the screen: character k (from 1) at x + 8k; no clipping.
void DrawText16(int16_t x, int16_t y, uint16_t colour, const Text& text);
// 8x8 text through PutPixel: character k (from 1) at x + 8(k - 1).
void DrawText8(int16_t x, int16_t y, uint16_t colour, const Text& text);
// As DrawText8, glyph row r in colour + r + 1.
void DrawText8Shaded(int16_t x, int16_t y, uint16_t colour, const Text& text);
// Both end points drawn; no clipping.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);

}  // namespace zp
