/*
 * Draws pixels, lines, fills and ROM-font text straight into the 320x200 video memory, one byte
 * per pixel. The 8x8 text goes through PutPixel and so shares its clipping, while DrawText16,
 * DrawLine and GetPixel work out a 16-bit offset themselves and clip nothing: a coordinate past
 * one edge lands elsewhere in the segment. The 8x16 font pointer is kept in Support(), so
 * InitRomFont has to run within the current SupportRun before DrawText16 draws anything.
 */
#include "support/screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/pc.h"

namespace zp {

namespace {

// Screen byte of (x, y) as the 16-bit offset into segment A000h.
uint16_t Offset(int x, int y) { return static_cast<uint16_t>(y * pc::kScreenWidth + x); }

size_t TextLength(const Text& text) { return std::min(text.size(), kMaxTextLength); }

// The mask folds codes 128 to 255 onto 0 to 127 and so keeps the glyph index below 128: 0xC1 is
// drawn as 0x41, 'A'.
uint8_t GlyphCode8x8(char ch) { return static_cast<uint8_t>(ch) & 0x7F; }

void DrawText8Rows(int16_t x, int16_t y, uint16_t colour, const Text& text, bool shaded) {
    const uint8_t* font = pc::RomFont8x8();
    for (size_t k = 1; k <= TextLength(text); ++k) {
        const uint8_t* glyph = font + GlyphCode8x8(text[k - 1]) * 8;
        for (int r = 0; r < 8; ++r) {
            // With shading and colour 16, row 0 is drawn in 17 and row 7 in 24.
            const uint16_t rowColour = shaded ? static_cast<uint16_t>(colour + r + 1) : colour;
            for (int b = 0; b < 8; ++b)
                if (glyph[r] & (0x80 >> b))
                    PutPixel(static_cast<int16_t>(x + 8 * (k - 1) + b), static_cast<int16_t>(y + r),
                             rowColour);
        }
    }
}

}  // namespace

void InitRomFont() { Support().romFontPointer = pc::RomFont8x16(); }

void SetVideoMode(uint16_t mode) { pc::SetMode(static_cast<uint8_t>(mode)); }

void WaitRetrace() { pc::WaitVerticalRetrace(); }

void PutPixel(int16_t x, int16_t y, uint16_t colour) {
    // As unsigned values, negative coordinates become large, -1 turning into 65535, so the upper
    // bounds reject them too.
    const uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
    if (ux >= 1 && ux <= 318 && uy >= 1 && uy <= 198) pc::Video()[Offset(ux, uy)] = static_cast<uint8_t>(colour);
}

uint8_t GetPixel(int16_t x, int16_t y) { return pc::Video()[Offset(x, y)]; }

void ClearScreen(uint16_t colour) {
    std::fill_n(pc::Video().bytes, pc::kScreenBytes, static_cast<uint8_t>(colour));
}

void DrawText16(int16_t x, int16_t y, uint16_t colour, const Text& text) {
    const uint8_t* font = Support().romFontPointer;
    if (!font) return;  // InitRomFont has not run
    pc::VideoMemory& video = pc::Video();
    for (size_t k = 1; k <= TextLength(text); ++k) {
        const uint8_t* glyph = font + static_cast<uint8_t>(text[k - 1]) * 16;
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b)
                if (glyph[r] & (0x80 >> b))
                    video[Offset(x + 8 * static_cast<int>(k) + b, y + r)] = static_cast<uint8_t>(colour);
    }
}

void DrawText8(int16_t x, int16_t y, uint16_t colour, const Text& text) {
    DrawText8Rows(x, y, colour, text, false);
}

void DrawText8Shaded(int16_t x, int16_t y, uint16_t colour, const Text& text) {
    DrawText8Rows(x, y, colour, text, true);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
    pc::VideoMemory& video = pc::Video();
    const uint8_t c = static_cast<uint8_t>(colour);
    if (y1 == y2) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) video[Offset(x, y1)] = c;
        return;
    }
    if (x1 == x2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) video[Offset(x1, y)] = c;
        return;
    }
    const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // Walk from the end point with the smaller major coordinate.
    const bool fromFirst = xMajor ? x1 < x2 : y1 < y2;
    int x = fromFirst ? x1 : x2, y = fromFirst ? y1 : y2;
    const int otherMinor = xMajor ? (fromFirst ? y2 : y1) : (fromFirst ? x2 : x1);
    const int minorStep = otherMinor > (xMajor ? y : x) ? 1 : -1;
    // The sign of d decides whether the minor coordinate moves along with this step (Bresenham).
    // From (0,0) to (4,2), d runs 0, -4, 0, -4, 0 and the pixels are (0,0), (1,1), (2,1), (3,2),
    // (4,2).
    int d = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        video[Offset(x, y)] = c;
        if (d < 0) {
            d += 2 * minor;
        } else {
            d += 2 * (minor - major);
            (xMajor ? y : x) += minorStep;
        }
        (xMajor ? x : y) += 1;
    }
}

}  // namespace zp
