// GfX.PCX: the graphicians' page, a fantasy painting across the whole
// page: a castle of coursed stone, a pennant on its spire, on a crag of rock
// columns against a great moon, moonlight along every edge that faces it,
// mist in the valley below in a veil and wisps, and a bare tree on a knoll
// in the foreground at the lower left. The night sky behind the typed
// credits stays dark and starless.
#include <algorithm>
#include <cmath>

#include <vector>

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
    // The halo in seven rings, as a painter lays it; one ring of dither at
    // each step, every other pixel taking the brighter ring inside it.
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const float centre = MoonDistance(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
    const auto ring = [](float distance) { return std::floor(7.0f * std::exp(-(distance - kMoonRadius) / 26.0f)) / 7.0f; };
    float halo = ring(centre);
    if ((px + py) % 2 != 0) halo = std::max(halo, ring(centre - 1.0f));
    if (d > kMoonRadius) sky = sky + Hex(0x6878a8) * (0.45f * std::min(halo, 1.0f));
    if (d < kMoonRadius) {
        const float mare = FractalNoise(x * 0.09f + 3.0f, y * 0.11f + 8.0f, 4, 88u);
        sky = Mix(Hex(0xfff8e0), Hex(0xc8c0b0), SmoothStep(0.45f, 0.7f, mare));
    }
    return sky;
}

// Ridge lines: the far range and the near hills.
float FarRidge(float x) { return 148.0f - 20.0f * FractalNoise(x * 0.02f, 1.0f, 4, 14u); }
float NearHill(float x) { return 170.0f - 18.0f * FractalNoise(x * 0.015f + 5.0f, 2.0f, 3, 15u) + 0.0008f * (x - 90) * (x - 90); }

// The crag under the castle: columns of rock split by fissures that run
// down its face, each column standing to its own height, so the crag climbs
// from the valley in steps to the castle's foot. Laid out by hand.
struct Column {
    float left;                 // the fissure on its left, at row 150
    float topLeft, topRight;    // its top, at its two sides
    int depth;                  // -1 stands forward into the light, 1 lies back in shadow
    std::vector<float> ledges;  // rows where a crack crosses it
};

const Column kColumns[] = {
    {167, 179, 182, 1, {187}},         {180, 163, 166, 0, {174, 184}},  {190, 149, 147, -1, {158, 171}},
    {203, 133, 136, 0, {147, 166}},    {214, 120, 118, 1, {134, 155}},  {228, 116, 118, -1, {139, 163, 178}},
    {241, 114, 116, 0, {128, 152}},    {257, 117, 115, 1, {141, 170}},  {268, 115, 114, -1, {131, 160}},
    {284, 113, 115, 0, {147, 176}},    {299, 111, 112, 1, {125, 158}},  {310, 112, 110, -1, {138, 168}},
};
constexpr int kColumnCount = 12;
constexpr float kCragRight = 321.0f, kCragFoot = 193.0f;

// The fissure on column i's left at row y: leaning, a little crooked.
float FissureX(int i, float y) {
    if (i >= kColumnCount) return kCragRight;
    const float lean = i % 3 == 0 ? 0.12f : i % 3 == 1 ? -0.08f : 0.05f;
    return kColumns[i].left + lean * (y - 150.0f) + 0.8f * std::sin(y * 0.19f + static_cast<float>(i) * 2.1f);
}

// The column a point lies in, or -1 off the crag.
int ColumnAt(float x, float y) {
    if (y >= kCragFoot) return -1;
    for (int i = 0; i < kColumnCount; ++i) {
        const float left = FissureX(i, y), right = FissureX(i + 1, y);
        if (x < left || x >= right) continue;
        const float t = (x - left) / (right - left);
        return y >= kColumns[i].topLeft + t * (kColumns[i].topRight - kColumns[i].topLeft) ? i : -1;
    }
    return -1;
}

bool RockAt(float x, float y) { return ColumnAt(x, y) >= 0; }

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
    return RockAt(x, y) || CastleAt(x, y, window);
}

// The castle's stones: courses four rows high, joints staggered a course apart.
Rgb StoneColour(float x, float y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const int course = iy / 4;
    const bool mortar = iy % 4 == 3 || (ix + (course % 2) * 3) % 7 == 0;
    return mortar ? Hex(0x04050c) : ((course * 5 + ix / 7) % 3 == 0 ? Hex(0x161c36) : Hex(0x10152c));
}

// The rock's ramp from the moonlit rim to the shadow in a crack.
const Rgb kRock[] = {Hex(0xb8c4e8), Hex(0x5868a4), Hex(0x3a4680), Hex(0x2a3264),
                     Hex(0x1c234a), Hex(0x131834), Hex(0x0a0c1e)};
const Rgb kCrack = Hex(0x03040a);

// One pixel of the crag. A column is lit along the side toward the moon and
// falls off across its face in three steps, darker again toward the foot,
// each step a column or row of dither; its top is a lit lip with a rim of
// moonlight, a ledge a dark crack with a lit lip under it.
Rgb RockPixel(int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.25f, y = static_cast<float>(iy) + 0.25f;
    const int i = ColumnAt(x, y);
    const Column& column = kColumns[i];
    const float left = FissureX(i, y), right = FissureX(i + 1, y);
    if (x - left < 1.0f && i > 0 && RockAt(x - 1.0f, y)) return kCrack;
    const float t = (x - left) / (right - left);
    const float top = column.topLeft + t * (column.topRight - column.topLeft);
    bool castle = false;
    if (y - top < 1.5f && !RockAt(x, y - 1.0f) && !CastleAt(x, y - 1.0f, castle))
        return MoonDistance(x, y) < kMoonRadius + 45.0f ? kRock[0] : Hex(0x7888c0);
    // Rows below the nearest crack or top above; each crack runs at a slant.
    float lip = y - top;
    for (size_t k = 0; k < column.ledges.size(); ++k) {
        const float ledge = column.ledges[k] + ((i + static_cast<int>(k)) % 2 == 0 ? 0.18f : -0.15f) * (x - left);
        if (y >= ledge - 0.5f && y < ledge + 0.5f) return kCrack;
        if (y > ledge) lip = std::min(lip, y - ledge);
    }
    const bool moonLeft = (left + right) * 0.5f > kMoonX;
    const auto step = [&](float px, float py) {
        const float across = (moonLeft ? px - left : right - px) / (right - left);
        return 2 + static_cast<int>(across * 2.9f + Clamp01((py - 124.0f) / 56.0f) * 2.6f);
    };
    int tone = step(x, y) + column.depth;
    // A painter's dither: one column, or one row, of alternate pixels at each step.
    if (std::min(step(moonLeft ? x - 1.0f : x + 1.0f, y), step(x, y - 1.0f)) + column.depth < tone && (ix + iy) % 2 == 0) --tone;
    const int lit = static_cast<int>((moonLeft ? x - left : right - x) / (right - left) * 2.0f);
    if (lip < 1.5f) tone = std::min(tone, 1 + lit);
    else if (lip < 2.5f) tone = std::min(tone, 2 + lit);
    return kRock[std::clamp(tone, 1, 6)];
}

void PaintCrag(Canvas& canvas) {
    for (int y = 100; y < 192; ++y)
        for (int x = 160; x < kScreenWidth; ++x)
            if (RockAt(static_cast<float>(x) + 0.25f, static_cast<float>(y) + 0.25f)) At(canvas, x, y) = RockPixel(x, y);
}

// The mist's wisps: lenses drawn out along the valley.
struct Wisp {
    float x, y, length, thickness;
};
const Wisp kWisps[] = {{38, 147, 46, 1.8f}, {96, 143.5f, 30, 1.2f}, {132, 151, 44, 1.6f}, {60, 155, 34, 1.3f}, {168, 146, 26, 1.1f}};

// The knoll's crest: a low rise under the tree, falling away to the right.
float Knoll(float x) {
    const float rise = std::exp(-((x - 52.0f) / 48.0f) * ((x - 52.0f) / 48.0f));
    return 191.5f - 12.0f * rise + 0.8f * std::sin(x * 0.31f);
}

Rgb PaintingColour(float x, float y) {
    Rgb colour = SkyColour(x, y);
    // The far range and the hills in flat tones, each with its crest lit.
    if (y > FarRidge(x)) colour = y < FarRidge(x) + 1.5f ? Hex(0x46548c) : Hex(0x222a58);
    // Mist over the valley: a thin level veil, and drawn-out wisps on it.
    if (y > 145.0f && y < 155.0f) colour = Mix(colour, Hex(0x5a6aa0), 0.3f);
    for (const Wisp& wisp : kWisps) {
        const float u = (x - wisp.x) / wisp.length, v = (y - wisp.y) / wisp.thickness;
        if (v * v < 1.0f - u * u) colour = Mix(colour, Hex(0x6a7ab0), v * v < 0.3f * (1.0f - u * u) ? 0.6f : 0.4f);
    }
    if (y > NearHill(x)) colour = y < NearHill(x) + 1.5f ? Hex(0x2a3462) : Hex(0x0a0d22);
    // The knoll the tree stands on, nearest of all: near black, its crest
    // touched by the moon, a few tufts of grass on it.
    const float knoll = Knoll(x);
    if (y > knoll) colour = y < knoll + 1.0f && x > 20.0f ? Hex(0x2a3466) : Hex(0x04050e);
    bool window = false;
    const bool rock = RockAt(x, y), castle = !rock && CastleAt(x, y, window);
    if (rock || castle) {
        colour = rock ? kRock[5] : StoneColour(x, y);
        // Moonlight on every edge that faces the moon: the tops and the sides toward it.
        const float towardX = x < kMoonX ? 1.6f : -1.6f;
        const bool rimTop = !SolidAt(x, y - 1.6f), rimSide = !SolidAt(x + towardX, y);
        if (castle && (rimTop || rimSide)) colour = MoonDistance(x, y) < kMoonRadius + 40.0f ? Hex(0xb8c4e8) : Hex(0x6070a8);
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

// A pennant on the left tower's spire, streaming with the wind to the right.
void PaintPennant(Canvas& canvas) {
    constexpr int kPole = 236, kSpire = 66;
    for (int y = kSpire - 7; y < kSpire + 5; ++y) At(canvas, kPole, y) = Hex(0x101428);
    const char* flag[] = {"####.", "#####", "###..", "#...."};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; flag[row][k] != 0; ++k)
            if (flag[row][k] == '#') At(canvas, kPole + 1 + k, kSpire - 7 + row) = row == 0 ? Hex(0xd04838) : Hex(0x8a2018);
}

// Tufts of grass on the knoll's crest, set by hand: two or three blades each.
void PaintTufts(Canvas& canvas) {
    const int tufts[] = {14, 23, 37, 44, 71, 80, 93, 108};
    for (int k = 0; k < 8; ++k) {
        const int x = tufts[k], base = static_cast<int>(Knoll(static_cast<float>(x)));
        const int tall = 2 + k % 2;
        for (int d = 1; d <= tall; ++d) At(canvas, x, base - d) = Hex(0x04050e);
        At(canvas, x - 1, base - 1) = Hex(0x04050e);
        if (k % 3 != 1) At(canvas, x + 1, base - 1 - k % 2) = Hex(0x04050e);
    }
}

void PaintStars(Canvas& canvas) {
    Random random{0x9f1996u};
    for (int i = 0; i < 90; ++i) {
        const int x = random.Below(kScreenWidth), y = 8 + random.Below(110);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if ((x < kCreditsRight + 4 && y < kCreditsBottom + 4) || MoonDistance(fx, fy) < kMoonRadius + 14 || SolidAt(fx, fy))
            continue;
        BlendPixel(canvas, x, y, Hex(0xe0e8ff), 0.3f + 0.6f * random.Unit() * random.Unit());
    }
}

}  // namespace

Canvas PaintGfxPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintFourSamples(canvas, 0, 5, kScreenWidth, 190, [](float x, float y) { return PaintingColour(x, y + 5.0f); });
    PaintCrag(canvas);
    PaintStars(canvas);
    Random random{0x7ee5u};
    DrawBranch(canvas, random, 58.0f, 191.0f, 1.38f, 24.0f, 5.0f, 6);
    PaintTufts(canvas);
    PaintPennant(canvas);

    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "GFX", Hex(0x8058d0));
    return canvas;
}

}  // namespace art
