// presents.dat: the band that bounces on the presents screen, 320 wide.
// "presents" in the big font's own face, lower case, broad and bold in
// gold chrome, every letter on one baseline, ringed in dark and standing
// on a dark plate sunk into a steel bar that runs across the screen, so
// that its holes and the gaps between the letters read dark; the top and
// bottom five rows are colour 0, so the moving band leaves no trail.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kBandRows = 54;
constexpr int kFileSize = 25900;
constexpr int kEdgeRows = 5;

// The lower case's proportions, in pixels: ascender, x-height, descender.
// Every stroke is as heavy as the next: the stems a column wider than the
// arms are tall, which the screen's tall pixels even out, and where an
// outer corner is cut the hole's corner inside it is cut too, so that the
// turn keeps the stroke's weight.
constexpr float kAscender = 5, kXHeight = 25, kDescender = 8;
constexpr float kStem = 6, kArm = 5;
constexpr float kCut = 8, kNick = 2, kStemCut = 2;
constexpr float kTurn = kCut - 4;  // the hole's corner inside a kCut corner
constexpr float kHole = 5;         // the eyes and mouths of e and s
constexpr int kTop = 7;            // the ascender's first row on the band
constexpr int kTracking = 10;

LetterShape LowerCaseShape(char letter) {
    constexpr float A = kAscender, X = kXHeight, D = kDescender, S = kStem, T = kArm, H = kHole;
    constexpr float base = A + X;
    float w = 21;
    Polygon outer;
    std::vector<LetterPiece> pieces;
    switch (letter) {
        case 'p':
            outer = Box(0, A, w, base + D, kStemCut, kCut, 0, 0);
            pieces = {Cut(Box(S, A + T, w - S, base - T, 0, kTurn, kTurn, 0)), Cut(Box(S, base, w + 1, base + D + 1)),
                      Cut({{w - kCut, base}, {w + 1, base}, {w + 1, base - kCut - 1}})};
            break;
        case 'r':
            // A stem and a shoulder that turns down into a short beak, its
            // underside sloping so the turn stays as heavy as the arm.
            w = 18;
            outer = Box(0, A, w, base, kStemCut, kCut - 1, 0, 0);
            pieces = {Cut({{S, A + T + kTurn / 2}, {S + kTurn / 2, A + T}, {w - 9, A + T}, {w - 6, A + T + 3}, {w - 6, A + T + 5},
                           {w + 1, A + T + 5}, {w + 1, base + 1}, {S, base + 1}})};
            break;
        case 'e':
            // An eye over a bar and a mouth whose lip ends in a chisel cut,
            // strokes and holes all of one height.
            outer = Box(0, A, w, base, kCut, kNick, kCut, kNick);
            pieces = {Cut(Box(S, A + T, w - S, A + T + H, kTurn, 0, 0, 0)), Cut(Box(S, A + 2 * T + H, w + 1, base - T)),
                      Cut({{w - 4, A + 2 * T + H}, {w + 1, A + 2 * T + H}, {w + 1, A + T + H + 1}})};
            break;
        case 's':
            // Round at every turn, the holes as high as the strokes, the
            // spine's ends cut where it turns into the bowls.
            outer = Box(0, A, w, base, kCut, kCut - 2, kCut, kCut - 2);
            pieces = {Cut(Box(S, A + T, w + 1, A + T + H, kTurn, 0, 0, kTurn - 2)),
                      Cut(Box(-1, A + 2 * T + H, w - S, base - T, 0, kTurn - 2, kTurn, 0)),
                      Cut({{-1, A + T + H + 1}, {4, A + 2 * T + H + 1}, {-1, A + 2 * T + H + 1}}),
                      Cut({{w - 4, A + T + H - 1}, {w + 1, A + T + H - 1}, {w + 1, A + 2 * T + H - 1}})};
            break;
        case 'n':
            outer = Box(0, A, w, base, kStemCut, kCut, 0, 0);
            pieces = {Cut(Box(S, A + T, w - S, base + 1, 0, kTurn, 0, 0))};
            break;
        case 't':
            w = 16;
            outer = Box(0, 0, w, base, 0, 0, kStemCut, 0);
            pieces = {Cut(Box(-1, -1, 3, A)), Cut(Box(3 + S, -1, w + 1, A)), Cut(Box(-1, A + T, 3, base + 1)),
                      Cut(Box(3 + S, A + T, w + 1, base - T)), Cut({{2, -1}, {3 + kStemCut, -1}, {2, kStemCut + 1}})};
            break;
        default:
            break;
    }
    return {static_cast<int>(w), std::move(outer), std::move(pieces)};
}

// The word's coverage on the band, centred, every letter on one baseline.
Mask LayWord(const char* word) {
    // The t's bar reaches left of its stem, so it sits a little closer to
    // keep the gaps between stems even.
    const auto kern = [](char c) { return c == 't' ? -2 : 0; };
    std::vector<LetterShape> shapes;
    int width = -kTracking;
    for (const char* c = word; *c; ++c) {
        shapes.push_back(LowerCaseShape(*c));
        width += shapes.back().width + kTracking + kern(*c);
    }
    Mask out = MakeMask(kScreenWidth, kBandRows);
    int pen = (kScreenWidth - width) / 2;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const LetterShape& shape = shapes[i];
        pen += kern(word[i]);
        const Mask letter = RasterizeLetter(shape, kScreenWidth, kBandRows, pen, kTop);
        for (size_t k = 0; k < out.value.size(); ++k) out.value[k] = std::max(out.value[k], letter.value[k]);
        pen += shape.width + kTracking;
    }
    return out;
}

// The columns the word's ink spans.
std::pair<int, int> WordSpan(const Mask& word) {
    int first = kScreenWidth, last = 0;
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (MaskAt(word, x, y) >= 0.5f) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

// The top left corner of the word's highest ink, a pixel inside it.
Point TopCorner(const Mask& word) {
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (MaskAt(word, x, y) >= 0.5f) return {static_cast<float>(x) + 1, static_cast<float>(y) + 1};
    return {};
}

// Gold chrome, as on the title card's name: a sky that whitens down to a
// hard dark horizon, a ground that climbs from umber to warm pale gold as
// the reflected floor comes nearer; white-gold lit bevels, a dark brown
// extrusion, a near-black outline.
void FillGold(Palette& palette) {
    const MetalColours c{
        .sky = {Hex(0xb0702a), Hex(0xe4a850), Hex(0xffe8b0), Hex(0xffffff)},
        .ground = {Hex(0x1a0802), Hex(0x3c1a06), Hex(0x7a400e), Hex(0xc87e22), Hex(0xffd070)},
        .outline = Hex(0x0c0402),
        .light = Hex(0xfffce8),
        .dark = Hex(0x1c0a02),
        .depthBottom = Hex(0x6a3410),
        .depthSide = Hex(0x3e1e0a),
        .depthCorner = Hex(0x86481a),
        .depthLow = Hex(0x4a2208),
        .deepShadow = Hex(0x26100a),
        .shine = Hex(0xfff8d8),
        .glint = Hex(0xffffff),
        .coldRim = Hex(0xffd47a),
    };
    FillMetal(palette, c);
}

// The steel bar behind the word, a tube lit from above: entries from 42,
// one a row, then its outline, then the same rows in the shade the word
// casts where the tube passes behind it.
constexpr int kBarFirst = 42;
constexpr int kBarTop = 18, kBarBottom = 33;  // rows, the bottom one excluded
constexpr int kBarRows = kBarBottom - kBarTop;
constexpr int kBarOutline = kBarFirst + kBarRows;
constexpr int kBarShade = kBarOutline + 1;
constexpr int kStudLeft = 14, kStudRight = 305;  // the studs' middles, where the bar ends

void FillSteel(Palette& palette) {
    // Row by row: the lit rim, a dark upper body, the bright reflection a
    // third of the way down, then the body falling into shade.
    const Rgb rows[kBarRows] = {Hex(0xa8c8f4), Hex(0x5078c0), Hex(0x3a60a8), Hex(0x2e5096), Hex(0x4e7ccc),
                                Hex(0xc8e2ff), Hex(0xf4faff), Hex(0x3c64b0), Hex(0x26427e), Hex(0x1e366c),
                                Hex(0x1a2e5e), Hex(0x162850), Hex(0x122044), Hex(0x0e1a38), Hex(0x2a3a66)};
    for (int k = 0; k < kBarRows; ++k) {
        SetEntry(palette, kBarFirst + k, rows[k]);
        SetEntry(palette, kBarShade + k, Mix(rows[k], Hex(0x040814), 0.62f));
    }
    SetEntry(palette, kBarOutline, Hex(0x04060e));
}

// The dark plate the word stands on, sunk into the bar so that the letters'
// holes and the gaps between them read dark: a steel frame lit on its top
// and left, and inside it a channel whose upper rows lie in the frame's
// shadow and whose bottom lip catches the light. Its rows take entries
// from kPlateFirst, one a row, then the same rows in the word's shade.
constexpr int kPlateTop = kBarTop - 5, kPlateBottom = kBarBottom + 5;  // rows, the bottom one excluded
constexpr int kPlateRows = kPlateBottom - kPlateTop;
constexpr int kPlateFirst = kBarShade + kBarRows;
constexpr int kPlateShade = kPlateFirst + kPlateRows;
constexpr int kPlateLit = kPlateShade + kPlateRows, kPlateDark = kPlateLit + 1;

void FillPlate(Palette& palette) {
    for (int k = 0; k < kPlateRows; ++k) {
        // Deep shadow under the frame's top, a dark navy floor in three
        // tones that lift toward the bottom, and a lit lip on the last row.
        const int tone = k < 2 ? 0 : k < 9 ? 1 : k < 17 ? 2 : k < kPlateRows - 2 ? 3 : k < kPlateRows - 1 ? 4 : 5;
        const Rgb tones[] = {Hex(0x020308), Hex(0x060a18), Hex(0x0a1024), Hex(0x0e1630), Hex(0x1a2850), Hex(0x3a5490)};
        const Rgb colour = tones[tone];
        SetEntry(palette, kPlateFirst + k, colour);
        SetEntry(palette, kPlateShade + k, Mix(colour, Hex(0x000000), 0.6f));
    }
    SetEntry(palette, kPlateLit, Hex(0x9cbcec));
    SetEntry(palette, kPlateDark, Hex(0x1a2850));
}

// The plate from just left of the word to just right of it, its corners cut.
void PaintPlate(std::vector<uint8_t>& band, std::pair<int, int> word) {
    constexpr int kCorner = 3;
    const int left = word.first - 7, right = word.second + 9;  // columns, both inside the frame
    const auto set = [&](int x, int y, int index) { band[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(index); };
    for (int y = kPlateTop - 1; y <= kPlateBottom; ++y)
        for (int x = left - 1; x <= right + 1; ++x) {
            const int fromTop = y - kPlateTop, fromBottom = kPlateBottom - 1 - y;
            const int fromLeft = x - left, fromRight = right - x;
            const int corner = std::min(fromTop, fromBottom) + std::min(fromLeft, fromRight);
            if (corner < kCorner - 1) continue;
            if (corner == kCorner - 1 || fromTop < 0 || fromBottom < 0 || fromLeft < 0 || fromRight < 0) set(x, y, kBarOutline);
            else if (fromTop == 0 || fromLeft == 0 || (corner == kCorner && (fromTop < fromBottom) && fromLeft < fromRight))
                set(x, y, kPlateLit);
            else if (fromBottom == 0 || fromRight == 0 || corner == kCorner) set(x, y, kPlateDark);
            else if (fromLeft == 1 || fromRight == 1) set(x, y, kBarOutline);
            else set(x, y, kPlateFirst + fromTop);
        }
}

// The bar from stud to stud, lit all along; the word's shadow falls on it later.
void PaintBar(std::vector<uint8_t>& band) {
    const LetterShape bar{kStudRight - kStudLeft, Box(0, 0, kStudRight - kStudLeft, kBarRows), {}};
    const Mask cover = RasterizeLetter(bar, kScreenWidth, kBandRows, kStudLeft, kBarTop);
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = static_cast<size_t>(y * kScreenWidth + x);
            if (MaskAt(cover, x, y) >= 0.5f) {
                band[at] = static_cast<uint8_t>(kBarFirst + std::clamp(y - kBarTop, 0, kBarRows - 1));
            } else {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge = edge || MaskAt(cover, x + dx, y + dy) >= 0.5f;
                if (edge) band[at] = kBarOutline;
            }
        }
}

// The shaded letters laid on the band inside a second ring of outline, so
// that they stand off the bar, and the whole word's shadow thrown down and
// to the right onto the bar behind it.
void PaintWord(std::vector<uint8_t>& band, const std::vector<uint8_t>& letters) {
    constexpr int kShadowX = 4, kShadowY = 3;
    const auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kScreenWidth && y < kBandRows && letters[static_cast<size_t>(y * kScreenWidth + x)] != 0;
    };
    std::vector<uint8_t> footprint(letters.size(), 0);
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) near = near || inked(x + dx, y + dy);
            footprint[static_cast<size_t>(y * kScreenWidth + x)] = near;
        }
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = static_cast<size_t>(y * kScreenWidth + x);
            const int sx = x - kShadowX, sy = y - kShadowY;
            const bool shadow = sx >= 0 && sy >= 0 && footprint[static_cast<size_t>(sy * kScreenWidth + sx)];
            if (!shadow) continue;
            if (band[at] >= kBarFirst && band[at] < kBarOutline) band[at] = static_cast<uint8_t>(band[at] - kBarFirst + kBarShade);
            if (band[at] >= kPlateFirst && band[at] < kPlateShade) band[at] = static_cast<uint8_t>(band[at] - kPlateFirst + kPlateShade);
        }
    for (size_t k = 0; k < letters.size(); ++k)
        if (letters[k] != 0) band[k] = letters[k];
        else if (footprint[k]) band[k] = metal::kOutline;
}

// A star of light twinkling on the dark beside the word: a white point,
// arms that cool from white through pale gold, and a faint halo between
// them on the bigger stars.
void PaintSparkle(std::vector<uint8_t>& band, int cx, int cy, int arm) {
    using namespace metal;
    const auto set = [&](int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kBandRows)
            band[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(index);
    };
    const int arms[] = {kShine, kColdRim, kFace + kSkyLevels + 5, kFace + kSkyLevels + 3, kFace + kSkyLevels + 2};
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        for (int d = 1; d <= arm; ++d) set(cx + dx * d, cy + dy * d, arms[std::min(d - 1 + (5 - arm) / 2, 4)]);
    if (arm >= 3)
        for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}})
            set(cx + dx, cy + dy, kFace + kSkyLevels + 2);
    set(cx, cy, kGlint);
}

// A gold stud capping each end of the bar: a four-sided pyramid on a
// diamond, its faces lit from the upper left, a glint at its point.
void PaintStud(std::vector<uint8_t>& band, int cx, int cy) {
    using namespace metal;
    constexpr int kRadius = 11;
    const auto set = [&](int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kBandRows)
            band[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(index);
    };
    for (int dy = -kRadius - 1; dy <= kRadius + 1; ++dy)
        for (int dx = -kRadius - 1; dx <= kRadius + 1; ++dx) {
            const int reach = std::abs(dx) + std::abs(dy);
            if (reach > kRadius + 1) continue;
            int index = kOutline;
            if (reach <= kRadius) {
                if (dx <= 0 && dy <= 0) index = reach >= kRadius ? kShine : kLitBevel + 2;
                else if (dx > 0 && dy <= 0) index = kFace + 5;
                else if (dx <= 0) index = kFace + kSkyLevels + 3;
                else index = reach >= kRadius ? kDarkBevel + 5 : kFace + kSkyLevels + 1;
                // The ridges between the faces, lit where they face the lamp.
                if ((dx == 0 && dy < 0) || (dy == 0 && dx < 0)) index = kLitBevel + 3;
                if ((dx == 0 && dy > 0) || (dy == 0 && dx > 0)) index = kDarkBevel + 6;
            }
            set(cx + dx, cy + dy, index);
        }
    set(cx, cy, kGlint);
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) set(cx + dx, cy + dy, kShine);
}

// Thin gold rails above and below the bar, from each stud to the word.
void PaintRails(std::vector<uint8_t>& band, std::pair<int, int> word) {
    using namespace metal;
    for (const int row : {kBarTop - 4, kBarBottom + 2})
        for (int x = kStudLeft + 6; x <= kStudRight - 6; ++x) {
            if (x > word.first - 8 && x < word.second + 10) continue;
            band[static_cast<size_t>((row - 1) * kScreenWidth + x)] = kOutline;
            band[static_cast<size_t>(row * kScreenWidth + x)] = kLitBevel + 2;
            band[static_cast<size_t>((row + 1) * kScreenWidth + x)] = kFace + kSkyLevels + 2;
            band[static_cast<size_t>((row + 2) * kScreenWidth + x)] = kOutline;
        }
}

// A gold collar at each end of the plate where the bar and the rails run
// into it: three columns, lit on the left and dark on the right, whose face
// runs from sky to ground as the letters' does, ringed in dark.
void PaintCollars(std::vector<uint8_t>& band, std::pair<int, int> word) {
    using namespace metal;
    constexpr int kFirst = kBarTop - 6, kLast = kBarBottom + 5, kRows = kLast - kFirst - 1;
    for (const int left : {word.first - 12, word.second + 10})
        for (int y = kFirst; y <= kLast; ++y) {
            const int level = std::clamp((y - kFirst - 1) * (kSkyLevels + kGroundLevels) / kRows, 0, kSkyLevels + kGroundLevels - 1);
            const int bevel = level * kBevelLevels / (kSkyLevels + kGroundLevels);
            const int columns[] = {kOutline, kLitBevel + bevel, kFace + level, kDarkBevel + bevel, kOutline};
            for (int k = 0; k < 5; ++k) {
                const bool end = y == kFirst || y == kLast;
                band[static_cast<size_t>(y * kScreenWidth + left + k)] = static_cast<uint8_t>(end ? kOutline : columns[k]);
            }
        }
}

}  // namespace

RawPicture MakePresentsBand() {
    RawPicture out;
    FillGold(out.palette);
    FillSteel(out.palette);
    out.bytes.assign(static_cast<size_t>(kScreenWidth * kBandRows), 0);
    const Mask word = LayWord("presents");
    const std::pair<int, int> span = WordSpan(word);
    FillPlate(out.palette);
    PaintBar(out.bytes);
    PaintPlate(out.bytes, span);

    // One light over the whole word, from the t's top to the p's foot.
    MetalStyle style;
    style.depth = 2;
    // The horizon through the middle of the x-height, level with the
    // tube's bright line; the p's descender below it turns from the light.
    style.horizon = 0.6f;
    style.footFade = kDescender;
    // A star where the lamp meets the p's cut corner, as on the big font's round letters.
    // and a second on the t's top, the word's highest corner.
    style.glints = {{static_cast<float>(span.first) + kStemCut / 2, kTop + kAscender + kStemCut / 2}, TopCorner(word)};
    constexpr int kRows = static_cast<int>(kAscender + kXHeight);
    PaintWord(out.bytes, ShadeMetal(word, kTop, kRows, style));
    PaintRails(out.bytes, span);
    PaintCollars(out.bytes, span);
    // Stars on the dark above and below the word, placed by eye.
    PaintSparkle(out.bytes, span.second + 7, 8, 3);
    PaintSparkle(out.bytes, span.first + 150, 44, 2);
    for (const int centre : {kStudLeft, kStudRight}) PaintStud(out.bytes, centre, (kBarTop + kBarBottom) / 2);
    for (int j = 0; j < kEdgeRows; ++j)
        for (int x = 0; x < kScreenWidth; ++x)
            out.bytes[static_cast<size_t>(j * kScreenWidth + x)] =
                out.bytes[static_cast<size_t>((kBandRows - 1 - j) * kScreenWidth + x)] = 0;
    out.bytes.resize(kFileSize, 0);
    return out;
}

}  // namespace art
