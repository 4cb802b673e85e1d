// Fontit.DAT: the big font, 25 letters A to Z without W, each a glyph record
// of 24 columns x 43 rows. The letters are the group's own face, blocked out
// on the pixel grid: heavy stems, square bowls with the top-left and
// bottom-right corners cut away, shaded as metal pushed two pixels back.
// Palettes 1 and 6 colour the same indices two ways: chrome under a
// mountain horizon for "demo called", fire for the title.
#include <algorithm>
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kGlyphColumns = 24;
constexpr int kGlyphRows = 43;
constexpr int kRecordSize = 1036;
constexpr int kInkLeft = 1, kInkTop = 2;  // room for the outline above and to the left

// The face's proportions, in pixels.
constexpr float kCap = 37;                  // letter height
constexpr float kStem = 7, kArm = 6;        // vertical and horizontal strokes
constexpr float kMidTop = 16, kMidBottom = 21;  // the middle bar
constexpr float kCut = 6, kNick = 4;        // the big and the small corner cuts
constexpr float kStemCut = 4;               // the cut on a straight stem's corner
constexpr float kInner = 2;                 // counters' corners

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

struct Glyph {
    uint8_t pixels[kGlyphColumns][kGlyphRows] = {};
    int lastColumn = 0, lastRow = 0;
};

// Each capital as a silhouette and the pieces cut from it.
LetterShape CapitalShape(char letter) {
    constexpr float H = kCap, S = kStem, T = kArm;
    float w = 20;
    Polygon outer = Box(0, 0, w, H, kCut, kNick, kCut, kNick);
    std::vector<LetterPiece> pieces;
    switch (letter) {
        case 'A':
            outer = Box(0, 0, w, H, kCut + 2, kCut + 2, 0, 0);
            pieces = {Cut(Box(S, T, w - S, kMidTop, 3, 3, 0, 0)), Cut(Box(S, kMidBottom, w - S, H + 1))};
            break;
        case 'B':
            outer = Box(0, 0, w, H, kStemCut, kCut, kCut, 0);
            pieces = {Cut(Box(S, T, w - S, kMidTop, 0, kInner, kInner, 0)),
                      Cut(Box(S, kMidBottom, w - S, H - T, 0, kInner, kInner, 0)),
                      Cut({{w + 1, kMidTop - 2}, {w - 3, (kMidTop + kMidBottom) / 2}, {w + 1, kMidBottom + 2}})};
            break;
        case 'C':
            pieces = {Cut(Box(S, T, w + 1, H - T, kInner, 0, 0, 0))};
            break;
        case 'D':
            outer = Box(0, 0, w, H, kStemCut, kCut, kCut, 0);
            pieces = {Cut(Box(S, T, w - S, H - T, 0, kInner + 1, kInner + 1, 0))};
            break;
        case 'E':
        case 'F':
            w = 18;
            outer = Box(0, 0, w, H, kStemCut, 0, letter == 'E' ? kStemCut : 0, 0);
            pieces = {Cut(Box(S, T, w + 1, kMidTop)), Cut(Box(w - 3, kMidTop - 1, w + 1, kMidBottom + 1)),
                      Cut(Box(S, kMidBottom, w + 1, letter == 'E' ? H - T : H + 1))};
            break;
        case 'G':
            pieces = {Cut(Box(S, T, w + 1, H - T, kInner, 0, 0, 0)), Add(Box(w - S, 19, w, H)),
                      Add(Box(w / 2 + 1, 17, w, 22))};
            break;
        case 'H':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(S, -1, w - S, kMidTop)), Cut(Box(S, kMidBottom, w - S, H + 1))};
            break;
        case 'I':
            w = 7;
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            break;
        case 'J':
            w = 18;
            outer = Box(0, 0, w, H, 0, 0, kCut, kCut);
            pieces = {Cut(Box(-1, -1, w - S, H - T, 0, 0, kInner, 0)), Add(Box(0, 23, S, H)),
                      Cut({{w - S - 1, -1}, {w - S + kStemCut, -1}, {w - S - 1, kStemCut + 1}})};
            break;
        case 'K':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut(Box(S, -1, w + 1, H + 1)), Add({{S - 1, 13}, {w - 7, 0}, {w, 0}, {S + 3, 21}}),
                      Add({{S + 1, 16}, {S + 6, 16}, {w, H}, {w - 7, H}})};
            break;
        case 'L':
            w = 17;
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(S, -1, w + 1, H - T))};
            break;
        case 'M':
            // Lighter stems, and arms that leave each stem's top for the middle.
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(S - 2, -1, w - S + 2, H + 1)),
                      Add({{0, 0}, {S - 2, 0}, {w / 2 + 2.5f, 16}, {w / 2 - 2.5f, 16}}),
                      Add({{w - S + 2, 0}, {w, 0}, {w / 2 + 2.5f, 16}, {w / 2 - 2.5f, 16}}),
                      Add({{w / 2 - 2.5f, 15}, {w / 2 + 2.5f, 15}, {w / 2, 20}})};
            break;
        case 'N':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut({{S, 15}, {w - S, H + 1}, {S, H + 1}}), Cut({{S, -1}, {w - S, -1}, {w - S, 22}})};
            break;
        case 'O':
            pieces = {Cut(Box(S, T, w - S, H - T, kInner, 0, kInner, 0))};
            break;
        case 'P':
        case 'R':
            outer = Box(0, 0, w, H, kStemCut, kCut, 0, 0);
            pieces = {Cut(Box(S, T, w - S, kMidTop + 1, 0, kInner, kInner, 0)), Cut(Box(S, 22, w + 1, H + 1)),
                      Cut({{w - kCut, 22}, {w + 1, 22}, {w + 1, 22 - kCut - 1}})};
            if (letter == 'R') pieces.push_back(Add({{w - 13, 22}, {w - 7, 22}, {w, H}, {w - 6, H}}));
            break;
        case 'Q':
            outer = Box(0, 0, w, H, kCut, kNick, 0, kNick);
            pieces = {Cut(Box(S, T, w - S, H - T, kInner, 0, kInner, 0)),
                      Add({{w / 2 - 2, H - 12}, {w / 2 + 3, H - 12}, {w + 1, H}, {w - 4, H}})};
            break;
        case 'S':
            pieces = {Cut(Box(S, T, w + 1, kMidTop, kInner, 0, 0, 0)),
                      Cut(Box(-1, kMidBottom, w - S, H - T, 0, 0, kInner, 0))};
            break;
        case 'T':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut(Box(-1, T, w / 2 - 3, H + 1)), Cut(Box(w / 2 + 3, T, w + 1, H + 1)),
                      Cut({{w / 2 + 3, H - 3}, {w / 2 + 3, H + 1}, {w / 2 - 1, H + 1}})};
            break;
        case 'U':
            outer = Box(0, 0, w, H, kStemCut, 0, kCut, kNick);
            pieces = {Cut(Box(S, -1, w - S, H - T, 0, 0, kInner, 0))};
            break;
        case 'V':
            outer = {{0, 0}, {w, 0}, {w / 2 + 3.5f, H}, {w / 2 - 3.5f, H}};
            pieces = {Cut({{S + 1, -1}, {w - S - 1, -1}, {w / 2, H - T - 4}})};
            break;
        case 'X':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut({{S + 1, -1}, {w - S - 1, -1}, {w / 2, 14}}), Cut({{S + 1, H + 1}, {w - S - 1, H + 1}, {w / 2, H - 14}}),
                      Cut({{-1, 4}, {-1, H - 4}, {w / 2 - 4, H / 2}}), Cut({{w + 1, 4}, {w + 1, H - 4}, {w / 2 + 4, H / 2}})};
            break;
        case 'Y':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut({{S + 1, -1}, {w - S - 1, -1}, {w / 2, 12}}),
                      Cut({{-1, 10}, {w / 2 - 3, 21}, {w / 2 - 3, H + 1}, {-1, H + 1}}),
                      Cut({{w + 1, 10}, {w / 2 + 3, 21}, {w / 2 + 3, H + 1}, {w + 1, H + 1}})};
            break;
        case 'Z':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut({{-1, T}, {w - S - 5, T}, {-1, H - T - 12}}), Cut({{w + 1, T + 12}, {w + 1, H - T}, {S + 5, H - T}})};
            break;
        default:
            break;
    }
    return {static_cast<int>(w), std::move(outer), std::move(pieces)};
}

// Where the chrome's horizon rises into a letter: a range of hills,
// column by column, a different stretch of it in every letter.
std::vector<int> Hills(int letter) {
    static const int kRange[] = {0, 1, 2, 4, 3, 2, 1, 1, 0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 3, 5, 6, 4, 2, 1, 0, 0, 1, 0, 2, 1};
    constexpr int n = static_cast<int>(sizeof kRange / sizeof kRange[0]);
    std::vector<int> out;
    for (int x = 0; x < kGlyphColumns; ++x) out.push_back(kRange[(x + letter * 5) % n]);
    return out;
}

Glyph DrawLetter(char letter) {
    const LetterShape shape = CapitalShape(letter);
    const Mask ink = RasterizeLetter(shape, kGlyphColumns, kGlyphRows, kInkLeft, kInkTop);
    MetalStyle style;
    style.depth = 2;
    style.horizon = 0.52f;
    style.hills = Hills(letter - 'A');
    // A star on the upper cut of the O and the A, where the lamp meets it.
    const float cut = letter == 'A' ? kCut + 2 : kCut;
    if (letter == 'O' || letter == 'A') style.glints = {{kInkLeft + cut / 2, kInkTop + cut / 2}};
    const std::vector<uint8_t> shaded = ShadeMetal(ink, kInkTop, static_cast<int>(kCap), style);
    Glyph glyph;
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j) {
            const uint8_t p = shaded[static_cast<size_t>(j * kGlyphColumns + i)];
            glyph.pixels[i][j] = p;
            if (p != 0) {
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

// Chrome on black, the title card's own: a deep blue sky that whitens to
// the horizon, a dark umber ground rising to pale gold.
Palette MakeTypewriterPalette() {
    Palette palette{};
    const MetalColours c{
        .sky = {Hex(0x1a348a), Hex(0x2a56b4), Hex(0x4684dc), Hex(0x8cc0f8), Hex(0xf4faff)},
        .ground = {Hex(0x2a1004), Hex(0x5a2c08), Hex(0x9a5c18), Hex(0xd49c44), Hex(0xfce0a0)},
        .outline = Hex(0x1e2646),
        .light = Hex(0xffffff),
        .dark = Hex(0x0a0c1c),
        .depthBottom = Hex(0x5a3c20),
        .depthSide = Hex(0x26345c),
        .depthCorner = Hex(0x3c4c7c),
        .depthLow = Hex(0x3a2614),
        .deepShadow = Hex(0x141a30),
        .shine = Hex(0xf0f8ff),
        .glint = Hex(0xffffff),
        .coldRim = Hex(0x5c88d8),
    };
    FillMetal(palette, c);
    return palette;
}

// Fire for the title: white-hot at the top through yellow and orange into
// a deep red, the lit bevels hot yellow, inside a maroon outline that keeps
// clear of the blue paths; then the points' rainbow from 41 on.
Palette MakeTitlePalette() {
    Palette palette{};
    const MetalColours c{
        .sky = {Hex(0xfffce8), Hex(0xfff098), Hex(0xffd050), Hex(0xffa428)},
        .ground = {Hex(0x7c1006), Hex(0xa82008), Hex(0xd8400e), Hex(0xf87018), Hex(0xffa830)},
        .outline = Hex(0x4a0818),
        .light = Hex(0xffffc0),
        .dark = Hex(0x200404),
        .depthBottom = Hex(0x801808),
        .depthSide = Hex(0x681010),
        .depthCorner = Hex(0x9a2c10),
        .depthLow = Hex(0x540c08),
        .deepShadow = Hex(0x300408),
        .shine = Hex(0xffffd8),
        .glint = Hex(0xffffff),
        // 41 is both the letters' cold rim and the rainbow's first colour: ice,
        // a cold light under the letters, and cold trails.
        .coldRim = Hex(0x90c0ff),
    };
    FillMetal(palette, c);
    FillRamp(palette, 42, 91,
             {EntryColour(palette, metal::kColdRim), Hex(0x3050ff), Hex(0xa040ff), Hex(0xff40c0), Hex(0xff9010),
              Hex(0xfff020), Hex(0x30e030), Hex(0x20e0e0)});
    return palette;
}

}  // namespace

FontArt MakeBigFont() {
    FontArt font;
    for (const char* letter = kLetters; *letter; ++letter) AppendRecord(font.bytes, DrawLetter(*letter));
    static_assert(kGlyphColumns * kGlyphRows + 4 == kRecordSize);
    font.typewriter = MakeTypewriterPalette();
    font.title = MakeTitlePalette();
    return font;
}

}  // namespace art
