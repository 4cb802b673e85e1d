// Fontit.DAT: the big font, 25 letters A to Z without W, each a glyph record
// of 24 columns x 43 rows: colour 1 is the outline, 2 to 41 the face from
// its top to its bottom with a bevel. Palettes 1 and 6 colour the same
// indices two ways: chrome for "demo called", fire and gold for the title.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kGlyphColumns = 24;
constexpr int kGlyphRows = 43;
constexpr int kRecordSize = 1036;
constexpr int kCapRows = 37;     // letter height inside the outline
constexpr int kMaxInkColumns = 22;
constexpr int kDetail = 4;       // the letters are drawn this much larger, then reduced
constexpr int kOutline = 1;
constexpr float kSqueeze = 0.82f;  // narrower than the font's own letters
constexpr int kFaceFirst = 2, kFaceLast = 41;

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

struct Glyph {
    uint8_t pixels[kGlyphColumns][kGlyphRows] = {};
    int lastColumn = 0, lastRow = 0;
};

// Coverage of the reduced glyph, cell (i, j) of the 24 x 43 box.
Mask ReduceLetter(const Mask& big, int capTop, float columnStep, float rowStep, int columns) {
    Mask out = MakeMask(kGlyphColumns, kGlyphRows);
    for (int j = 0; j < kGlyphRows; ++j)
        for (int i = 0; i < columns; ++i) {
            float sum = 0;
            for (int b = 0; b < 4; ++b)
                for (int a = 0; a < 4; ++a) {
                    const float x = (static_cast<float>(i - kOutline) + (a + 0.5f) / 4) * columnStep;
                    const float y = static_cast<float>(capTop) + (static_cast<float>(j - kOutline) + (b + 0.5f) / 4) * rowStep;
                    sum += MaskAt(big, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
                }
            out.value[static_cast<size_t>(j * kGlyphColumns + i)] = sum / 16.0f;
        }
    return out;
}

Glyph DrawLetter(char letter, int pixelSize, int capHeightBig) {
    const float rowStep = static_cast<float>(capHeightBig) / kCapRows;
    const Mask big = RenderLettering(std::string(1, letter), Typeface::SansBold, pixelSize, kSqueeze, 0, 0);
    float columnStep = rowStep;
    int inkColumns = static_cast<int>(std::ceil(static_cast<float>(big.width) / columnStep));
    if (inkColumns > kMaxInkColumns) {
        inkColumns = kMaxInkColumns;
        columnStep = static_cast<float>(big.width) / kMaxInkColumns;
    }
    const int capTop = big.baseline - capHeightBig;
    const Mask cover = ReduceLetter(big, capTop, columnStep, rowStep, inkColumns + 2 * kOutline);

    Glyph glyph;
    Mask face = MakeMask(kGlyphColumns, kGlyphRows);
    for (size_t k = 0; k < face.value.size(); ++k) face.value[k] = cover.value[k] >= 0.45f ? 1.0f : 0.0f;
    const Mask height = BlurMask(face, 1);
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j) {
            if (MaskAt(face, i, j) > 0) {
                // The face colour runs down the letter; slopes facing up catch the sky.
                const float slope = MaskAt(height, i, j + 1) - MaskAt(height, i, j - 1);
                const float sideways = MaskAt(height, i + 1, j) - MaskAt(height, i - 1, j);
                const float row = static_cast<float>(j - kOutline) / (kCapRows - 1);
                const float t = Clamp01(row - slope * 0.35f - sideways * 0.12f);
                glyph.pixels[i][j] = static_cast<uint8_t>(kFaceFirst + std::lround(t * (kFaceLast - kFaceFirst)));
            } else {
                bool edge = false;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) edge = edge || MaskAt(face, i + di, j + dj) > 0;
                if (edge) glyph.pixels[i][j] = 1;
            }
            if (glyph.pixels[i][j] != 0) {
                glyph.lastColumn = std::max(glyph.lastColumn, i);
                glyph.lastRow = std::max(glyph.lastRow, j);
            }
        }
    return glyph;
}

void AppendRecord(std::vector<uint8_t>& out, const Glyph& glyph) {
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j) out.push_back(glyph.pixels[i][j]);
    out.push_back(static_cast<uint8_t>(glyph.lastColumn & 255));
    out.push_back(static_cast<uint8_t>(glyph.lastColumn >> 8));
    out.push_back(static_cast<uint8_t>(glyph.lastRow & 255));
    out.push_back(static_cast<uint8_t>(glyph.lastRow >> 8));
}

// The letters on black: outline at 1, the chrome sky above the horizon and
// the ground below it.
Palette MakeTypewriterPalette() {
    Palette palette{};
    SetEntry(palette, 1, Hex(0x283858));
    FillRamp(palette, 2, 21, {Hex(0x0c1850), Hex(0x2050b0), Hex(0x60a0f0), Hex(0xd8ecff)});
    FillRamp(palette, 22, 41, {Hex(0x3a1c08), Hex(0x8a4c18), Hex(0xe0a050), Hex(0xfff0c8)});
    return palette;
}

// Fire and gold for the title, then the rainbow of its points from 41 on.
Palette MakeTitlePalette() {
    Palette palette{};
    SetEntry(palette, 1, Hex(0x401008));
    FillRamp(palette, 2, 21, {Hex(0xfffff0), Hex(0xfff080), Hex(0xffc030), Hex(0xe07010)});
    FillRamp(palette, 22, 41, {Hex(0x601008), Hex(0xb02810), Hex(0xff5018), Hex(0xff2010)});
    FillRamp(palette, 41, 91,
             {Hex(0xff2010), Hex(0xff9010), Hex(0xfff020), Hex(0x30e030), Hex(0x20e0e0), Hex(0x3050ff),
              Hex(0xa040ff), Hex(0xff40c0)});
    return palette;
}

}  // namespace

FontArt MakeBigFont() {
    // The height of a capital H at the large size sets the scale for all.
    const int pixelSize = kCapRows * kDetail * 100 / 72;
    const int capHeightBig = RenderLettering("H", Typeface::SansBold, pixelSize, kSqueeze, 0, 0).height;
    FontArt font;
    for (const char* letter = kLetters; *letter; ++letter)
        AppendRecord(font.bytes, DrawLetter(*letter, pixelSize, capHeightBig));
    static_assert(kGlyphColumns * kGlyphRows + 4 == kRecordSize);
    font.typewriter = MakeTypewriterPalette();
    font.title = MakeTitlePalette();
    return font;
}

}  // namespace art
