// GfX.PCX: the graphicians' page, a fantasy painting inside the pages'
// frame: a castle of rough-coursed stone, a pennant on its spire, on a crag
// of broken rock faces against a great moon, each face folded into two
// planes along a ridge that opens into a crack at its top, lit by how it turns
// to the moon, moonlight along every edge that faces it, mist drifting in
// the valley below, and a bare tree among old graves on a knoll in the foreground at the
// lower left. The night sky behind the typed credits stays dark and starless.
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
    // The halo in seven rings, as a painter lays it: flat rings whose
    // edges waver a pixel or two round the moon, not a screen of dots.
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const float cx = static_cast<float>(px) + 0.5f, cy = static_cast<float>(py) + 0.5f;
    const float around = std::atan2((cy - kMoonY) * 1.2f, cx - kMoonX);
    const float waver = 1.6f * std::sin(around * 3.0f + 0.7f) + 1.1f * std::sin(around * 7.0f + 2.0f);
    const float level = 7.0f * std::exp(-(MoonDistance(cx, cy) + waver - kMoonRadius) / 26.0f);
    const float step = std::floor(level + 0.5f);
    const float halo = step / 7.0f;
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

// The crag under the castle: three tiers of rock, each split by leaning
// fissures into slabs of their own width, every slab its own face with its
// own light, how squarely it turns to the moon (0 full on, 4 turned away).
// Each tier stands in front of the one above and overlaps its foot, so a
// ledge runs at its own slant across every slab; the crag climbs from the
// valley at the left to the castle's foot, its top rising over the foot of
// the castle's wall. Laid out by hand.
struct Face {
    Polygon outline;
    int light;
};

struct Tier {
    float top, bottom;
    std::vector<float> fissureTop, fissureBottom;  // x of each fissure, at the tier's top and foot
    std::vector<float> rise;                       // how far each slab's top stands above the tier's
    std::vector<int> light;
};

const Tier kTiers[] = {
    {117, 152, {218, 229, 243, 252, 266, 281, 293, 305, 316}, {210, 224, 240, 251, 268, 279, 296, 303, 316},
     {1, 4, 3, 6, 2, 7, 3, 5}, {1, 0, 2, 0, 1, 3, 2, 4}},
    {150, 178, {197, 209, 221, 238, 246, 262, 274, 289, 301, 316}, {186, 203, 219, 235, 248, 259, 277, 286, 303, 316},
     {5, 0, 7, 2, 9, 3, 0, 6, 2}, {2, 1, 3, 0, 2, 1, 3, 2, 4}},
    {175, 197, {177, 190, 207, 226, 240, 255, 270, 288, 300, 316}, {160, 184, 203, 223, 243, 252, 273, 285, 302, 316},
     {6, 1, 0, 8, 3, 1, 7, 0, 4}, {3, 2, 1, 3, 1, 2, 4, 3, 4}},
};

const std::vector<Face>& Faces() {
    static const std::vector<Face> faces = [] {
        std::vector<Face> out;
        for (const Tier& tier : kTiers)
            for (size_t k = 0; k + 1 < tier.fissureTop.size(); ++k) {
                // The slab's top leans a little, each its own way.
                static const float kLean[] = {1.5f, -1.0f, 2.5f, 0.5f, -2.0f, 1.0f, -0.5f, 2.0f, -1.5f};
                const float lean = kLean[(k + static_cast<size_t>(tier.top)) % 9];
                const float top = tier.top - tier.rise[k];
                // Each fissure kinks once on its way down, the same way for
                // the slabs on both sides of it.
                static const float kKink[] = {-2.5f, 1.5f, -1.0f, 2.0f, -1.5f, 2.5f, -2.0f, 1.0f, -0.5f, 1.5f};
                const auto kink = [&](size_t f) {
                    const size_t at = (f + static_cast<size_t>(tier.top)) % 10;
                    return Point{(tier.fissureTop[f] + tier.fissureBottom[f]) * 0.5f + kKink[at],
                                 tier.top + (tier.bottom - tier.top) * (0.35f + 0.04f * static_cast<float>(at))};
                };
                out.push_back({{{tier.fissureTop[k], top - lean}, {tier.fissureTop[k + 1], top + lean}, kink(k + 1),
                                {tier.fissureBottom[k + 1], tier.bottom}, {tier.fissureBottom[k], tier.bottom}, kink(k)},
                               tier.light[k]});
            }
        return out;
    }();
    return faces;
}

// The face a point lies on, the frontmost, or -1 off the crag.
int FaceAt(float x, float y) {
    const std::vector<Face>& faces = Faces();
    for (int i = static_cast<int>(faces.size()) - 1; i >= 0; --i)
        if (InPolygon({x, y}, faces[static_cast<size_t>(i)].outline)) return i;
    return -1;
}

bool RockAt(float x, float y) { return FaceAt(x, y) >= 0; }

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

// The castle's stones: rough courses of three or four rows, each stone
// of its own length, some a shade lighter or darker, the joints staggered.
Rgb StoneColour(float x, float y) {
    static const int kCourses[] = {4, 3, 4, 4, 3, 4, 3, 4, 4, 3, 4, 4, 3, 4, 3, 4, 4};
    const int ix = static_cast<int>(x) - 220, iy = static_cast<int>(y);
    int top = 76, course = 0;
    while (course < 16 && iy >= top + kCourses[course]) top += kCourses[course++];
    Random random{0x5eedu + static_cast<uint32_t>(course) * 7919u};
    // Stones of four to eight columns, each course starting at its own offset.
    int left = -random.Below(5), stone = 0;
    for (int length = 4 + random.Below(5); left + length <= ix; length = 4 + random.Below(5)) left += length, ++stone;
    // The joints show only here and there: a course's bed joint fades out
    // under long runs, one stone in three meets its neighbour without one.
    Random joint{0xb1cu + static_cast<uint32_t>(course * 131 + stone * 17)};
    const bool bed = iy == top + kCourses[course] - 1 && joint.Below(4) != 0;
    const bool head = ix == left && joint.Below(3) != 0;
    if (bed || head) return Hex(0x05060f);
    // Worn stones: a few catch the moon along their top, a few are dark
    // with damp, and the courses darken toward the wall's foot.
    const int shade = (course * 3 + stone * 7 + (stone * stone) % 5) % 7;
    if (shade == 0 && iy == top) return Hex(0x2a3258);
    const bool low = course > 10;
    if (shade == 0) return low ? Hex(0x161c38) : Hex(0x1e2444);
    if (shade == 1 || shade == 4) return Hex(0x0c1026);
    return low ? Hex(0x0e1329) : Hex(0x12172e);
}

// The rock's ramp from the moonlit rim to the shadow in a crack.
const Rgb kRock[] = {Hex(0xb8c4e8), Hex(0x6878b0), Hex(0x4a5690), Hex(0x343e74),
                     Hex(0x252c5a), Hex(0x181e40), Hex(0x0e1128), Hex(0x080a18)};
const Rgb kCrack = Hex(0x03040a);

// One pixel of the crag. Each face takes the tone of its light, darker
// down its length where a band of scattered pixels joins two tones; a dark
// crack where it meets the face above or beside it, a lit lip under that
// crack, a rim of moonlight on the crag's skyline, and the moon's side of
// every face a step lighter.
Rgb RockPixel(int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f, y = static_cast<float>(iy) + 0.5f;
    const int i = FaceAt(x, y);
    const auto other = [&](float dx, float dy) {
        const int n = FaceAt(x + dx, y + dy);
        return n >= 0 && n != i;
    };
    bool castle = false;
    if (!RockAt(x, y - 1.0f) && !CastleAt(x, y - 1.0f, castle))
        return MoonDistance(x, y) < kMoonRadius + 45.0f ? kRock[0] : Hex(0x8090c8);
    // Cracks run only under a face that stands above: where two faces meet
    // side by side, their difference of light is the edge.
    const bool under = other(0, -1) && FaceAt(x, y - 1.0f) < i;
    if (!RockAt(x, y - 1.0f) || under) return kCrack;
    int tone = 1 + Faces()[static_cast<size_t>(i)].light + Faces()[static_cast<size_t>(i)].light / 2;
    if ((!RockAt(x, y - 2.0f) || (other(0, -2) && FaceAt(x, y - 2.0f) < i)) && Faces()[static_cast<size_t>(i)].light < 3)
        return kRock[std::max(1, tone - 1)];
    // Each slab is two planes folded along a ridge running down it, the
    // plane toward the moon lit, the other a step or two darker; the ridge's
    // upper part is open, a crack with a lit lip on its moon side.
    const Face& face = Faces()[static_cast<size_t>(i)];
    const Polygon& o = face.outline;
    const float f1 = 0.3f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f, f2 = 0.25f + 0.5f * static_cast<float>((i * 3 + 2) % 4) / 3.0f;
    const Point a{o[0].x + (o[1].x - o[0].x) * f1, o[0].y + (o[1].y - o[0].y) * f1};
    const Point b{o[4].x + (o[3].x - o[4].x) * f2, o[4].y};
    const float side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);  // > 0 left of the ridge, looking down
    const float middle = (o[0].x + o[1].x) * 0.5f;
    const bool moonLeft = middle > kMoonX;
    const bool lit = moonLeft ? side > 0 : side < 0;
    if (!lit) tone += 1 + (face.light + i) % 2;
    const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    const float offRidge = std::fabs(side) / length;
    const float down = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / (length * length);
    if (down > 0.0f && down < 0.35f + 0.1f * static_cast<float>(i % 3)) {
        if (offRidge < 0.6f) return kCrack;
        if (lit && offRidge < 1.7f) return kRock[std::clamp(tone - 2, 1, 7)];
    }
    // Darker down the slab, in hard steps whose edges bend across the
    // plane as the rock's grain does.
    float top = y;
    while (top > 100 && FaceAt(x, top - 1.0f) == i) top -= 1.0f;
    const float grain = 3.0f * std::sin(x * 0.3f + static_cast<float>(i) * 1.7f) + 1.5f * std::sin(x * 0.9f + static_cast<float>(i));
    tone += static_cast<int>(std::floor((y - top + grain) / 26.0f + (y - 120.0f) / 70.0f));
    const float toward = x < kMoonX ? 1.0f : -1.0f;
    if (FaceAt(x + 2.0f * toward, y) != i || FaceAt(x + 3.0f * toward, y) != i) tone -= 1;
    return kRock[std::clamp(tone, 1, 7)];
}

void PaintCrag(Canvas& canvas) {
    for (int y = 100; y < kScreenHeight; ++y)
        for (int x = 150; x < kScreenWidth; ++x)
            if (RockAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
                // A bank of mist lies round the crag's foot, its top rolling.
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const float roll = 2.0f * std::sin(fx * 0.07f + 2.0f) + 1.2f * std::sin(fx * 0.19f);
                const float bank = SmoothStep(170.0f, 190.0f, fy + roll);
                At(canvas, x, y) = Mix(RockPixel(x, y), Hex(0x3a4478), 0.55f * bank);
            }
}

// The mist's wisps: lenses drawn out along the valley.
struct Wisp {
    float x, y, length, thickness;
};
const Wisp kWisps[] = {{38, 147, 46, 2.4f}, {96, 143.5f, 30, 1.8f}, {132, 151, 44, 2.2f}, {60, 155, 34, 1.9f}, {168, 146, 26, 1.6f}};

// The knoll's crest: a low rise under the tree, falling away to the right.
float Knoll(float x) {
    const float rise = std::exp(-((x - 52.0f) / 48.0f) * ((x - 52.0f) / 48.0f));
    return 191.5f - 12.0f * rise + 0.8f * std::sin(x * 0.31f);
}

Rgb PaintingColour(float x, float y) {
    Rgb colour = SkyColour(x, y);
    // The far range and the hills in flat tones, each with its crest lit.
    if (y > FarRidge(x)) colour = y < FarRidge(x) + 1.5f ? Hex(0x46548c) : Hex(0x222a58);
    // Mist over the valley: a veil whose top and foot roll with the
    // ground, and wisps drifting on it, each bending as the air carries it
    // and swelling and thinning along its length.
    const float roll = 1.6f * std::sin(x * 0.045f) + 0.9f * std::sin(x * 0.13f + 1.0f);
    const float veil = SmoothStep(141.0f, 147.0f, y + roll) * (1.0f - SmoothStep(152.0f, 158.0f, y - roll));
    colour = Mix(colour, Hex(0x5a6aa0), 0.3f * veil);
    for (const Wisp& wisp : kWisps) {
        const float u = (x - wisp.x) / wisp.length;
        if (u * u >= 1.0f) continue;
        const float bend = 2.2f * std::sin(u * 2.4f + wisp.x * 0.1f) - 1.2f * u * u;
        const float swell = wisp.thickness * (0.7f + 0.45f * std::sin(u * 6.0f + wisp.y)) * (1.0f - u * u);
        const float v = (y - wisp.y - bend) / std::max(0.3f, swell);
        if (v * v < 1.0f) colour = Mix(colour, Hex(0x6a7ab0), v * v < 0.3f ? 0.6f : 0.35f);
    }
    if (y > NearHill(x)) colour = y < NearHill(x) + 1.5f ? Hex(0x323c6c) : Hex(0x121838);
    // The knoll the tree stands on, nearest of all: near black, its crest
    // touched by the moon, a few tufts of grass on it.
    const float knoll = Knoll(x);
    if (y > knoll) colour = y < knoll + 1.0f && x > 20.0f ? Hex(0x2a3466) : Hex(0x04050e);
    bool window = false;
    const bool rock = RockAt(x, y), castle = !rock && CastleAt(x, y, window);
    if (rock || castle) {
        // The roofs are slate, solid: the slope toward the moon a shade
        // lighter, lit only along its edge on the moon's side.
        const bool roof = (x >= 228 && x < 244 && y < 84) || (x >= 280 && x < 296 && y < 88);
        const float middle = x < 260 ? 236.0f : 288.0f;
        colour = rock ? kRock[5] : !roof ? StoneColour(x, y) : (x < middle) == (middle > kMoonX) ? Hex(0x1a2042) : Hex(0x0e1228);
        // Moonlight on every edge that faces the moon: the tops and the sides toward it.
        const float towardX = x < kMoonX ? 1.6f : -1.6f;
        const bool rimTop = !roof && !SolidAt(x, y - 1.6f), rimSide = !SolidAt(x + towardX, y);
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

// The moon, high on the right, catches the tree's trunk and boughs along
// their right-hand edges; the twigs, a pixel thin, stay black.
void PaintTreeRim(Canvas& canvas) {
    const Rgb bark = Hex(0x020308);
    const auto isBark = [&](int x, int y) {
        const Rgb c = At(canvas, x, y);
        return c.r == bark.r && c.g == bark.g && c.b == bark.b;
    };
    std::vector<std::pair<int, int>> lit;
    for (int y = 100; y < 190; ++y)
        for (int x = 10; x < 150; ++x)
            if (isBark(x, y) && isBark(x - 1, y) && !isBark(x + 1, y) && (!isBark(x + 1, y - 1) || !isBark(x, y - 1)))
                lit.push_back({x, y});
    for (const auto& [x, y] : lit) At(canvas, x, y) = y > 178 ? Hex(0x1e2650) : Hex(0x3a4680);
}

// Old graves on the knoll beside the tree, set by hand: a headstone and
// two wooden crosses, one leaning, black against the hill, each lit down
// its right-hand edge by the moon.
struct Grave {
    int x;            // left column
    int lean;         // columns the top stands right of the foot
    const char* rows[11];
};
const Grave kGraves[] = {
    {84, 0, {"..###..", ".#####.", "#######", "#######", "#######", "#######", "#######", "#######", "#######", "#######", nullptr}},
    {101, 2, {"...#...", "...#...", "#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#..."}},
    {26, -1, {"..#..", "#####", "..#..", "..#..", "..#..", "..#..", "..#..", nullptr}},
};

void PaintGraves(Canvas& canvas) {
    for (const Grave& grave : kGraves) {
        int count = 0;
        while (count < 11 && grave.rows[count] != nullptr) ++count;
        const int foot = static_cast<int>(Knoll(static_cast<float>(grave.x) + 2.0f)) + 1;
        for (int row = 0; row < count; ++row) {
            const int y = foot - count + row;
            const int shift = grave.lean * (count - 1 - row) / (count - 1);
            const char* line = grave.rows[row];
            for (int k = 0; line[k] != 0; ++k) {
                if (line[k] != '#') continue;
                const bool rim = line[k + 1] != '#';
                At(canvas, grave.x + k + shift, y) = rim ? Hex(0x3a4680) : row == 0 && k > 0 ? Hex(0x1e2650) : Hex(0x04050e);
            }
        }
    }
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
    // The tree stands on the knoll's crest, its roots flaring into the grass.
    const float root = Knoll(58.0f) + 2.0f;
    DrawBranch(canvas, random, 58.0f, root, 1.38f, 24.0f - (191.0f - root) * 0.5f, 5.0f, 6);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = 0; dy <= 1 + (4 - std::abs(dx)) / 2; ++dy)
            if (std::abs(dx) <= 3 || dy == 0) At(canvas, 58 + dx, static_cast<int>(root) - dy) = Hex(0x020308);
    PaintTreeRim(canvas);
    PaintGraves(canvas);
    PaintTufts(canvas);
    PaintPennant(canvas);

    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "GFX", Hex(0x8058d0));
    return canvas;
}

}  // namespace art
