// GfX.PCX: the graphicians' page, a fantasy painting inside the pages'
// frame: a castle of rough-coursed stone, a pennant on its spire, on a crag
// of rock columns against a great moon whose halo is dithered by hand,
// mist drifting in the valley below. On a knoll in the foreground, by a
// bare tree and old graves, the group's monkey paints the castle at his
// easel by a lantern's light. The night sky behind the typed credits stays
// dark and starless.
#include <algorithm>
#include <cmath>

#include <iterator>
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
    // The halo in ten steps, the last four a bright corona close round
    // the moon, each step met by the next in the painter's dither, the
    // steps' edges wavering round the moon.
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const float cx = static_cast<float>(px) + 0.5f, cy = static_cast<float>(py) + 0.5f;
    const float around = std::atan2((cy - kMoonY) * 1.2f, cx - kMoonX);
    const float waver = 1.2f * std::sin(around * 3.0f + 0.7f) + 0.8f * std::sin(around * 7.0f + 2.0f);
    const float out = MoonDistance(cx, cy) + waver - kMoonRadius;
    const float level = 6.0f * std::exp(-out / 26.0f) + 4.0f * std::exp(-out / 6.0f);
    const float halo = static_cast<float>(DitheredStep(level, px, py)) / 10.0f;
    if (d > kMoonRadius) sky = sky + Hex(0x6878a8) * (0.72f * std::min(halo, 1.0f));
    // Where the credits are typed the halo's last steps stay dim.
    if (x < static_cast<float>(kCreditsRight) && y < static_cast<float>(kCreditsBottom) && Luminance(sky) > 0.17f)
        sky = sky * (0.17f / Luminance(sky));
    if (d < kMoonRadius) {
        // The seas, set by hand as grey patches, and the limb a shade darker.
        const Point p{x, y};
        const bool sea = InEllipse(p, {kMoonX - 9.0f, kMoonY - 8.0f}, 8.0f, 5.5f) ||
                         InEllipse(p, {kMoonX + 6.0f, kMoonY - 12.0f}, 6.0f, 4.0f) ||
                         InEllipse(p, {kMoonX + 10.0f, kMoonY + 2.0f}, 7.0f, 6.5f) ||
                         InEllipse(p, {kMoonX - 3.0f, kMoonY + 11.0f}, 5.0f, 3.5f);
        sky = sea ? Hex(0xd8d0bc) : Hex(0xfff8e0);
        if (d > kMoonRadius - 1.5f) sky = Mix(sky, Hex(0xb8b0a0), 0.6f);
    }
    return sky;
}

// Ridge lines: the far range and the near hills.
float FarRidge(float x) { return 148.0f - 20.0f * FractalNoise(x * 0.02f, 1.0f, 4, 14u); }
float NearHill(float x) { return 170.0f - 18.0f * FractalNoise(x * 0.015f + 5.0f, 2.0f, 3, 15u) + 0.0008f * (x - 90) * (x - 90); }

// The crag under the castle: columns of rock standing in three rows, the
// back row tall under the castle's wall, each row in front lower, so the
// crag steps down to the valley on both sides and ends inside the page.
// Each column is chiselled into three planes down its length, the one
// toward the moon lit, the one away in shadow; its top is a ledge the
// moon lights, and under a ledge in front the column behind falls dark.
// Laid out by hand.
struct Column {
    float left, right;  // at the top; the column widens a little downward
    float top, slope;   // the ledge's height at the left and its fall to the right
    int row;            // 0 the back row, 2 the front
};

const Column kColumns[] = {
    // The back row, under the castle.
    {203, 222, 131, 0.35f, 0}, {221, 258, 121.5f, 0.02f, 0}, {257, 288, 122, 0.04f, 0}, {287, 302, 128, 0.45f, 0},
    // The middle row.
    {186, 214, 145, -0.1f, 1}, {236, 266, 150, -0.12f, 1}, {276, 304, 153, 0.2f, 1},
    // The front row, its foot in the mist.
    {166, 192, 168, 0.1f, 2}, {198, 238, 172, -0.05f, 2}, {254, 306, 170, 0.08f, 2},
};
constexpr float kWiden = 0.11f;  // pixels a side for every row down

float ColumnLeft(const Column& c, float y) { return c.left - (y - c.top) * kWiden; }
float ColumnRight(const Column& c, float y) { return c.right + (y - c.top) * kWiden; }

float LedgeTop(const Column& c, float x) {
    // The ledge's edge is broken: a pixel up or down every few columns.
    static const float kBreak[] = {0, -1, 0, 1, 0, 0, -1, 1, 0, 1, -1, 0, 0, 1};
    // Each column breaks at its own pace, from its own place in the run.
    const int pace = 2 + static_cast<int>(c.left) % 3;
    const int k = (static_cast<int>(x) / pace + static_cast<int>(c.left)) % 14;
    return c.top + (x - c.left) * c.slope + kBreak[k] * 0.8f;
}

// The frontmost column at a point, or -1 off the crag.
int ColumnAt(float x, float y) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        const Column& c = kColumns[i];
        if (y >= LedgeTop(c, x) && x >= ColumnLeft(c, y) && x < ColumnRight(c, y) &&
            (found < 0 || c.row >= kColumns[found].row))
            found = i;
    }
    return found;
}

bool RockAt(float x, float y) { return ColumnAt(x, y) >= 0; }

// The castle's blocks, front to back: the curtain wall, the left tower
// standing out before the keep, the keep, the right tower set back. Each
// shows its front to the valley and, seen a little from the left, a side
// face running back to the right, its top rising as it recedes.
struct Block {
    float left, right, top, depth;
};
const Block kBlocks[] = {{226, 300, 100, 4}, {230, 242, 84, 4}, {248, 276, 78, 4}, {282, 294, 88, 4}};
constexpr float kRecede = 0.5f;  // the side's rise for every pixel back

// Whether a point lies on a block's side face and not on any front before
// it; run is how far back along the side it lies.
bool CastleSideAt(float x, float y, float& run) {
    for (const Block& b : kBlocks) {
        if (x >= b.left && x < b.right && y >= b.top && y < 127.0f) return false;
        run = x - b.right;
        if (run >= 0.0f && run < b.depth && y >= b.top - run * kRecede && y < 127.0f - run * kRecede) return true;
    }
    return false;
}

// The castle: a keep, two towers with pointed roofs, a wall with battlements.
bool CastleAt(float x, float y, bool& window) {
    window = false;
    const auto box = [&](float left, float right, float top) { return x >= left && x < right && y >= top && y < 127.0f; };
    const auto roof = [&](float left, float right, float base) {
        const float middle = (left + right) * 0.5f, half = (right - left) * 0.5f + 2.0f;
        return y < base && y >= base - 18.0f * (1.0f - std::fabs(x - middle) / half) && std::fabs(x - middle) < half;
    };
    const bool wall = box(226, 300, 100) && !(y < 104 && static_cast<int>(x) % 6 < 3);
    const bool keep = box(248, 276, 78) && !(y < 82 && static_cast<int>(x) % 6 < 3);
    const bool towers = box(230, 242, 84) || box(282, 294, 88) || roof(230, 242, 84) || roof(282, 294, 88);
    float run = 0.0f;
    const bool any = wall || keep || towers || CastleSideAt(x, y, run);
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

// The rock's ramp from the moonlit rim to the deepest shadow.
const Rgb kRock[] = {Hex(0xb8c4e8), Hex(0x7c8cc4), Hex(0x5a68a4), Hex(0x424e88),
                     Hex(0x2e386c), Hex(0x20284e), Hex(0x141a36), Hex(0x0a0d20)};

// One pixel of the crag, as a tone of the ramp.
Rgb RockPixel(int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f, y = static_cast<float>(iy) + 0.5f;
    const int i = ColumnAt(x, y);
    const Column& c = kColumns[i];
    const float top = LedgeTop(c, x), depth = y - top;
    const bool moonRight = (c.left + c.right) * 0.5f < kMoonX;
    // The ledge: its lip lit, its top a step darker, the edge under it in shadow.
    if (depth < 1.0f) return MoonDistance(x, y) < kMoonRadius + 50.0f ? kRock[0] : kRock[1];
    const float ledge = 2.0f + static_cast<float>(i * 7 % 4);
    const bool moonSide = moonRight ? x > (c.left + c.right) * 0.5f : x < (c.left + c.right) * 0.5f;
    if (depth < ledge) return kRock[moonSide ? 2 : 3];
    if (depth < ledge + 1.0f) return kRock[6];
    // The three planes across the column: the split points its own.
    const float left = ColumnLeft(c, y), width = ColumnRight(c, y) - left;
    const float u = (x - left) / width;
    // The planes' edges waver down the column, as a chisel leaves them.
    const float wobble = 0.05f * std::sin(y * 0.2f + static_cast<float>(i) * 1.3f) + 0.02f * std::sin(y * 0.7f + static_cast<float>(i));
    const float split1 = 0.22f + 0.09f * static_cast<float>(i % 3) + wobble, split2 = 0.6f + 0.08f * static_cast<float>(i % 4) + wobble;
    const int plane = u < split1 ? 0 : u < split2 ? 1 : 2;  // 0 faces left, 2 right
    const int toward = moonRight ? 2 : 0, away = moonRight ? 0 : 2;
    float tone = plane == toward ? 3.0f : plane == away ? 6.2f : 4.7f;
    // The edge toward the moon catches its light.
    if ((moonRight && x >= ColumnRight(c, y) - 1.0f) || (!moonRight && x < left + 1.0f)) tone = 1.6f;
    // Darker down the column, and darker still where it sinks into the
    // shadow of the column standing in front.
    tone += depth / 24.0f + static_cast<float>(c.row == 0 ? 1 : 0) * 0.4f;
    for (const Column& front : kColumns)
        if (front.row > c.row && x >= ColumnLeft(front, y) - 1.0f && x < ColumnRight(front, y) + 1.0f) {
            const float above = LedgeTop(front, x) - y;
            if (above >= 0.0f && above < 7.0f) tone += 2.0f * (1.0f - above / 7.0f);
        }
    return kRock[std::clamp(DitheredStep(tone, ix, iy, 0.3f), 1, 7)];
}

// The knoll's crest: a low rise under the tree, falling away to the right.
float Knoll(float x) {
    const float rise = std::exp(-((x - 52.0f) / 48.0f) * ((x - 52.0f) / 48.0f));
    const float hill = std::exp(-((x - 116.0f) / 24.0f) * ((x - 116.0f) / 24.0f));
    // And the near slope at the right, in front of the crag's foot.
    const float slope = std::exp(-((x - 300.0f) / 70.0f) * ((x - 300.0f) / 70.0f));
    return 191.5f - 12.0f * rise - 9.0f * hill - 7.0f * slope + 0.8f * std::sin(x * 0.31f);
}

void PaintCrag(Canvas& canvas) {
    for (int y = 100; y < kScreenHeight; ++y)
        for (int x = 150; x < kScreenWidth; ++x)
            if (bool window = false; static_cast<float>(y) < Knoll(static_cast<float>(x)) && RockAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) &&
                                     !CastleAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, window)) {
                // A bank of mist lies round the crag's foot, its top rolling.
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const float roll = 2.0f * std::sin(fx * 0.07f + 2.0f) + 1.2f * std::sin(fx * 0.19f);
                const float bank = SmoothStep(168.0f, 192.0f, fy + roll);
                At(canvas, x, y) = Mix(RockPixel(x, y), Hex(0x3a4478), 0.7f * bank);
            }
}

// The mist's wisps: lenses drawn out along the valley.
struct Wisp {
    float x, y, length, thickness;
};
const Wisp kWisps[] = {{38, 147, 46, 2.4f}, {96, 143.5f, 30, 1.8f}, {132, 151, 44, 2.2f}, {60, 155, 34, 1.9f}, {168, 146, 26, 1.6f}};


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
    const bool castle = CastleAt(x, y, window), rock = !castle && RockAt(x, y);
    if (rock || castle) {
        // The roofs are slate, solid: the slope toward the moon a shade
        // lighter, lit only along its edge on the moon's side.
        const bool roof = (x >= 228 && x < 244 && y < 84) || (x >= 280 && x < 296 && y < 88);
        const float middle = x < 260 ? 236.0f : 288.0f;
        float run = 0.0f;
        const bool side = castle && !roof && CastleSideAt(x, y, run);
        colour = rock ? kRock[5] : !roof ? StoneColour(x, y) : (x < middle) == (middle > kMoonX) ? Hex(0x1a2042) : Hex(0x0e1228);
        // The moon stands behind the castle: its fronts are in their own
        // shadow, the stones barely told apart; the sides, turned a little
        // toward the sky, a shade less dark, their courses following the side back.
        if (castle && !roof && !side) colour = Mix(colour, Hex(0x05060f), 0.35f);
        if (side) colour = Mix(StoneColour(x, y + run * kRecede), Hex(0x05060f), run < 1.0f ? 0.7f : 0.2f);
        // A thin rim of moonlight on the outlines against the sky: the
        // tops of towers and battlements, the roofs' edges, and the sides toward the moon.
        const float towardX = x < kMoonX ? 1.0f : -1.0f;
        const bool rimTop = !SolidAt(x, y - 1.0f), rimSide = !roof && !SolidAt(x + towardX, y);
        // The wall's battlements standing before the keep catch a dimmer light.
        const bool crenel = static_cast<int>(x) % 6 < 3;
        const bool battlement = x >= 226 && x < 300 && ((!crenel && y >= 100 && y < 101) || (crenel && y >= 104 && y < 105));
        if (castle && !side && battlement) colour = Hex(0x2e386c);
        if (castle && (rimTop || rimSide)) colour = MoonDistance(x, y) < kMoonRadius + 30.0f ? Hex(0xb8c4e8) : Hex(0x5a68a4);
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
    {78, 0, {"..###..", ".#####.", "#######", "#######", "#######", "#######", "#######", "#######", "#######", "#######", nullptr}},
    {34, 2, {"...#...", "...#...", "#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#..."}},
    {14, -1, {"..#..", "#####", "..#..", "..#..", "..#..", "..#..", "..#..", nullptr}},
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
    const int tufts[] = {10, 23, 46, 51, 70, 90, 130, 146};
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

// The group's monkey on the knoll, painting the castle at his easel by the
// light of a lantern at his feet: his striped shirt, his brush raised to
// the canvas, his palette held out behind him. The lantern lights the side
// of him and of the easel that faces it; the moon rims his head and back.
constexpr float kLanternX = 118.5f, kLanternY = 177.5f;

enum Stuff { kAir, kFur, kSkin, kShirtRed, kShirtWhite, kWood, kPaintedCanvas, kPalette, kEye, kEyeWhite, kMouthLine, kLantern, kFlame, kBrushTip, kInnerEar };

// A part of him or of the easel: what it is made of and the round form it
// has, for the light.
struct Part {
    Stuff stuff;
    Point centre;
    float rx, ry;
};

constexpr Point kHead{109.5f, 154.5f};
const std::vector<Point> kNearArm = {{111.0f, 161.5f}, {115.0f, 166.5f}, {119.5f, 161.5f}};
const std::vector<Point> kFarArm = {{106.5f, 162.0f}, {103.0f, 165.0f}, {101.0f, 165.5f}};
const std::vector<Point> kTail = {{104.0f, 175.0f}, {99.5f, 178.5f}, {95.5f, 176.5f}, {94.5f, 172.5f}, {96.5f, 170.5f}};
const std::vector<Point> kTuft = {{108.5f, 149.5f}, {109.5f, 147.0f}, {111.5f, 146.5f}};
constexpr float kCanvasLeft = 122, kCanvasRight = 140, kCanvasTop = 149, kCanvasBottom = 165;

// What a point of the group shows, and the form it lies on.
Part PainterAt(float x, float y) {
    const Point p{x, y};
    // The face first: the eye, the grin, then the muzzle and the bare face.
    if (static_cast<int>(x) == 114 && static_cast<int>(y) == 153) return {kEye, kHead, 1, 1};
    if (static_cast<int>(x) == 113 && static_cast<int>(y) == 153) return {kEyeWhite, kHead, 1, 1};
    if (y > 158.6f && y < 159.6f && x > 114.0f && x < 117.6f) return {kMouthLine, kHead, 1, 1};
    if (InEllipse(p, {115.6f, 157.8f}, 2.9f, 2.3f)) return {kSkin, {115.6f, 157.8f}, 2.9f, 2.3f};
    if (InEllipse(p, {113.0f, 155.2f}, 3.6f, 3.9f)) return {kSkin, {113.0f, 155.2f}, 3.6f, 3.9f};
    // The brush in his hand, its tip on the canvas.
    if (SegmentDistance(p, {119.5f, 161.5f}, {124.5f, 157.5f}) < 0.55f) return {x > 123.5f ? kBrushTip : kWood, {120, 160}, 3, 3};
    // The near arm over the body, its sleeve striped, the hand on the brush.
    if (InEllipse(p, kNearArm[2], 1.6f, 1.6f)) return {kSkin, kNearArm[2], 1.6f, 1.6f};
    if (OnStroke(p, kNearArm, 1.7f, 1.2f)) {
        const bool sleeve = SegmentDistance(p, kNearArm[0], kNearArm[1]) < 1.8f && y < 165.5f;
        return {sleeve ? (static_cast<int>(std::floor(y)) / 2 % 2 == 0 ? kShirtWhite : kShirtRed) : kFur, {114.0f, 165.0f}, 4, 4};
    }
    if (InEllipse(p, {102.6f, 155.3f}, 1.5f, 1.7f)) return {kInnerEar, kHead, 6.2f, 5.8f};
    if (InEllipse(p, kHead, 6.2f, 5.8f) || InEllipse(p, {102.8f, 155.0f}, 3.0f, 3.1f) || OnStroke(p, kTuft, 0.9f, 0.5f))
        return {kFur, kHead, 6.2f, 5.8f};
    // The shirt: stripes two rows deep, bowed round the body.
    constexpr Point kBody{108.0f, 167.5f};
    if (InEllipse(p, kBody, 5.3f, 7.0f) && y > 160.5f) {
        const float bow = y + 0.05f * (x - kBody.x) * (x - kBody.x);
        return {static_cast<int>(std::floor(bow - 161.0f)) / 2 % 2 == 0 ? kShirtRed : kShirtWhite, kBody, 5.3f, 7.0f};
    }
    // The palette in the far hand, behind him, and the far arm.
    if (InEllipse(p, {98.5f, 165.5f}, 3.8f, 1.9f)) return {kPalette, {98.5f, 165.5f}, 3.8f, 1.9f};
    if (OnStroke(p, kFarArm, 1.4f, 1.0f)) return {kFur, {104.0f, 165.0f}, 3, 3};
    // His legs, his feet and his tail.
    if (OnStroke(p, {{106.2f, 173.0f}, {105.2f, 180.5f}}, 1.5f) || OnStroke(p, {{110.0f, 173.0f}, {111.2f, 180.5f}}, 1.5f) ||
        InEllipse(p, {104.2f, 181.0f}, 2.2f, 1.1f) || InEllipse(p, {112.4f, 181.0f}, 2.2f, 1.1f))
        return {kFur, {108.0f, 176.0f}, 4, 6};
    if (OnStroke(p, kTail, 0.8f, 0.6f)) return {kFur, {99.0f, 175.0f}, 5, 5};
    // The lantern at his feet.
    if (std::fabs(x - kLanternX) < 1.6f && y > kLanternY - 2.5f && y < kLanternY + 3.0f)
        return {std::fabs(x - kLanternX) < 0.8f && y > kLanternY - 1.5f && y < kLanternY + 1.8f ? kFlame : kLantern,
                {kLanternX, kLanternY}, 2, 3};
    if (OnStroke(p, {{kLanternX - 1.5f, kLanternY - 2.5f}, {kLanternX, kLanternY - 4.5f}, {kLanternX + 1.5f, kLanternY - 2.5f}}, 0.45f))
        return {kLantern, {kLanternX, kLanternY}, 2, 3};
    // The easel: the canvas on its ledge, the two front legs, the back one.
    if (x >= kCanvasLeft && x < kCanvasRight && y >= kCanvasTop && y < kCanvasBottom) return {kPaintedCanvas, {131, 157}, 9, 8};
    if (x >= kCanvasLeft - 2 && x < kCanvasRight + 2 && y >= kCanvasBottom && y < kCanvasBottom + 1.6f) return {kWood, {131, 166}, 10, 2};
    if (OnStroke(p, {{124.0f, 183.0f}, {129.5f, 146.0f}}, 0.8f) || OnStroke(p, {{139.5f, 183.0f}, {133.0f, 146.0f}}, 0.8f) ||
        OnStroke(p, {{131.0f, 145.0f}, {136.5f, 183.0f}}, 0.6f))
        return {kWood, {131.0f, 165.0f}, 8, 18};
    return {kAir, p, 1, 1};
}

// The little painting on the easel: his castle on its crag under the moon.
Rgb CanvasPicture(int x, int y) {
    const int u = x - static_cast<int>(kCanvasLeft), v = y - static_cast<int>(kCanvasTop);
    if (u == 0 || v == 0 || u == 17 || v == 15) return Hex(0xe8d8b8);  // the canvas's bare edge
    if ((u - 11) * (u - 11) + (v - 5) * (v - 5) <= 6) return Hex(0xfff0c0);
    // Two towers and the wall between them over the crag, as in the valley.
    const char* castle[] = {
        "......#.....#.....",
        ".....###...###....",
        ".....###.#.###....",
        ".....#########....",
        "....###########...",
        "...#############..",
        "..###############.",
        ".################.",
        ".################.",
    };
    if (v >= 6) {
        const char* row = castle[v - 6];
        if (row[u] == '#') {
            const bool edge = v == 6 || castle[v - 7][u] != '#';
            if (v >= 11) return edge ? Hex(0x9aa8e0) : u > 10 ? Hex(0x5666b0) : Hex(0x34407e);
            return edge ? Hex(0x8898d8) : (u == 6 && v == 8) || (u == 12 && v == 9) ? Hex(0xffd060) : Hex(0x0c1030);
        }
    }
    return v < 6 ? Hex(0x14246a) : Hex(0x2a3c8c);
}

// The lantern's light on a point: 1 at the flame, falling off with distance.
float LanternLight(float x, float y) {
    const float dx = x - kLanternX, dy = (y - kLanternY) * 1.1f;
    return 1.0f / (1.0f + (dx * dx + dy * dy) / 90.0f);
}

Rgb StuffColour(const Part& part, int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f, y = static_cast<float>(iy) + 0.5f;
    // How squarely the form turns to the lantern, and how near it is.
    const float nx = (x - part.centre.x) / part.rx, ny = (y - part.centre.y) / part.ry;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    float lx = kLanternX - x, ly = kLanternY - y, lz = 8.0f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ll, ly /= ll, lz /= ll;
    const float facing = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // The moon, high on the right behind the easel, lights him more faintly.
    const float moon = std::max(0.0f, 0.62f * nx - 0.55f * ny + 0.56f * nz);
    const float light = std::max(facing * LanternLight(x, y) * 2.6f, 0.62f * moon);
    const int tone = light > 0.95f ? 3 : light > 0.5f ? 2 : light > 0.18f ? 1 : 0;
    static const Rgb kFurTone[] = {Hex(0x1c0e08), Hex(0x3e2210), Hex(0x74401c), Hex(0xb06a30)};
    static const Rgb kSkinTone[] = {Hex(0x5a3424), Hex(0x9a6442), Hex(0xd49a68), Hex(0xf4c890)};
    static const Rgb kRedTone[] = {Hex(0x3a0c16), Hex(0x7a1424), Hex(0xc0283a), Hex(0xf05050)};
    static const Rgb kWhiteTone[] = {Hex(0x2e3048), Hex(0x707090), Hex(0xc8bcb4), Hex(0xfff4e0)};
    static const Rgb kWoodTone[] = {Hex(0x1a0e08), Hex(0x3e2412), Hex(0x7a4a24), Hex(0xb07a40)};
    switch (part.stuff) {
        case kFur: return kFurTone[tone];
        case kSkin: return kSkinTone[std::max(1, tone)];
        case kShirtRed: return kRedTone[tone];
        case kShirtWhite: return kWhiteTone[tone];
        case kWood: return kWoodTone[tone];
        case kPalette: {
            // Dabs of paint on the palette's wood.
            if (iy == 165 && (ix == 96 || ix == 98 || ix == 100)) return ix == 96 ? Hex(0xe03030) : ix == 98 ? Hex(0xf0d040) : Hex(0x4060e0);
            return kWoodTone[std::min(3, tone + 1)];
        }
        case kPaintedCanvas: return CanvasPicture(ix, iy);
        case kEye: return Hex(0x05060f);
        case kEyeWhite: return Hex(0xf0f0f8);
        case kBrushTip: return Hex(0xe03030);
        case kInnerEar: return kSkinTone[1] * 0.8f;
        case kMouthLine: return Hex(0x3a1008);
        case kLantern: return Hex(0x16120e);
        case kFlame: return iy == static_cast<int>(kLanternY) ? Hex(0xffffe0) : Hex(0xffc040);
        case kAir: break;
    }
    return {};
}

void PaintPainter(Canvas& canvas) {
    constexpr int kLeft = 88, kTop = 142, kRight = 146, kBottom = 185;
    constexpr int kWidth = kRight - kLeft + 1;
    std::vector<Part> parts;
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = kLeft; x <= kRight; ++x) parts.push_back(PainterAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    const auto stuffAt = [&](int x, int y) {
        if (x < kLeft || y < kTop || x > kRight || y > kBottom) return kAir;
        return parts[static_cast<size_t>((y - kTop) * kWidth + (x - kLeft))].stuff;
    };
    // The lantern lights the grass at its foot: the knoll's crest warm
    // near it, the ground under it a shade out of the dark.
    for (int x = static_cast<int>(kLanternX) - 10; x <= static_cast<int>(kLanternX) + 10; ++x) {
        const int crest = static_cast<int>(std::ceil(Knoll(static_cast<float>(x)) - 0.5f));
        const float near = 2.6f - std::fabs(static_cast<float>(x) + 0.5f - kLanternX) / 4.0f;
        static const Rgb kLitGrass[] = {Hex(0x2a3466), Hex(0x4a3a3a), Hex(0x7a5428)};
        static const Rgb kLitGround[] = {Hex(0x04050e), Hex(0x120c10), Hex(0x20140e)};
        for (int row = 0; row < 3; ++row) {
            const int step = std::clamp(DitheredStep(near - static_cast<float>(row) * 0.7f, x, crest + row), 0, 2);
            if (step > 0) At(canvas, x, crest + row) = row == 0 ? kLitGrass[step] : kLitGround[step];
        }
    }
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = kLeft; x <= kRight; ++x) {
            const Part& part = parts[static_cast<size_t>((y - kTop) * kWidth + (x - kLeft))];
            if (part.stuff == kAir) {
                // The dark line round the whole group.
                if (stuffAt(x - 1, y) != kAir || stuffAt(x + 1, y) != kAir || stuffAt(x, y - 1) != kAir || stuffAt(x, y + 1) != kAir)
                    At(canvas, x, y) = Hex(0x05060f);
                continue;
            }
            Rgb colour = StuffColour(part, x, y);
            // The moon, high on the right, rims every edge that faces it.
            if (part.stuff != kPaintedCanvas && part.stuff != kFlame && part.stuff != kWood && stuffAt(x + 1, y - 1) == kAir && stuffAt(x + 1, y) == kAir)
                colour = Mix(colour, Hex(0x9aa8e0), 0.6f);
            At(canvas, x, y) = colour;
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
    PaintPainter(canvas);

    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "GFX", Hex(0x8058d0));
    return canvas;
}

}  // namespace art
