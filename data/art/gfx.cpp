// GfX.PCX: the graphicians' page, a fantasy painting across the whole
// page: a castle on a crag, black against a great moon, mist in the
// valley below and a bare tree in the foreground at the lower left. The
// night sky behind the typed credits stays dark and starless.
#include <algorithm>
#include <cmath>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr float kMoonX = 238.0f, kMoonY = 92.0f, kMoonRadius = 30.0f;
// The credits' corner of the sky: no stars, nothing bright.
constexpr int kCreditsRight = 176, kCreditsBottom = 124;

float MoonDistance(float x, float y) {
    const float dx = x - kMoonX, dy = (y - kMoonY) * 1.2f;
    return std::sqrt(dx * dx + dy * dy);
}

Rgb SkyColour(float x, float y) {
    Rgb sky = Gradient({Hex(0x03040e), Hex(0x080c26), Hex(0x141c48), Hex(0x28305e)}, Clamp01(y / 170.0f));
    const float d = MoonDistance(x, y);
    sky = sky + Hex(0x6878a8) * (0.45f * std::exp(-(d - kMoonRadius) / 26.0f) * (d > kMoonRadius ? 1.0f : 0.0f));
    if (d < kMoonRadius) {
        const float mare = FractalNoise(x * 0.09f + 3.0f, y * 0.11f + 8.0f, 4, 88u);
        sky = Mix(Hex(0xfff8e0), Hex(0xc8c0b0), SmoothStep(0.45f, 0.7f, mare));
    }
    return sky;
}

// Ridge lines: the far range, the near hills, the crag under the castle.
float FarRidge(float x) { return 148.0f - 20.0f * FractalNoise(x * 0.02f, 1.0f, 4, 14u); }
float NearHill(float x) { return 170.0f - 18.0f * FractalNoise(x * 0.015f + 5.0f, 2.0f, 3, 15u) + 0.0008f * (x - 90) * (x - 90); }
float Crag(float x) {
    if (x < 186.0f) return 1e9f;
    const float rise = SmoothStep(186.0f, 222.0f, x);
    return 200.0f - rise * (86.0f + 8.0f * FractalNoise(x * 0.08f, 3.0f, 3, 16u));
}

// The castle: a keep, two towers with pointed roofs, a wall with battlements.
bool CastleAt(float x, float y, bool& window) {
    window = false;
    const auto box = [&](float left, float right, float top) { return x >= left && x < right && y >= top && y < 124.0f; };
    const auto roof = [&](float left, float right, float base) {
        const float middle = (left + right) * 0.5f, half = (right - left) * 0.5f + 2.0f;
        return y < base && y >= base - 18.0f * (1.0f - std::fabs(x - middle) / half) && std::fabs(x - middle) < half;
    };
    const bool wall = box(226, 300, 100) && !(y < 104 && static_cast<int>(x) % 6 < 3);
    const bool keep = box(248, 276, 78) && !(y < 82 && static_cast<int>(x) % 6 < 3);
    const bool towers = box(230, 242, 84) || box(282, 294, 88) || roof(230, 242, 84) || roof(282, 294, 88);
    const bool any = wall || keep || towers;
    if (any) {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        window = (ix == 235 && (iy == 92 || iy == 93)) || (ix == 287 && (iy == 96 || iy == 97)) ||
                 ((ix == 255 || ix == 268) && (iy == 88 || iy == 89)) || (ix == 261 && iy >= 108 && iy <= 113 && iy != 110);
    }
    return any;
}

Rgb PaintingColour(float x, float y) {
    Rgb colour = SkyColour(x, y);
    if (y > FarRidge(x)) colour = Mix(Hex(0x2c3668), Hex(0x161c40), Clamp01((y - FarRidge(x)) / 30.0f));
    // Mist lies in the valley between the far range and the hills.
    const float mist = std::exp(-std::fabs(y - 150.0f) / 9.0f) * (0.55f + 0.45f * FractalNoise(x * 0.03f, y * 0.1f, 3, 17u));
    colour = Mix(colour, Hex(0x7888b8), mist * 0.55f);
    if (y > NearHill(x)) colour = Mix(Hex(0x10142c), Hex(0x06081a), Clamp01((y - NearHill(x)) / 20.0f));
    bool window = false;
    if (y > Crag(x) || CastleAt(x, y, window)) {
        // Black against the moon, with its light along the left edges.
        const bool rock = y > Crag(x);
        const float rim = rock ? SmoothStep(3.0f, 0.0f, y - Crag(x)) * 0.4f : 0.0f;
        const float strata = rock ? FractalNoise(x * 0.05f, y * 0.18f, 4, 18u) * SmoothStep(260.0f, 200.0f, x) : 0.0f;
        colour = Mix(Mix(Hex(0x05060f), Hex(0x1c2244), strata), Hex(0x8090c0), rim);
        if (window) colour = Hex(0xffd060);
    }
    return colour;
}

// The bare tree: a trunk that leans right and branches, drawn as tapering strokes.
void DrawBranch(Canvas& canvas, float x, float y, float angle, float length, float width, int depth) {
    const int steps = static_cast<int>(length * 2);
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const float px = x + std::cos(angle) * length * t, py = y - std::sin(angle) * length * t;
        const float w = width * (1.0f - 0.5f * t);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                if (d <= w * 0.5f + 0.3f) At(canvas, static_cast<int>(px) + dx, static_cast<int>(py) + dy) = Hex(0x020308);
            }
    }
    if (depth == 0) return;
    const float endX = x + std::cos(angle) * length, endY = y - std::sin(angle) * length;
    DrawBranch(canvas, endX, endY, angle + 0.45f, length * 0.7f, width * 0.6f, depth - 1);
    DrawBranch(canvas, endX, endY, angle - 0.38f, length * 0.62f, width * 0.55f, depth - 1);
}

void PaintStars(Canvas& canvas) {
    Random random{0x9f1996u};
    for (int i = 0; i < 90; ++i) {
        const int x = random.Below(kScreenWidth), y = 8 + random.Below(110);
        if ((x < kCreditsRight + 4 && y < kCreditsBottom + 4) || MoonDistance(static_cast<float>(x), static_cast<float>(y)) < kMoonRadius + 14)
            continue;
        BlendPixel(canvas, x, y, Hex(0xe0e8ff), 0.3f + 0.6f * random.Unit() * random.Unit());
    }
}

}  // namespace

Canvas PaintGfxPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintFourSamples(canvas, 0, 7, kScreenWidth, 185, [](float x, float y) { return PaintingColour(x, y + 7.0f); });
    PaintStars(canvas);
    DrawBranch(canvas, 58.0f, 191.0f, 1.35f, 25.0f, 5.0f, 4);

    // Emerald and gold, in the letters of an engraving.
    PaintPageTitle(canvas, RenderLettering("GFX", Typeface::SerifBold, 40, 1.1f, 2, 3),
                   {Hex(0x0a2418), Hex(0x2a8048), Hex(0xa0e890), Hex(0xffffff), Hex(0x583010),
                    Hex(0xc07828), Hex(0xffd070), Hex(0xfff8e0)},
                   Hex(0x020806));
    return canvas;
}

}  // namespace art
