// Fontit.DAT: the big font, 25 letters A to Z without W, each a glyph record
// of 24 columns x 43 rows. The letters are the group's own face, blocked out
// on the pixel grid: five-pixel stems round open counters, square bowls
// with their corners cut away, diagonals that step a whole number of rows
// a column, shaded as metal pushed two pixels back.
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
constexpr int kInkLeft = 1, kInkTop = 1;  // room for the outline above and to the left

// The face's proportions, in pixels. The stems are heavy enough to carry
// at 320 by 200 and light enough that a 20-column bowl keeps a hole of
// four dark columns behind its two pixels of depth.
constexpr float kCap = 39;                  // letter height: the glyph's whole 43 rows with depth and outline
constexpr float kStem = 5, kArm = 5;        // vertical and horizontal strokes
constexpr float kMidTop = 18, kMidBottom = 22;  // the middle bar
constexpr float kCut = 5, kNick = 3;        // the big and the small corner cuts
constexpr float kStemCut = 2;               // the cut on a straight stem's corner
constexpr float kInner = 2;                 // counters' corners

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

// Columns of ink, letter by letter. The typed lines start where the
// program puts them; the round letters take the width their counters
// need and the rest keep the lines near the middle: "demo called" from
// 40 ends at 288, "Thiz is a" from 65 at 252 and " TORVAX" from 89
// at 235. The M takes the most a record holds, for a V that reads.
float InkWidth(char letter) {
    switch (letter) {
        case 'I': return 11;
        case 'E': case 'F': case 'J': case 'L': return 13;
        case 'C': return 16;
        case 'K': case 'N': case 'R': case 'T': case 'X': return 17;
        case 'H': case 'S': case 'V': case 'Y': case 'Z': return 18;
        case 'A': return 19;
        case 'D': case 'O': return 20;
        case 'M': return 22;
        default: return 17;
    }
}

// A stroke from the top to the foot whose edges step one column every
// rise rows: a whole number, so every step is as tall as the next. It
// starts at column left, width columns wide, and drifts by drift columns
// after staying upright for the first still rows.
Polygon Diagonal(float left, float width, float drift, float still) {
    return {{left, 0}, {left + width, 0}, {left + width, still}, {left + width + drift, kCap},
            {left + drift, kCap}, {left, still}};
}

struct Glyph {
    uint8_t pixels[kGlyphColumns][kGlyphRows] = {};
    int lastColumn = 0, lastRow = 0;
};

// Each capital as a silhouette and the pieces cut from it.
LetterShape CapitalShape(char letter) {
    constexpr float H = kCap, S = kStem, T = kArm;
    const float w = InkWidth(letter);
    Polygon outer = Box(0, 0, w, H, kCut, kNick, kCut, kNick);
    std::vector<LetterPiece> pieces;
    switch (letter) {
        case 'A':
            // Shoulders that fall two rows a column from a narrow flat apex.
            outer = {{w / 2 - 2.5f, 0}, {w / 2 + 2.5f, 0}, {w, 18}, {w, H}, {0, H}, {0, 18}};
            // Its bar sits lower than the others, for a taller eye.
            pieces = {Cut({{w / 2, 6}, {w - S, 6 + 2.4f * (w / 2 - S)}, {w - S, kMidTop + 3}, {S, kMidTop + 3}, {S, 6 + 2.4f * (w / 2 - S)}}),
                      Cut(Box(S, kMidBottom + 3, w - S, H + 1))};
            break;
        case 'B':
            outer = Box(0, 0, w, H, kStemCut, kCut, kCut, 0);
            pieces = {Cut(Box(S, T, w - S, kMidTop, 0, kInner, kInner, 0)),
                      Cut(Box(S, kMidBottom, w - S, H - T, 0, kInner, kInner, 0)),
                      Cut({{w + 1, kMidTop - 2}, {w - 3, (kMidTop + kMidBottom) / 2}, {w + 1, kMidBottom + 2}})};
            break;
        case 'C':
            pieces = {Cut(Box(S, T, w + 1, H - T, kInner, 0, 0, kInner))};
            break;
        case 'D':
            // A square stem and a long cut at both right corners: never an O.
            outer = {{0, 0}, {w - 6, 0}, {w - 2, 2}, {w, 6}, {w, H - 6}, {w - 2, H - 2}, {w - 6, H}, {0, H}};
            pieces = {Cut(Box(S, T, w - S, H - T, 0, 3, 3, 0))};
            break;
        case 'E':
        case 'F':
            outer = Box(0, 0, w, H, kStemCut, 0, letter == 'E' ? kStemCut : 0, 0);
            pieces = {Cut(Box(S, T, w + 1, kMidTop)), Cut(Box(w - 3, kMidTop - 1, w + 1, kMidBottom + 1)),
                      Cut(Box(S, kMidBottom, w + 1, letter == 'E' ? H - T : H + 1))};
            break;
        case 'G':
            pieces = {Cut(Box(S, T, w + 1, H - T, kInner, 0, 0, kInner)), Add(Box(w - S, 20, w, H - kNick)),
                      Add(Box(w / 2, 18, w, 23))};
            break;
        case 'H':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(S, -1, w - S, kMidTop)), Cut(Box(S, kMidBottom, w - S, H + 1))};
            break;
        case 'I':
            // Slabs at the head and the foot give the stem a letter's width.
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(-1, T, (w - S) / 2, H - T)), Cut(Box((w + S) / 2, T, w + 1, H - T))};
            break;
        case 'J':
            outer = Box(0, 0, w, H, 0, 0, kCut, kCut);
            pieces = {Cut(Box(-1, -1, w - S, H - T, 0, 0, kInner, 0)), Add(Box(0, 25, S, H)),
                      Cut({{w - S - 1, -1}, {w - S + kStemCut, -1}, {w - S - 1, kStemCut + 1}})};
            break;
        case 'K':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut(Box(S, -1, w + 1, H + 1)), Add({{S - 1, 14}, {w - 6, 0}, {w, 0}, {S + 3, 22}}),
                      Add({{S + 1, 17}, {S + 5, 17}, {w, H}, {w - 6, H}})};
            break;
        case 'L':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(S, -1, w + 1, H - T))};
            break;
        case 'M': {
            // Two upright stems and between them a V hung from their heads,
            // its point a little under the middle.
            // Its strokes a pixel lighter than a stem, so it does not darken.
            const float c = w / 2, m = S - 1;
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(m, -1, w - m, H + 1)),
                      Add({{m, 0}, {m + 3.5f, 0}, {c, 13}, {w - m - 3.5f, 0}, {w - m, 0}, {w - m, 6}, {c + 1, 22},
                           {c - 1, 22}, {m, 6}})};
            break;
        }
        case 'N':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut({{S, 15}, {w - S, H + 1}, {S, H + 1}}), Cut({{S, -1}, {w - S, -1}, {w - S, 24}})};
            break;
        case 'O':
            // Round on both sides: every corner cut twice, outside and in.
            outer = {{6, 0}, {w - 6, 0}, {w - 3, 1}, {w - 1, 3}, {w, 6}, {w, H - 6}, {w - 1, H - 3}, {w - 3, H - 1},
                     {w - 6, H}, {6, H}, {3, H - 1}, {1, H - 3}, {0, H - 6}, {0, 6}, {1, 3}, {3, 1}};
            pieces = {Cut(Box(S, T, w - S, H - T, kInner + 1, kInner + 1, kInner + 1, kInner + 1))};
            break;
        case 'P':
        case 'R':
            outer = Box(0, 0, w, H, kStemCut, kCut, 0, 0);
            // The bowl's right side a pixel lighter than a stem, for an open eye.
            pieces = {Cut(Box(S, T, w - S + 1, kMidTop + 2, 0, kInner, kInner, 0)), Cut(Box(S, 23, w + 1, H + 1)),
                      Cut({{w - kCut, 23}, {w + 1, 23}, {w + 1, 23 - kCut - 1}})};
            // The R's leg leaves the bowl's foot and steps three rows a column.
            if (letter == 'R') pieces.push_back(Add({{w - 10, 23}, {w - 5, 23}, {w - 5, 24}, {w, H}, {w - 5, H}, {w - 10, 24}}));
            break;
        case 'Q':
            outer = Box(0, 0, w, H, kCut, kCut, 0, kCut);
            pieces = {Cut(Box(S, T, w - S, H - T, kInner, kInner, kInner, kInner)),
                      Add({{w / 2 - 2, H - 12}, {w / 2 + 3, H - 12}, {w + 1, H}, {w - 4, H}})};
            break;
        case 'S':
            pieces = {Cut(Box(S, T, w + 1, kMidTop, kInner, 0, 0, 0)),
                      Cut(Box(-1, kMidBottom, w - S, H - T, 0, 0, kInner, 0))};
            break;
        case 'T':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut(Box(-1, T, (w - S) / 2, H + 1)), Cut(Box((w + S) / 2, T, w + 1, H + 1)),
                      Cut({{(w + S) / 2, H - kStemCut}, {(w + S) / 2, H + 1}, {(w + S) / 2 - kStemCut - 1, H + 1}})};
            break;
        case 'U':
            outer = Box(0, 0, w, H, kStemCut, 0, kCut, kNick);
            pieces = {Cut(Box(S, -1, w - S, H - T, 0, 0, kInner, kInner))};
            break;
        case 'V':
            // Two strokes six rows a column, upright for their first three.
            outer = {{0, 0}, {S + 1, 0}, {w / 2, H - 13}, {w - S - 1, 0}, {w, 0}, {w, 4}, {w / 2 + 2, H}, {w / 2 - 2, H}, {0, 4}};
            break;
        case 'X':
            // Two strokes crossing, three rows a column from corner to
            // corner, a pixel narrower across than a stem: they cross double.
            outer = Box(-1, -1, w + 1, H + 1);
            pieces = {Cut(outer), Add(Diagonal(0, S - 1, w - S + 1, 0)), Add(Diagonal(w - S + 1, S - 1, S - 1 - w, 0))};
            break;
        case 'Y':
            outer = Box(0, 0, w, H, kStemCut, 0, 0, 0);
            pieces = {Cut({{S + 1, -1}, {w - S - 1, -1}, {w / 2, 13}}),
                      Cut({{-1, 10}, {(w - S) / 2, 22}, {(w - S) / 2, H + 1}, {-1, H + 1}}),
                      Cut({{w + 1, 10}, {(w + S) / 2, 22}, {(w + S) / 2, H + 1}, {w + 1, H + 1}})};
            break;
        case 'Z':
            // Two bars and one diagonal from the top right to the bottom
            // left, three rows a column, as wide across as a stem.
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut(Box(-1, T, w + 1, H - T)), Add(Diagonal(w - S, S, S - w, 0))};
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

// The font's own colour layout, shared by both palettes: the metal's
// outline, depth, face, shine and glint where the metal has them, and its
// bevels in four levels each (two above the horizon, two below). The rest
// is fire. The crown of flames on the letters' heads has its own entries
// for the head's two sky levels, its top edge and the outline above it:
// each the chrome of the metal it replaces under palette 1, so the
// typewriter's letters show none of it (the glint takes the shine's entry
// and the cold rim a sky level's, which the chrome shows all but alike).
// The licks that rise in the glyph's open spaces, outside the metal, are
// black under palette 1.
namespace layout {
constexpr int kLitBevel = 22;  // 22 to 25
constexpr int kDarkBevel = 26;  // 26 to 29
constexpr int kBevelLevels = 4;
constexpr int kFlame = 30;  // 30 and 31, the head's sky levels
constexpr int kFlameLevels = 2;
constexpr int kLick = 32;  // 32 to 37, from a lick's tip to its core
constexpr int kLickLevels = 6;
constexpr int kFlameOutline = metal::kGlint;  // 39
constexpr int kFlameHead = metal::kColdRim;  // 41
constexpr int kColdRim = metal::kFace + 4;
}  // namespace layout

// The flames: a crown of tongues along the letter's head. Every few
// columns of a top edge a tongue licks up out of the face, through the
// edge and the outline above it, each its own height, and between them
// the head smoulders red. The corners stay whole, so that every letter
// keeps its shape.
std::vector<bool> Crown(const Mask& ink, int letter) {
    // Where each tongue's tip stands, in rows under the outline above the head.
    static const int kTips[] = {0, 2, 1, 0, 1, 2, 0, 1};
    constexpr int kTipCount = static_cast<int>(sizeof kTips / sizeof kTips[0]);
    const auto in = [&](int x, int y) { return MaskAt(ink, x, y) >= 0.5f; };
    std::vector<bool> flames(static_cast<size_t>(kGlyphColumns * kGlyphRows), false);
    const auto mark = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kGlyphColumns && y < kGlyphRows) flames[static_cast<size_t>(x * kGlyphRows + y)] = true;
    };
    // The head's top edge, column by column: its row, or -1.
    std::vector<int> top(kGlyphColumns, -1);
    for (int x = 0; x < kGlyphColumns; ++x)
        for (int y = kInkTop; y <= kInkTop + 1; ++y)
            if (in(x, y) && !in(x, y - 1)) {
                top[static_cast<size_t>(x)] = y;
                break;
            }
    int n = letter;
    for (int x = 0; x < kGlyphColumns;) {
        if (top[static_cast<size_t>(x)] < 0) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < kGlyphColumns && top[static_cast<size_t>(end + 1)] >= 0) ++end;
        // A tongue every three or four columns, clear of the run's corners:
        // three pixels wide where it leaves the body, two rows under the
        // head, and narrowing to a pixel at its tip, which the tallest
        // push out through the outline.
        // A stem's head, too short for that, takes one up its middle.
        const int first = end - x < 6 ? (x + end + n % 2) / 2 : x + 2 + letter % 2;
        for (int c = first; c <= std::max(first, end - 2); c += 3 + (c + n) % 2, ++n) {
            const int y = top[static_cast<size_t>(c)];
            const int base = y + 4;
            const int tip = y - 1 + kTips[static_cast<size_t>(n % kTipCount)];
            const float lean = n % 2 == 0 ? 0.35f : -0.35f;
            for (int row = tip; row <= base; ++row) {
                const float down = static_cast<float>(row - tip);
                const float middle = static_cast<float>(c) + 0.5f + lean * (static_cast<float>(base - row) * 0.4f - 0.6f);
                const float half = 0.5f + 0.3f * down;
                for (int col = c - 2; col <= c + 2; ++col)
                    if (std::abs(static_cast<float>(col) + 0.5f - middle) <= half && (in(col, row) || col == c)) mark(col, row);
            }
        }
        x = end + 1;
    }
    return flames;
}

// The metal's shading moved into the font's layout, with the flames cut
// into the sky and through the head.
uint8_t FontIndex(uint8_t metalIndex, bool flame) {
    const int i = metalIndex;
    if (i >= metal::kLitBevel && i < metal::kLitBevel + metal::kBevelLevels) {
        const int to = layout::kLitBevel + (i - metal::kLitBevel) / 2;
        return static_cast<uint8_t>(flame && to == layout::kLitBevel ? layout::kFlameHead : to);
    }
    if (i >= metal::kDarkBevel && i < metal::kDarkBevel + metal::kBevelLevels)
        return static_cast<uint8_t>(layout::kDarkBevel + (i - metal::kDarkBevel) / 2);
    if (flame && i >= metal::kFace && i < metal::kFace + layout::kFlameLevels)
        return static_cast<uint8_t>(layout::kFlame + (i - metal::kFace));
    if (flame && i == metal::kOutline) return layout::kFlameOutline;
    if (i == metal::kGlint) return metal::kShine;
    if (i == metal::kColdRim) return layout::kColdRim;
    return metalIndex;
}

// Licks of flame rising from the floors of the glyph's open spaces (the
// H's bar, the A's shoulders, the V's mouth, a counter's foot) wherever
// five rows or more of black stand above: one every eight columns of a
// floor three or more wide, each its own height and no higher than two
// thirds of the room above it.
void AddLicks(Glyph& glyph, int letter) {
    static const int kHeights[] = {9, 6, 11, 7, 10, 5, 8, 12, 6, 9};
    constexpr int kHeightCount = static_cast<int>(sizeof kHeights / sizeof kHeights[0]);
    const auto empty = [&](int x, int y) {
        return x >= 0 && y >= 0 && x <= glyph.lastColumn && y <= glyph.lastRow && glyph.pixels[x][y] == 0;
    };
    struct Floor {
        int x, y, room;
        bool taken = false;
    };
    std::vector<Floor> floors;
    for (int x = 0; x <= glyph.lastColumn; ++x)
        for (int y = 1; y < glyph.lastRow; ++y) {
            if (!empty(x, y) || empty(x, y + 1)) continue;
            int room = 1;
            while (empty(x, y - room)) ++room;
            if (room >= 5) floors.push_back({x, y, room});
        }
    int n = 0;
    for (Floor& first : floors) {
        if (first.taken) continue;
        // The floor runs on column by column while it steps three rows or less.
        std::vector<Floor*> run{&first};
        first.taken = true;
        for (bool more = true; more;) {
            more = false;
            for (Floor& next : floors)
                if (!next.taken && next.x == run.back()->x + 1 && std::abs(next.y - run.back()->y) <= 3) {
                    next.taken = more = true;
                    run.push_back(&next);
                    break;
                }
        }
        const int length = static_cast<int>(run.size());
        if (length < 3) continue;
        const int count = std::max(1, (length + 1) / 8);
        for (int k = 0; k < count; ++k, ++n) {
            const Floor& root = *run[static_cast<size_t>((2 * k + 1) * length / (2 * count))];
            const int height = std::min(root.room * 2 / 3, kHeights[(letter * 3 + n) % kHeightCount]);
            const float phase = static_cast<float>(letter * 2 + n);
            const float base = std::min(2.2f, 0.3f * static_cast<float>(length / count));
            for (int r = 0; r < height; ++r) {
                const int y = root.y - r;
                const float rise = static_cast<float>(r) / static_cast<float>(height);
                const float middle = static_cast<float>(root.x) + 0.5f + 1.2f * rise * std::sin(rise * 3.5f + phase);
                const float half = base * std::pow(1.0f - rise, 0.6f) + 0.3f;
                for (int c = root.x - 3; c <= root.x + 3; ++c) {
                    const float off = std::abs(static_cast<float>(c) + 0.5f - middle);
                    if (!empty(c, y) || off > half) continue;
                    // Hottest low in the middle, cooling up and out.
                    const float heat = 0.75f * (1.0f - rise) + 0.25f * (1.0f - off / half);
                    glyph.pixels[c][y] = static_cast<uint8_t>(
                        layout::kLick + std::clamp(static_cast<int>(std::lround(heat * (layout::kLickLevels - 1))), 0, layout::kLickLevels - 1));
                }
            }
            const int fleck = root.y - height - 1;
            if (empty(root.x, fleck) && empty(root.x, fleck - 1)) glyph.pixels[root.x][fleck] = layout::kLick + 1;
        }
    }
}

Glyph DrawLetter(char letter) {
    const LetterShape shape = CapitalShape(letter);
    const Mask ink = RasterizeLetter(shape, kGlyphColumns, kGlyphRows, kInkLeft, kInkTop);
    MetalStyle style;
    style.depth = 2;
    style.horizon = 0.56f;
    style.hills = Hills(letter - 'A');
    // A star on the upper cut of the O and of the C, where the lamp meets
    // them: one for each word of "demo called".
    if (letter == 'O' || letter == 'C') style.glints = {{kInkLeft + kCut / 2, kInkTop + kCut / 2}};
    const std::vector<uint8_t> shaded = ShadeMetal(ink, kInkTop, static_cast<int>(kCap), style);
    const std::vector<bool> flames = Crown(ink, letter - 'A');
    Glyph glyph;
    for (int i = 0; i < kGlyphColumns; ++i)
        for (int j = 0; j < kGlyphRows; ++j) {
            const uint8_t p = FontIndex(shaded[static_cast<size_t>(j * kGlyphColumns + i)],
                                        flames[static_cast<size_t>(i * kGlyphRows + j)]);
            glyph.pixels[i][j] = p;
            if (p != 0) {
                glyph.lastColumn = std::max(glyph.lastColumn, i);
                glyph.lastRow = std::max(glyph.lastRow, j);
            }
        }
    AddLicks(glyph, letter - 'A');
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
    Palette metalPalette{};
    FillMetal(metalPalette, c);
    // Into the font's layout: every metal entry where the font has it, two
    // bevel levels blended into one, and the flames as the sky.
    for (int i = 1; i <= metal::kColdRim; ++i) {
        const uint8_t to = FontIndex(static_cast<uint8_t>(i), false);
        if (to == i) SetEntry(palette, i, EntryColour(metalPalette, i));
    }
    for (int b = 0; b < layout::kBevelLevels; ++b) {
        SetEntry(palette, layout::kLitBevel + b,
                 Mix(EntryColour(metalPalette, metal::kLitBevel + 2 * b), EntryColour(metalPalette, metal::kLitBevel + 2 * b + 1), 0.5f));
        SetEntry(palette, layout::kDarkBevel + b,
                 Mix(EntryColour(metalPalette, metal::kDarkBevel + 2 * b), EntryColour(metalPalette, metal::kDarkBevel + 2 * b + 1), 0.5f));
    }
    for (int k = 0; k < layout::kFlameLevels; ++k) SetEntry(palette, layout::kFlame + k, EntryColour(palette, metal::kFace + k));
    for (int k = 0; k < layout::kLickLevels; ++k) SetEntry(palette, layout::kLick + k, {});
    SetEntry(palette, layout::kFlameOutline, EntryColour(palette, metal::kOutline));
    SetEntry(palette, layout::kFlameHead, EntryColour(palette, layout::kLitBevel));
    return palette;
}

// Fire for the title, one ramp from embers to white heat, picked by hand.
// The face reads it by height: red at the letters' heads under their
// crown of flames, orange into yellow down the body (no step where the
// chrome has its horizon) and a white-hot foot. The edges are an orange
// rim round that core, and the depth and the outline the dark ember
// round it all, with no metal's shine left. Below 0 the ramp runs on
// towards black.
Rgb Fire(float heat) {
    struct Stop {
        float heat;
        uint32_t colour;
    };
    static const Stop kRamp[] = {
        {-0.45f, 0x240402}, {-0.3f, 0x400804}, {-0.15f, 0x600c04}, {0.0f, 0x8c1404}, {0.1f, 0xa81c06},
        {0.2f, 0xc02808},   {0.3f, 0xd63c0a},  {0.4f, 0xe8540e},   {0.5f, 0xf46c16}, {0.6f, 0xfc8a20},
        {0.7f, 0xffac2e},   {0.8f, 0xffc848},  {0.88f, 0xffe070},  {0.94f, 0xfff2a8}, {1.0f, 0xfffce4}};
    constexpr int n = static_cast<int>(sizeof kRamp / sizeof kRamp[0]);
    if (heat <= kRamp[0].heat) return Hex(kRamp[0].colour);
    for (int i = 1; i < n; ++i)
        if (heat <= kRamp[i].heat)
            return Mix(Hex(kRamp[i - 1].colour), Hex(kRamp[i].colour),
                       (heat - kRamp[i - 1].heat) / (kRamp[i].heat - kRamp[i - 1].heat));
    return Hex(kRamp[n - 1].colour);
}

Palette MakeTitlePalette() {
    using namespace metal;
    Palette palette{};
    // The face by height, a hand-picked heat for every level: the head
    // smoulders red under its crown, the body burns orange into yellow
    // and the foot white; the chrome's horizon makes no step in the fire.
    static const float kSky[] = {0.16f, 0.3f, 0.46f, 0.6f, 0.68f, 0.73f, 0.77f, 0.8f};
    static const float kGround[] = {0.83f, 0.86f, 0.89f, 0.915f, 0.94f, 0.96f, 0.98f, 1.0f};
    for (int k = 0; k < kSkyLevels; ++k) SetEntry(palette, kFace + k, Fire(kSky[k]));
    for (int k = 0; k < kGroundLevels; ++k) SetEntry(palette, kFace + kSkyLevels + k, Fire(kGround[k]));
    // The crown's tongues, yellow through the red head, cooling to orange
    // at the tips where they break through the edge and the outline.
    SetEntry(palette, layout::kFlame, Fire(0.92f));
    SetEntry(palette, layout::kFlame + 1, Fire(0.88f));
    SetEntry(palette, layout::kFlameHead, Fire(0.8f));
    SetEntry(palette, layout::kFlameOutline, Fire(0.55f));
    for (int k = 0; k < layout::kLickLevels; ++k)
        SetEntry(palette, layout::kLick + k, Fire(0.3f + 0.64f * static_cast<float>(k) / (layout::kLickLevels - 1)));
    // The edges: an orange rim round the yellow, the shaded side deeper,
    // inside a firm dark ember outline and its shadow.
    static const float kLit[] = {0.3f, 0.56f, 0.7f, 0.82f};
    static const float kDark[] = {0.14f, 0.36f, 0.5f, 0.62f};
    for (int b = 0; b < layout::kBevelLevels; ++b) {
        SetEntry(palette, layout::kLitBevel + b, Fire(kLit[b]));
        SetEntry(palette, layout::kDarkBevel + b, Fire(kDark[b]));
    }
    SetEntry(palette, kOutline, Hex(0x280404));
    for (int i : {kDepthBottom, kDepthCorner, kDepthSide, kDepthLow, kDeepShadow}) SetEntry(palette, i, Hex(0x280404));
    SetEntry(palette, kShine, Fire(kLit[0]));  // no lit corner, and the glint sunk into the rim
    // The points' sparks from 42 on, from white heat at the head of the
    // swarm down to orange flame at its tail: embers, every one bright on the black.
    // Each a shade darker than the one before, where 6 bits round two alike.
    int before = 1 << 30;
    for (int i = 42; i <= 91; ++i) {
        SetEntry(palette, i, Fire(1.0f - 0.44f * static_cast<float>(i - 42) / 49));
        uint8_t* rgb = &palette[static_cast<size_t>(i * 3)];
        const auto weight = [&] { return 30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]; };
        while (weight() >= before) --rgb[rgb[2] > 0 ? 2 : 1];
        before = weight();
    }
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
