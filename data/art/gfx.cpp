// GfX.PCX: the graphicians' page, a fantasy painting across the whole
// page: a castle of coursed stone on a faceted crag against a great moon,
// moonlight along every edge that faces it, a band of mist in the valley
// below and a bare tree in the foreground at the lower left. The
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

bool SolidAt(float x, float y) {
    bool window = false;
    return y > Crag(x) || CastleAt(x, y, window);
}

// The castle's stones: courses four rows high, joints staggered a course apart.
Rgb StoneColour(float x, float y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const int course = iy / 4;
    const bool mortar = iy % 4 == 3 || (ix + (course % 2) * 3) % 7 == 0;
    return mortar ? Hex(0x04050c) : ((course * 5 + ix / 7) % 3 == 0 ? Hex(0x161c36) : Hex(0x10152c));
}

// The crag's rock as broken planes: sites scattered unevenly over the
// crag, each plane one tone by how it turns to the moon over on the left,
// so every block has a lit face and a shadowed one, with dark cracks where
// planes meet.
Rgb RockColour(float x, float y) {
    // Blocks wider than tall, along beds that dip toward the moon.
    const float u = (x + 7.0f * FractalNoise(x * 0.05f, y * 0.05f, 2, 23u)) / 19.0f;
    const float v = (y - 0.35f * x + 5.0f * FractalNoise(x * 0.04f + 9.0f, y * 0.04f, 2, 24u)) / 10.0f;
    float nearest = 1e9f, second = 1e9f;
    uint32_t cell = 0;
    float siteU = 0, siteV = 0;
    const int cu = static_cast<int>(std::floor(u)), cv = static_cast<int>(std::floor(v));
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            uint32_t hh = static_cast<uint32_t>(cu + i) * 374761393u + static_cast<uint32_t>(cv + j) * 668265263u;
            hh = (hh ^ (hh >> 13)) * 1274126177u;
            hh ^= hh >> 16;
            hh = (hh ^ (hh >> 15)) * 2246822519u;
            hh ^= hh >> 13;
            const float sx = static_cast<float>(cu + i) + static_cast<float>((hh >> 8) & 255) / 255.0f;
            const float sy = static_cast<float>(cv + j) + static_cast<float>((hh >> 16) & 255) / 255.0f;
            const float d = (u - sx) * (u - sx) + (v - sy) * (v - sy);
            if (d < nearest) second = nearest, nearest = d, cell = hh, siteU = sx, siteV = sy;
            else if (d < second) second = d;
        }
    if (std::sqrt(second) - std::sqrt(nearest) < 0.06f) return Hex(0x03040a);  // the cracks
    // Every block is a chunk with a ridge through it: the half toward the
    // moon catches its light, the other half turns away.
    const float ridge = (u - siteU) * -0.8f + (v - siteV) * -0.6f + 0.12f * (static_cast<float>((cell >> 4) & 15) / 15.0f - 0.5f);
    // Each block's plane: facing the moon (up and to the left) or away from it.
    const float nx = static_cast<float>(cell & 255) / 255.0f - 0.5f, ny = static_cast<float>((cell >> 24) & 255) / 255.0f - 0.5f;

    const float facing = -nx * 0.5f - ny * 0.4f + 0.25f * Clamp01((200.0f - y) / 90.0f) + (ridge > 0 ? 0.3f : -0.15f);
    if (facing > 0.35f) return Hex(0x38447a);
    if (facing > 0.1f) return Hex(0x1e2650);
    if (facing > -0.15f) return Hex(0x121834);
    return Hex(0x080a18);
}

Rgb PaintingColour(float x, float y) {
    Rgb colour = SkyColour(x, y);
    // The far range and the hills in flat tones, each with its crest lit.
    if (y > FarRidge(x)) colour = y < FarRidge(x) + 1.5f ? Hex(0x46548c) : Hex(0x222a58);
    // Mist in one level band over the valley.
    if (y > 143.0f && y < 157.0f) colour = Mix(colour, Hex(0x5a6aa0), y > 146.0f && y < 154.0f ? 0.5f : 0.25f);
    if (y > NearHill(x)) colour = y < NearHill(x) + 1.5f ? Hex(0x2a3462) : Hex(0x0a0d22);
    bool window = false;
    const bool rock = y > Crag(x), castle = !rock && CastleAt(x, y, window);
    if (rock || castle) {
        colour = rock ? RockColour(x, y) : StoneColour(x, y);
        // Moonlight on every edge that faces the moon: the tops and the sides toward it.
        const float towardX = x < kMoonX ? 1.6f : -1.6f;
        const bool rimTop = !SolidAt(x, y - 1.6f), rimSide = !SolidAt(x + towardX, y);
        if (rimTop || rimSide) colour = MoonDistance(x, y) < kMoonRadius + 40.0f ? Hex(0xb8c4e8) : Hex(0x6070a8);
        if (window) colour = Hex(0xffd060);
    }
    return colour;
}

// The bare tree: a trunk that leans right and branches, drawn as tapering strokes.
void DrawBranch(Canvas& canvas, Random& random, float x, float y, float angle, float length, float width, int depth) {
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
    // Uneven forks, so the crown reads as grown rather than drawn with a
    // ruler: each fork's angles and lengths its own, the wind leaning all to the right.
    const float bend = 0.5f * (random.Unit() - 0.5f) - 0.06f;
    const float spread = 0.3f + 0.5f * random.Unit();
    DrawBranch(canvas, random, endX, endY, angle + spread + bend, length * (0.55f + 0.3f * random.Unit()), width * 0.62f, depth - 1);
    if (random.Below(5) != 0)
        DrawBranch(canvas, random, endX, endY, angle - spread * 0.8f + bend, length * (0.45f + 0.3f * random.Unit()), width * 0.55f, depth - 1);
    if (depth >= 2 && random.Below(2) == 0)
        DrawBranch(canvas, random, x + (endX - x) * 0.6f, y + (endY - y) * 0.6f, angle - 1.0f + 0.4f * random.Unit(), length * 0.4f, width * 0.4f, depth - 2);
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
    Random random{0x7ee5u};
    DrawBranch(canvas, random, 58.0f, 191.0f, 1.38f, 24.0f, 5.0f, 6);

    // Moonlit silver over gold, in the letters of an engraving.
    // An engraving casts no shadow: a heavy two-pixel ink line instead.
    ChromeStyle style = PageTitleStyle({Hex(0x061030), Hex(0x3050a0), Hex(0xa8c8f0), Hex(0xffffff), Hex(0x402008),
                                        Hex(0xa06020), Hex(0xf0c060), Hex(0xfff4d0)},
                                       Hex(0x000008));
    style.outlineWidth = 2;
    style.shadowAlpha = 0.0f;
    PaintPageTitle(canvas, RenderLettering("GFX", Typeface::SerifBold, 40, 1.1f, 2, 3), style);
    return canvas;
}

}  // namespace art
