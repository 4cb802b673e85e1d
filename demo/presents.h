// The presents band: a picture from "presents.dat" that drops from the top of
// the screen and bounces to rest near row 79. It is read into the glyph
// table's memory, which it overwrites.
#pragma once

#include <cstdint>
#include <string>

#include "demo/scenes.h"

namespace zp {

// Bytes of the picture shown: 54 full rows and 220 pixels of a 55th.
constexpr int kPresentsShownBytes = 17'500;

// 25,900 bytes of the named file into the glyph table's memory; a missing or
// short file is a run-time error (2 or 100).
void LoadPresents(GlyphMemory& glyphs, const std::string& name);
// The shown bytes to the screen from byte row * 320 on, in one block copy;
// nothing else on the screen changes.
void ShowPresentsAt(const GlyphMemory& glyphs, int16_t row);

}  // namespace zp
