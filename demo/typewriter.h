// The big font of "Fontit.DAT" and its typewriter. The glyph table shares its
// memory with the presents picture, so every user loads the font right before
// typing.
#pragma once

#include <cstdint>
#include <string>

#include "demo/scenes.h"

namespace zp {

// The 25 records of the named file into the glyph table; a missing or short
// file is a run-time error (2 or 100).
void LoadFont(GlyphMemory& glyphs, const std::string& name);
// A to V are glyphs 1 to 22, X to Z 23 to 25, lower case as upper case; every
// other character (W too) has none: 0.
uint8_t GlyphIndex(char ch);
// Glyph 1..25 with its top-left corner at (x, y) through PutPixel: the whole
// letter in colour when singleColour is set, else in its own colours.
void DrawGlyph(const GlyphMemory& glyphs, int16_t x, int16_t y, uint8_t glyph, uint16_t colour, bool singleColour);

}  // namespace zp
