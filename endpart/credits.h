// The credit pages: texts typed letter by letter in the 8x16 ROM font over
// the pictures, each letter first in its flash colour.
#pragma once

#include <cstdint>

#include "support/support.h"

namespace zp {

struct PageText {
    int16_t x, y;
    uint16_t colour;
    const char* text;
};

extern const PageText kCodePage[5];
extern const PageText kGfxPage[5];
extern const PageText kMuzakPage[3];
extern const PageText kMembersPage[3];
// Typed on the members page at x 170, y 65 + 15k, colour 120.
extern const char* const kMemberList[8];

// Letter k (from 1) at x + 10k in colour + 10, then after 0.12 s in colour.
void TypeText16(int16_t x, int16_t y, uint16_t colour, const Text& text);
// The texts of a page, in order, without a pause between them.
template <size_t N>
void TypePage(const PageText (&page)[N]) {
    for (const PageText& t : page) TypeText16(t.x, t.y, t.colour, t.text);
}
void TypeMemberList();

}  // namespace zp
