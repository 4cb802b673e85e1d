// The big-font typewriter: each letter flashes in colour 255, then after
// 100 ms is drawn in its own colours over the same pixels.
#include "demo/typewriter.h"

#include <algorithm>

#include "demo/demo.h"
#include "platform/pc.h"
#include "support/files.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr int kGlyphColumns = 24;
constexpr int kGlyphRows = 43;
constexpr uint16_t kFlashColour = 255;
constexpr int kLetterDelayMs = 100;
constexpr int16_t kSpaceAdvance = 15;
constexpr int16_t kLetterGap = 4;  // W + 4: three blank columns between letters

uint16_t LowByteFirst(const uint8_t bytes[2]) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint16_t LastColumn(const GlyphRecord& g) { return LowByteFirst(g.lastColumn); }
uint16_t LastRow(const GlyphRecord& g) { return LowByteFirst(g.lastRow); }

}  // namespace

void LoadFont(GlyphMemory& glyphs, const std::string& name) {
    ReadDataFile(name, 0, glyphs.GlyphTable(), kGlyphCount * static_cast<long>(sizeof(GlyphRecord)), ZP_HERE);
}

uint8_t GlyphIndex(char ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch >= 'A' && ch <= 'V') return static_cast<uint8_t>(ch - 'A' + 1);
    if (ch >= 'X' && ch <= 'Z') return static_cast<uint8_t>(ch - 'X' + 23);
    return 0;
}

void DrawGlyph(const GlyphMemory& glyphs, int16_t x, int16_t y, uint8_t glyph, uint16_t colour, bool singleColour) {
    if (glyph < 1 || glyph > kGlyphCount) return;
    const GlyphRecord& g = glyphs.GlyphTable()[glyph - 1];
    // A record from the file may claim more than its 24 x 43 bytes.
    const int lastColumn = std::min<int>(LastColumn(g), kGlyphColumns - 1);
    const int lastRow = std::min<int>(LastRow(g), kGlyphRows - 1);
    for (int i = 0; i <= lastColumn; ++i)
        for (int j = 0; j <= lastRow; ++j) {
            const uint8_t p = g.pixels[i * kGlyphRows + j];
            if (p != 0)
                PutPixel(static_cast<int16_t>(x + i), static_cast<int16_t>(y + j), singleColour ? colour : p);
        }
}

void Typewrite(const GlyphMemory& glyphs, int16_t x, int16_t y, const Text& text) {
    const Text letters = text.substr(0, kMaxTextLength);
    int16_t pen = x;
    for (char ch : letters) {
        const uint8_t glyph = GlyphIndex(ch);
        if (ch != ' ') DrawGlyph(glyphs, pen, y, glyph, kFlashColour, true);
        pc::Delay(kLetterDelayMs);
        if (ch != ' ') DrawGlyph(glyphs, pen, y, glyph, 0, false);
        // A character without a glyph moves on as a space does.
        const int advance = glyph == 0 ? kSpaceAdvance : LastColumn(glyphs.GlyphTable()[glyph - 1]) + kLetterGap;
        pen = static_cast<int16_t>(pen + advance);
    }
}

void PrepareTypewriter(GlyphMemory& glyphs) {
    ShowPalette(1);
    LoadFont(glyphs, "Fontit.DAT");
}

}  // namespace zp
