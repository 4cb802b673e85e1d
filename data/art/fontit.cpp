// Fontit.DAT: the big font, 25 letters A to Z without W, each a glyph record
// of 24 columns x 43 rows. Colour 1 is the outline and the hard shadow; 2
// to 41 are ten bands from the top of the letter to its bottom, four
// shades each (2 + 4 * band + shade: shade 0 the anti-aliased edge, 1 the
// bevel turned from the light, 2 the face, 3 the bevel that catches it). Palettes 1 and 6 colour the same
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
constexpr int kCapRows = 33;     // letter height inside the outline
constexpr int kTopRow = 4;       // the first row of the letter, centring it in its box
constexpr int kMaxInkColumns = 21;
constexpr int kDetail = 4;       // the letters are drawn this much larger, then reduced
constexpr int kOutline = 1;
constexpr float kSqueeze = 0.9f;  // a little narrower than the font's own letters
constexpr int kBands = 10, kShades = 4;
constexpr int kHorizonBand = 5;    // the chrome's sky is bands 0-4, its ground 5-9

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
                    const float y = static_cast<float>(capTop) + (static_cast<float>(j - kTopRow) + (b + 0.5f) / 4) * rowStep;
                    sum += MaskAt(big, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
                }
            out.value[static_cast<size_t>(j * kGlyphColumns + i)] = sum / 16.0f;
        }
    return out;
}

// The band of a face pixel: the row's place down the letter, the bevel's
// tilt moving the reflection up or down. Every band is a run of whole rows
// and the chrome's horizon stays a hard line.
int BandAt(int j, float tilt) {
    const float row = static_cast<float>(j - kTopRow) / (kCapRows - 1);
    const int band = std::clamp(static_cast<int>(std::floor(row * (kBands - 1) + 0.5f + tilt)), 0, kBands - 1);
    // Keep each half on its own side of the horizon.
    const bool sky = row * (kBands - 1) + 0.5f < kHorizonBand;
    return sky ? std::min(band, kHorizonBand - 1) : std::max(band, kHorizonBand);
}

Glyph DrawLetter(char letter, int pixelSize, int capHeightBig) {
    const float rowStep = static_cast<float>(capHeightBig) / kCapRows;
    // Strokes a little lighter than the font's own, and the A lighter still,
    // so that its counter stays open at this size.
    const float weight = letter == 'A' ? -11.0f : -6.0f;
    const Mask big = RenderLettering(std::string(1, letter), Typeface::SansBold, pixelSize, kSqueeze, 0, 0, weight);
    float columnStep = rowStep;
    int inkColumns = static_cast<int>(std::ceil(static_cast<float>(big.width) / columnStep));
    if (inkColumns > kMaxInkColumns) {
        inkColumns = kMaxInkColumns;
        columnStep = static_cast<float>(big.width) / kMaxInkColumns;
    }
    const int capTop = big.baseline - capHeightBig;
    const Mask cover = ReduceLetter(big, capTop, columnStep, rowStep, inkColumns + 2 * kOutline);

    // Solid face where the letter covers most of a cell, the anti-aliased
    // edge where it covers part of one.
    Mask solid = MakeMask(kGlyphColumns, kGlyphRows);
    for (size_t k = 0; k < solid.value.size(); ++k) solid.value[k] = cover.value[k] >= 0.5f ? 1.0f : 0.0f;
    const Mask height = BlurMask(solid, 1);
    Glyph glyph;
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j) {
            const float c = MaskAt(cover, i, j);
            if (c >= 0.22f) {
                // Light from the upper left: slopes facing it brighten, the others darken.
                const float dx = MaskAt(height, i + 1, j) - MaskAt(height, i - 1, j);
                const float dy = MaskAt(height, i, j + 1) - MaskAt(height, i, j - 1);
                const float lit = dx * 0.6f + dy * 0.9f;
                int shade = 2;
                // Firm thresholds, so the bevels are runs, never lone bright pixels.
                if (lit > 0.26f) shade = 3;
                if (lit < -0.2f) shade = 1;
                if (c < 0.5f) shade = 0;
                const int band = BandAt(j, -dy * 1.2f);
                glyph.pixels[i][j] = static_cast<uint8_t>(2 + band * kShades + shade);
            } else {
                bool edge = false;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) edge = edge || MaskAt(cover, i + di, j + dj) >= 0.22f;
                if (edge) glyph.pixels[i][j] = 1;
            }
        }
    // A hard shadow one pixel down and right in the outline's colour: the
    // outline doubles on the lower right and the letters stand off the screen.
    for (int i = kGlyphColumns - 1; i >= 1; --i)
        for (int j = kGlyphRows - 1; j >= 1; --j)
            if (glyph.pixels[i][j] == 0 && glyph.pixels[i - 1][j - 1] != 0) glyph.pixels[i][j] = 1;
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j)
            if (glyph.pixels[i][j] != 0) {
                glyph.lastColumn = std::max(glyph.lastColumn, i);
                glyph.lastRow = std::max(glyph.lastRow, j);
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

// Fills the 40 face entries from one colour per band: shade 2 the band's
// colour, 1 and 0 darker toward the outline, 3 the lit bevel: brighter
// toward highlight, or, with hotter set, the colour of the band that many
// steps up the ramp, so fire stays fire where it catches the light.
void FillFace(Palette& palette, const std::vector<Rgb>& bands, Rgb highlight, Rgb outline, int hotter = 0) {
    for (int band = 0; band < kBands; ++band) {
        const Rgb c = bands[static_cast<size_t>(band)];
        const int first = 2 + band * kShades;
        SetEntry(palette, first + 0, Mix(c, outline, 0.55f));
        SetEntry(palette, first + 1, Mix(c, outline, 0.38f));
        SetEntry(palette, first + 2, c);
        const Rgb lit = hotter > 0 ? Mix(bands[static_cast<size_t>(std::max(0, band - hotter))], highlight, 0.25f)
                                   : Mix(c, highlight, 0.6f);
        SetEntry(palette, first + 3, lit);
    }
}

std::vector<Rgb> Bands(const std::vector<Rgb>& stops, int count) {
    std::vector<Rgb> out;
    for (int k = 0; k < count; ++k)
        out.push_back(Gradient(stops, count == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(count - 1)));
    return out;
}

// Chrome on black: a deep blue sky that brightens to the horizon, a hard
// line, then the ground from dark umber up to pale gold.
Palette MakeTypewriterPalette() {
    Palette palette{};
    const Rgb outline = Hex(0x0a1020);
    SetEntry(palette, 1, Hex(0x1c2440));
    std::vector<Rgb> bands = Bands({Hex(0x14308a), Hex(0x3c7ce0), Hex(0x90c4f8), Hex(0xffffff)}, kHorizonBand);
    const std::vector<Rgb> ground = Bands({Hex(0x3a1a06), Hex(0x8a5018), Hex(0xd89848), Hex(0xffe8b0)}, kBands - kHorizonBand);
    bands.insert(bands.end(), ground.begin(), ground.end());
    FillFace(palette, bands, Hex(0xffffff), outline);
    return palette;
}

// Fire for the title: white-hot at the top through yellow and orange into
// a deep dark red, one even run across all ten bands, the lit bevels hot
// yellow from higher up the same ramp, inside a deep maroon outline that
// keeps clear of the blue paths; then the points' rainbow from 41 on.
Palette MakeTitlePalette() {
    Palette palette{};
    SetEntry(palette, 1, Hex(0x4a0818));
    const std::vector<Rgb> bands =
        Bands({Hex(0xfff8d0), Hex(0xffe060), Hex(0xffa828), Hex(0xf06414), Hex(0xb82410), Hex(0x741008), Hex(0x480404)}, kBands);
    FillFace(palette, bands, Hex(0xffffe0), Hex(0x200404), 3);
    // 41 is both the last face shade and the rainbow's first colour: ice,
    // a cold light reflected on the letters' lowest bevel, and cold trails.
    SetEntry(palette, 41, Hex(0x90c0ff));
    FillRamp(palette, 42, 91,
             {EntryColour(palette, 41), Hex(0x3050ff), Hex(0xa040ff), Hex(0xff40c0), Hex(0xff9010), Hex(0xfff020),
              Hex(0x30e030), Hex(0x20e0e0)});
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
