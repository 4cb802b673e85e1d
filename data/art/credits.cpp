// CODE.PCX, GfX.PCX and MuZa.PCX share palette 7: it is chosen from all
// three pages together. Entries 185 and 186 are the credits' text colours,
// 195 and 196 their flashes; the pictures never use them.
#include <algorithm>
#include <cmath>

#include "data/art/credits.h"
#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

// The logo face's proportions, in pixels: heavy stems, a middle bar, the
// top-left and bottom-right corners cut big, the others nicked.
constexpr float kCap = 28;
constexpr float kStem = 6, kArm = 5;
constexpr float kMidTop = 11, kMidBottom = 16;
constexpr float kCut = 7, kNick = 3, kStemCut = 3, kInner = 2;
constexpr float kSlant = 0.2f;  // the whole logo leans forward
constexpr int kLetterGap = 4;

LetterShape LogoShape(char letter) {
    constexpr float H = kCap, S = kStem, T = kArm;
    float w = 22;
    Polygon outer = Box(0, 0, w, H, kCut, kNick, kCut, kNick);
    std::vector<LetterPiece> pieces;
    switch (letter) {
        case 'A':
            outer = Box(0, 0, w, H, kCut + 2, kCut + 2, 0, 0);
            pieces = {Cut(Box(S, T, w - S, kMidTop, 3, 3, 0, 0)), Cut(Box(S, kMidBottom, w - S, H + 1))};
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
            w = 19;
            outer = Box(0, 0, w, H, kCut, 0, letter == 'E' ? kStemCut : 0, 0);
            pieces = {Cut(Box(S, T, w + 1, kMidTop)), Cut(Box(w - 4, kMidTop - 1, w + 1, kMidBottom + 1)),
                      Cut(Box(S, kMidBottom, w + 1, letter == 'E' ? H - T : H + 1))};
            break;
        case 'G':
            pieces = {Cut(Box(S, T, w + 1, H - T, kInner, 0, 0, 0)), Add(Box(w - S, kMidTop + 2, w, H, 0, 0, kCut, 0)),
                      Add(Box(w / 2, kMidTop + 2, w, kMidTop + 6))};
            break;
        case 'K':
            outer = Box(0, 0, w, H, kCut, 0, 0, 0);
            pieces = {Cut(Box(S, -1, w + 1, H + 1)), Add({{S - 1, 10}, {w - 7, 0}, {w, 0}, {S + 3, 16}}),
                      Add({{S + 1, 12}, {S + 6, 12}, {w, H}, {w - 7, H}})};
            break;
        case 'M':
            w = 25;
            outer = Box(0, 0, w, H, kCut, 0, 0, 0);
            pieces = {Cut(Box(S - 1, -1, w - S + 1, H + 1)),
                      Add({{0, 0}, {S - 1, 0}, {w / 2 + 2.5f, 12}, {w / 2 - 2.5f, 12}}),
                      Add({{w - S + 1, 0}, {w, 0}, {w / 2 + 2.5f, 12}, {w / 2 - 2.5f, 12}}),
                      Add({{w / 2 - 2.5f, 11}, {w / 2 + 2.5f, 11}, {w / 2, 16}})};
            break;
        case 'O':
            pieces = {Cut(Box(S, T, w - S, H - T, kInner, 0, kInner, 0))};
            break;
        case 'U':
            outer = Box(0, 0, w, H, kStemCut, 0, kCut, kNick);
            pieces = {Cut(Box(S, -1, w - S, H - T, 0, 0, kInner, 0))};
            break;
        case 'X':
            outer = Box(0, 0, w, H, kStemCut, 0, kStemCut, 0);
            pieces = {Cut({{S + 1, -1}, {w - S - 1, -1}, {w / 2, 10}}), Cut({{S + 1, H + 1}, {w - S - 1, H + 1}, {w / 2, H - 10}}),
                      Cut({{-1, 3}, {-1, H - 3}, {w / 2 - 4, H / 2}}), Cut({{w + 1, 3}, {w + 1, H - 3}, {w / 2 + 4, H / 2}})};
            break;
        case 'Z':
            outer = Box(0, 0, w, H, kCut, 0, kCut, 0);
            pieces = {Cut({{-1, T}, {w - S - 2, T}, {-1, H - T - 4}}), Cut({{w + 1, T + 4}, {w + 1, H - T}, {S + 2, H - T}})};
            break;
        default:
            break;
    }
    return {static_cast<int>(w), std::move(outer), std::move(pieces)};
}

// The name's ink: the letters side by side, leaning, four by four samples a pixel.
constexpr int kInkLeft = 2, kInkTop = 2;

Mask LogoInk(const std::string& name) {
    std::vector<LetterShape> shapes;
    int width = 0;
    for (char ch : name) {
        shapes.push_back(LogoShape(ch));
        width += shapes.back().width + kLetterGap;
    }
    width += static_cast<int>(kCap * kSlant) + 2 * kInkLeft + 4;
    Mask ink = MakeMask(width, static_cast<int>(kCap) + 2 * kInkTop + 4);
    ink.baseline = kInkTop + static_cast<int>(kCap);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            int hits = 0;
            for (int b = 0; b < 4; ++b)
                for (int a = 0; a < 4; ++a) {
                    const float py = static_cast<float>(y - kInkTop) + (static_cast<float>(b) + 0.5f) / 4;
                    float px = static_cast<float>(x - kInkLeft) + (static_cast<float>(a) + 0.5f) / 4 - (kCap - py) * kSlant;
                    for (const LetterShape& shape : shapes) {
                        if (InLetter(shape, {px, py})) {
                            ++hits;
                            break;
                        }
                        px -= static_cast<float>(shape.width + kLetterGap);
                    }
                }
            ink.value[static_cast<size_t>(y * ink.width + x)] = static_cast<float>(hits) / 16.0f;
        }
    return ink;
}

// The one chrome of the three names: a deep blue sky whitening to a hard
// horizon, a dark umber ground rising to pale gold, the depth in the page's accent.
Palette LogoMetal(Rgb accent) {
    Palette palette{};
    const MetalColours c{
        .sky = {Hex(0x142a78), Hex(0x2a56b4), Hex(0x5890e0), Hex(0xa8d0f8), Hex(0xf4faff)},
        .ground = {Hex(0x281004), Hex(0x5a2c08), Hex(0x9a5c18), Hex(0xd49c44), Hex(0xfce4a8)},
        .outline = Hex(0x02030a),
        .light = Hex(0xffffff),
        .dark = Hex(0x080a18),
        .depthBottom = accent * 0.55f,
        .depthSide = accent * 0.8f,
        .depthCorner = accent,
        .depthLow = accent * 0.35f,
        .deepShadow = accent * 0.22f,
        .shine = Hex(0xf0f8ff),
        .glint = Hex(0xffffff),
        .coldRim = Mix(accent, Hex(0xffffff), 0.35f),
    };
    FillMetal(palette, c);
    return palette;
}

}  // namespace

Canvas PaintCreditBackdrop() {
    // One flat night: the pages' pictures and lettering carry the shading.
    return MakeCanvas(kScreenWidth, kScreenHeight, Hex(0x070a1e));
}

void PaintPageFrame(Canvas& canvas) {
    // Five rings from the screen's edge in: a black line, a raised bevel of
    // two, the metal's body, and a sunk dark line where the page begins.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int ring = std::min({x, y, kScreenWidth - 1 - x, kScreenHeight - 1 - y});
            if (ring >= kPageInside.left) continue;
            // Which side a ring's pixel is on: the top and left face the light.
            const bool lit = y < kScreenHeight - 1 - ring && x < kScreenWidth - 1 - ring &&
                             (y == ring || x == ring);
            Rgb colour = Hex(0x02030a);
            if (ring == 1) colour = lit ? Hex(0xc8d4f0) : Hex(0x283050);
            if (ring == 2) colour = lit ? Hex(0x8898c0) : Hex(0x404868);
            if (ring == 3) colour = Hex(0x5a6890);
            if (ring == 4) colour = lit ? Hex(0x141830) : Hex(0x98a8d0);
            At(canvas, x, y) = colour;
        }
}

void PaintPageTitle(Canvas& canvas, const std::string& name, Rgb accent) {
    constexpr int kRightEdge = 306, kBaseline = 44;
    const Mask ink = LogoInk(name);
    MetalStyle style;
    style.depth = 2;
    style.horizon = 0.5f;
    style.hills = {0, 1, 2, 3, 3, 2, 1, 1, 0, 0, 1, 2, 4, 5, 4, 2, 1, 0, 0, 0, 1, 1, 0};
    // One star of light where the lamp meets the first letter's upper cut.
    style.glints = {{static_cast<float>(kInkLeft) + kCut * 0.5f + kCap * kSlant, static_cast<float>(kInkTop) + kCut * 0.5f}};
    const std::vector<uint8_t> shaded = ShadeMetal(ink, kInkTop, static_cast<int>(kCap), style);
    const Palette metal = LogoMetal(accent);
    int right = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (shaded[static_cast<size_t>(y * ink.width + x)] != 0) right = std::max(right, x);
    const int left = kRightEdge - right, top = kBaseline - ink.baseline;
    // A soft shadow on the page, down and to the right, then the metal over it.
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (shaded[static_cast<size_t>(y * ink.width + x)] != 0) {
                BlendPixel(canvas, left + x + 3, top + y + 3, Hex(0x000000), 0.55f);
                BlendPixel(canvas, left + x + 4, top + y + 4, Hex(0x000000), 0.3f);
            }
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (const uint8_t p = shaded[static_cast<size_t>(y * ink.width + x)]; p != 0)
                At(canvas, left + x, top + y) = EntryColour(metal, p);
}

CreditPictures MakeCreditPictures() {
    const Canvas code = PaintCodePage(), gfx = PaintGfxPage(), muzak = PaintMuzakPage();
    Palette palette{};
    SetEntry(palette, 185, Hex(0xffe890));
    SetEntry(palette, 186, Hex(0xa0e0ff));
    SetEntry(palette, 195, Hex(0xffffff));
    SetEntry(palette, 196, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(palette, {&code, &gfx, &muzak}, {185, 186, 195, 196}, 160);

    CreditPictures out;
    out.code = {Quantize(code, palette, candidates, 0.0f), palette};
    out.gfx = {Quantize(gfx, palette, candidates, 0.0f), palette};
    out.muzak = {Quantize(muzak, palette, candidates, 0.0f), palette};
    return out;
}

}  // namespace art
