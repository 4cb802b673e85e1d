// Code page 437 on a terminal of today: the character shown for each byte,
// and the byte of a character typed. The control codes and 7Fh show as the
// PC shows them (text_screen.h); the rest come from the system's converter.
#pragma once

#include <cstdint>

namespace zp {

// The character a terminal shows for a byte; "?" where the converter has none.
char32_t GlyphOf(std::uint8_t code);

// The byte of a typed character: one of the upper half, a control code or
// 7Fh; -1 where code page 437 has none.
int Cp437ByteOf(char32_t typed);

}  // namespace zp
