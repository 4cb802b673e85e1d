// presents.dat: the band that bounces on the presents screen, 320 wide.
// "presents" in the big font's own face, lower case, in gold metal, laid
// over a steel bar that runs across the screen; the top and bottom five
// rows are colour 0, so the moving band leaves no trail.
#include <algorithm>
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kBandRows = 54;
constexpr int kFileSize = 25900;
constexpr int kEdgeRows = 5;

// The lower case's proportions, in pixels: ascender, x-height, descender.
constexpr float kAscender = 6, kXHeight = 22, kDescender = 7;
constexpr float kStem = 7, kArm = 5;
constexpr float kCut = 6, kNick = 2, kStemCut = 4, kInner = 2;
constexpr int kTop = 8;  // the ascender's first row on the band
constexpr int kTracking = 4;

LetterShape LowerCaseShape(char letter) {
    constexpr float A = kAscender, X = kXHeight, D = kDescender, S = kStem, T = kArm;
    constexpr float base = A + X;
    float w = 20;
    Polygon outer;
    std::vector<LetterPiece> pieces;
    switch (letter) {
        case 'p':
            outer = Box(0, A, w, base + D, kStemCut, kCut, 0, 0);
            pieces = {Cut(Box(S, A + T, w - S, base - T, 0, kInner, kInner, 0)), Cut(Box(S, base, w + 1, base + D + 1)),
                      Cut({{w - kCut, base}, {w + 1, base}, {w + 1, base - kCut - 1}})};
            break;
        case 'r':
            w = 16;
            outer = Box(0, A, w, base, kStemCut, 3, 0, 0);
            pieces = {Cut(Box(S, A + T, w + 1, base + 1))};
            break;
        case 'e':
            outer = Box(0, A, w, base, kCut, kNick, kCut, kNick);
            pieces = {Cut(Box(S, A + T, w - S, A + T + 4, kInner, 0, 0, 0)), Cut(Box(S, A + T + 8, w + 1, base - T))};
            break;
        case 's':
            outer = Box(0, A, w, base, kCut, kNick, kCut, kNick);
            pieces = {Cut(Box(S, A + T, w + 1, A + T + 4, kInner, 0, 0, 0)),
                      Cut(Box(-1, A + T + 8, w - S, base - T, 0, 0, kInner, 0))};
            break;
        case 'n':
            outer = Box(0, A, w, base, kStemCut, kCut, 0, 0);
            pieces = {Cut(Box(S, A + T, w - S, base + 1, 0, kInner, 0, 0))};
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

// The word's coverage on the band, centred.
Mask LayWord(const char* word) {
    std::vector<LetterShape> shapes;
    int width = -kTracking;
    for (const char* c = word; *c; ++c) {
        shapes.push_back(LowerCaseShape(*c));
        width += shapes.back().width + kTracking;
    }
    Mask out = MakeMask(kScreenWidth, kBandRows);
    int pen = (kScreenWidth - width - 2) / 2;
    for (const LetterShape& shape : shapes) {
        const Mask letter = RasterizeLetter(shape, shape.width + 2, kBandRows, 1, kTop);
        for (int y = 0; y < kBandRows; ++y)
            for (int x = 0; x < letter.width; ++x) {
                float& v = out.value[static_cast<size_t>(y * out.width + pen - 1 + x)];
                v = std::max(v, MaskAt(letter, x, y));
            }
        pen += shape.width + kTracking;
    }
    return out;
}

// Gold: an amber sky whitening to the horizon over a dark bronze ground
// that warms to pale yellow.
void FillGold(Palette& palette) {
    MetalColours c;
    c.sky = {Hex(0x7a3c08), Hex(0xc87c20), Hex(0xf8c460), Hex(0xfff6d0)};
    c.ground = {Hex(0x301402), Hex(0x643008), Hex(0xa86418), Hex(0xe8a438), Hex(0xffe498)};
    c.outline = Hex(0x140802);
    c.light = Hex(0xfffce8);
    c.dark = Hex(0x1c0a02);
    c.depthBottom = Hex(0x5a2c08);
    c.depthLow = Hex(0x3a1a04);
    c.depthSide = Hex(0x46220a);
    c.depthCorner = Hex(0x703a10);
    c.deepShadow = Hex(0x200c02);
    c.shine = Hex(0xfffce0);
    c.glint = Hex(0xffffff);
    c.coldRim = Hex(0xe0903a);
    FillMetal(palette, c);
}

// The steel bar behind the word: entries from 42, top row to bottom.
constexpr int kBarFirst = 42;
constexpr int kBarTop = 19, kBarBottom = 31;  // rows, the bottom one excluded
constexpr int kBarLeft = 4, kBarRight = 315;

void FillSteel(Palette& palette) {
    const Rgb rows[] = {Hex(0x9cc0f0), Hex(0x4a70b8), Hex(0x34579e), Hex(0x284686), Hex(0x203a72), Hex(0x6a94d8),
                        Hex(0xd8ecff), Hex(0x1a2c5a), Hex(0x16244c), Hex(0x121e40), Hex(0x0e1834), Hex(0x0a1028)};
    for (int k = 0; k < 12; ++k) SetEntry(palette, kBarFirst + k, rows[k]);
    SetEntry(palette, kBarFirst + 12, Hex(0x04060e));  // its outline
}

void PaintBar(std::vector<uint8_t>& band) {
    const LetterShape bar{kBarRight - kBarLeft, Box(0, 0, kBarRight - kBarLeft, kBarBottom - kBarTop, 5, 0, 5, 0), {}};
    const Mask cover = RasterizeLetter(bar, kScreenWidth, kBandRows, kBarLeft, kBarTop);
    for (int y = 0; y < kBandRows; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = static_cast<size_t>(y * kScreenWidth + x);
            if (MaskAt(cover, x, y) >= 0.5f) {
                band[at] = static_cast<uint8_t>(kBarFirst + std::clamp(y - kBarTop, 0, 11));
            } else {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge = edge || MaskAt(cover, x + dx, y + dy) >= 0.5f;
                if (edge) band[at] = kBarFirst + 12;
            }
        }
}

}  // namespace

RawPicture MakePresentsBand() {
    RawPicture out;
    FillGold(out.palette);
    FillSteel(out.palette);
    out.bytes.assign(static_cast<size_t>(kScreenWidth * kBandRows), 0);
    PaintBar(out.bytes);

    Mask word = LayWord("presents");
    // A gold stud at each end of the bar.
    for (const float centre : {kBarLeft + 9.0f, kBarRight - 10.0f}) {
        const LetterShape stud{19, {{9.5f, 0}, {19, 9.5f}, {9.5f, 19}, {0, 9.5f}}, {Cut(Box(7.5f, 7.5f, 11.5f, 11.5f))}};
        const Mask cover = RasterizeLetter(stud, kScreenWidth, kBandRows, static_cast<int>(centre) - 9, (kBarTop + kBarBottom) / 2 - 10);
        for (size_t k = 0; k < word.value.size(); ++k) word.value[k] = std::max(word.value[k], cover.value[k]);
    }
    MetalStyle style;
    style.depth = 2;
    style.horizon = 0.5f;
    style.hills = {0, 0, 1, 1, 2, 1, 1, 0, 0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 1, 0};
    const std::vector<uint8_t> letters =
        ShadeMetal(word, kTop + static_cast<int>(kAscender), static_cast<int>(kXHeight), style);
    for (size_t k = 0; k < letters.size(); ++k)
        if (letters[k] != 0) out.bytes[k] = letters[k];
    for (int j = 0; j < kEdgeRows; ++j)
        for (int x = 0; x < kScreenWidth; ++x)
            out.bytes[static_cast<size_t>(j * kScreenWidth + x)] =
                out.bytes[static_cast<size_t>((kBandRows - 1 - j) * kScreenWidth + x)] = 0;
    out.bytes.resize(kFileSize, 0);
    return out;
}

}  // namespace art
