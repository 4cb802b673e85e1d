// The demo's scenes, in the order the running order calls them.
#pragma once

#include <cstdint>

#include "demo/demo.h"
#include "support/support.h"

namespace zp {

// Big-font typewriter (typewriter.cpp).
void PrepareTypewriter(GlyphMemory& glyphs);
void Typewrite(const GlyphMemory& glyphs, int16_t x, int16_t y, const Text& text);

// The bouncing presents band (presents.cpp).
void PresentsScene(GlyphMemory& glyphs);

// Small letters flash-typed over a picture (flash_text.cpp).
void FlashTypeText(int16_t x, int16_t y, uint16_t colour, const Text& text);

// The orbiting small picture (orbit.cpp).
void OrbitScene(const DemoState& demo);

// The title with flying and circling points (title.cpp).
void TitleScene(DemoState& demo);

// Two pages of greetings over a picture (greetings.cpp).
void GreetingsScene();

// The starfield behind its caption (starfield.cpp).
void StarfieldScene(DemoState& demo);

}  // namespace zp
