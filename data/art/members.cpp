// members.pcx: the members page. On the left, the group's mascot at sundown:
// the monkey hangs by one arm from a vine under a jungle bough, a black
// profile with one glowing eye against a low, swollen sun that sinks into
// the treeline, long cloud streaks lit from below and a few first stars
// high up; palms and leafy undergrowth stand black in front, far crowns in
// dusky mauve behind. The picture sits in the credit pages' bevelled
// frame, closed on its right by a bar of the same metal; beside it a calm
// dark plate for the member list (typed at columns 188-315, rows 15-185),
// edged only by the frame's two outer rings. Palette 8:
// 185 and 120 are the texts' colours, 195 and 130 their flashes. The
// palette runs from dark to bright, so the picture still reads when the end
// part turns it into a grey ramp.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 182;
// The metal bar between the picture and the panel, seven columns wide.
constexpr int kBarLeft = 175;
const Rgb kPanel = Hex(0x070a1e);
// Shown rows are 1.2 times as tall as columns are wide: circles are drawn as
// ellipses 1/1.2 as tall.
constexpr float kAspect = 1.2f;
constexpr float kSunX = 96.0f, kSunY = 140.0f, kSunRadius = 54.0f;

const Rgb kBlack = Hex(0x0a0612);  // the silhouettes' near-black, a touch of plum

// The sky's ramp, zenith to horizon, and the sun's, limb to core.
const std::vector<Rgb> kSkyRamp = {Hex(0x120a2c), Hex(0x1a0e3a), Hex(0x241246), Hex(0x321852), Hex(0x441c5c),
                                   Hex(0x582262), Hex(0x6e2866), Hex(0x883066), Hex(0xa23a62), Hex(0xbc465a),
                                   Hex(0xd25650), Hex(0xe06446), Hex(0xea783e), Hex(0xf28c3a), Hex(0xf6a040)};
const std::vector<Rgb> kSunRamp = {Hex(0xffd26a), Hex(0xffe28c), Hex(0xffeeb2), Hex(0xfff8da)};
const std::vector<Rgb> kFarRamp = {Hex(0x241030), Hex(0x34163c), Hex(0x4a1e48), Hex(0x662a50), Hex(0x8a3a56)};

// A ramp painted as a 1996 artist lays one: flat bands, each fading into
// the next over its last few rows in broken dashes. Level runs from 0 to
// the ramp's last entry.
Rgb Banded(const std::vector<Rgb>& ramp, float level, float x, float y) {
    const int last = static_cast<int>(ramp.size()) - 1;
    level = std::clamp(level, 0.0f, static_cast<float>(last));
    const int band = std::min(static_cast<int>(level), last);
    if (band == last) return ramp[static_cast<size_t>(last)];
    const float seam = Clamp01((level - static_cast<float>(band) - 0.35f) / 0.65f);
    const bool next = DashLit(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), seam);
    return ramp[static_cast<size_t>(band + (next ? 1 : 0))];
}

// Pixel centre of a sample, so that a pixel's band and seam step are one.
float Centre(float v) { return std::floor(v) + 0.5f; }

float SunDistance(Point p) {
    const float dx = (p.x - kSunX) / kSunRadius, dy = (p.y - kSunY) * kAspect / kSunRadius;
    return std::sqrt(dx * dx + dy * dy);
}

// A leaf: pointed at both ends, widest a little past its middle, its midrib
// bending to one side. A torn leaf (a banana's) is split from its edges
// toward the midrib every few pixels, the cuts slanting to the tip.
bool InLeaf(Point p, Point base, Point tip, float width, float bend, bool torn = false) {
    const float vx = tip.x - base.x, vy = tip.y - base.y;
    const float length = std::sqrt(vx * vx + vy * vy);
    const float ux = vx / length, uy = vy / length;
    const float along = ((p.x - base.x) * ux + (p.y - base.y) * uy) / length;
    if (along <= 0.0f || along >= 1.0f) return false;
    const float across = (p.x - base.x) * -uy + (p.y - base.y) * ux - bend * length * along * along;
    const float half = width * std::pow(std::sin(3.14159f * std::pow(along, 0.8f)), 0.9f);
    if (std::fabs(across) >= half) return false;
    if (torn && along > 0.15f) {
        const float cut = std::fmod(along * length - std::fabs(across) * 0.6f + 40.0f, 4.5f);
        if (cut < 0.8f && std::fabs(across) > 1.0f) return false;
    }
    return true;
}

// The monkey, set pixel by pixel as a sprite: in profile, facing left, a
// round skull with a small ear at its back, a brow over the glowing eye and
// a pushed-out muzzle; the right hand closed round the vine, the left open,
// fingers spread, one knee drawn up, long-toed feet, the tail curled up
// behind. '#' is the black of the silhouette, 'e' the eye.
const char* const kMonkey[] = {
    "...............................###...........",
    "..............................######.........",
    ".............................#######.........",
    ".............................########........",
    ".............................#######.........",
    "..............................#######........",
    "..............................#####..........",
    "...............................####..........",
    "...............................####..........",
    "...............................####..........",
    "...............................####..........",
    "...............................####..........",
    "...............................#####.........",
    "...............................#####.........",
    "..............................#####..........",
    ".............#######..........####...........",
    "...........###########........####...........",
    "..........##############......####...........",
    ".........################.....####...........",
    "........##################....####...........",
    ".......####################...####...........",
    "......######################..####...........",
    "......######################..####...........",
    "........##ee###############...####...........",
    ".......##################....#####...........",
    "....#####################...#######..........",
    "...#####################...########..........",
    "...#####################..##########.........",
    ".....##################..###########.........",
    "....###################..###########.........",
    "......################..############.........",
    "........#############..#############.........",
    "............#######..###############.........",
    ".................###################.........",
    "...............#####################.........",
    "...........#########################.........",
    ".........###########################.........",
    "........#####.#####################...####...",
    ".......#####..#####################.#######..",
    "......#####....######################...####.",
    ".....#####......##################.##....####",
    "....#####........#################..##....###",
    "...#####..........################........###",
    "..#####...........###############.........###",
    "#######...........###############.###.....###",
    "##.#.##...........#####################..###.",
    "#..#..#..........##########################..",
    "...#.............##################..#####...",
    ".................##################..........",
    "............######################...........",
    "..........#######################............",
    ".........########........########............",
    ".........#######..........#######............",
    "..........######...........######............",
    "...........######..........######............",
    "............#####...........#####............",
    ".............#####..........#####............",
    ".............#####..........####.............",
    "............######..........####.............",
    ".........#########..........####.............",
    ".......##########...........####.............",
    "......###.#.#...............####.............",
    "...........................######............",
    "..........................########...........",
    "..........................##.#.##............",
    "..........................#.....#............",
    ".............................................",
};
// Where the sprite's top left corner hangs, its fist on the vine.
constexpr int kMonkeyLeft = 74, kMonkeyTop = 78;

char MonkeyPixel(Point p) {
    const int x = static_cast<int>(std::floor(p.x)) - kMonkeyLeft, y = static_cast<int>(std::floor(p.y)) - kMonkeyTop;
    if (x < 0 || y < 0 || y >= static_cast<int>(std::size(kMonkey))) return '.';
    const char* row = kMonkey[y];
    for (int i = 0; i < x; ++i)
        if (row[i] == 0) return '.';
    return row[x] == 0 ? '.' : row[x];
}

bool InMonkey(Point p) { return MonkeyPixel(p) != '.'; }

bool InEye(Point p) { return MonkeyPixel(p) == 'e'; }

// The bough across the top: a gnarled branch out of the top left corner,
// a twig, and clumps of leaves hanging from it; the monkey's vine and two
// loose ones drop from it.
float BoughY(float x) { return 12.0f + 22.0f * std::sin(x / 150.0f * 2.2f) - 0.0009f * x * x; }

// The vines: where each hangs from the bough, where it ends, and how far
// and how fast it sways as it drops.
struct Vine {
    float x, end, sway, rate;
};
constexpr Vine kVines[] = {{104.0f, 82.0f, 2.5f, 0.17f}, {34.0f, 64.0f, 3.0f, 0.12f}, {62.0f, 44.0f, 2.0f, 0.2f}};

float VineX(const Vine& vine, float y) {
    const float depth = y - BoughY(vine.x);
    return vine.x + vine.sway * std::sin(depth * vine.rate) + depth * (vine.x > 100.0f ? 0.04f : 0.0f);
}

bool InVine(Point p) {
    for (const Vine& vine : kVines) {
        const float top = BoughY(vine.x);
        if (p.y >= top && p.y <= vine.end &&
            std::fabs(p.x - VineX(vine, p.y)) < 0.9f - 0.25f * (p.y - top) / (vine.end - top))
            return true;
        // The monkey's vine ends in its fist; the loose ones in a leaf, with
        // a pair on the way down.
        if (vine.x > 100.0f) continue;
        const Point end{VineX(vine, vine.end), vine.end};
        if (InLeaf(p, {end.x, end.y - 1.0f}, {end.x - 2.0f, end.y + 8.0f}, 1.7f, 0.25f)) return true;
        const float y1 = (top + vine.end) * 0.5f, y2 = vine.end - 6.0f;
        const Point a{VineX(vine, y1), y1}, b{VineX(vine, y2), y2};
        if (InLeaf(p, a, {a.x - 5.0f, a.y + 4.0f}, 1.8f, 0.2f) || InLeaf(p, b, {b.x + 5.0f, b.y + 4.0f}, 1.8f, -0.2f))
            return true;
    }
    return false;
}

bool InBough(Point p) {
    if (p.x < 130.0f && std::fabs(p.y - BoughY(p.x) + 0.6f * std::sin(p.x * 0.31f)) < std::max(1.4f, 5.4f - p.x * 0.032f))
        return true;
    // Knots where old twigs broke off.
    if (InEllipse(p, {38.0f, BoughY(38.0f) - 3.0f}, 3.0f, 2.4f) || InEllipse(p, {74.0f, BoughY(74.0f) + 2.5f}, 2.6f, 2.0f))
        return true;
    if (OnStroke(p, {{96.0f, BoughY(96.0f)}, {110.0f, 22.0f}, {122.0f, 16.0f}}, 1.6f, 0.7f)) return true;  // a twig
    // Leaves hanging off the bough, of different sizes, pointing down and out.
    static const float kLeaves[][6] = {
        {0, 14, 10, 32, 5.0f, 0.15f},   {6, 16, 22, 28, 4.5f, -0.1f},  {14, 18, 14, 40, 4.0f, 0.2f},
        {24, 20, 36, 34, 4.0f, 0.15f},  {0, 8, 20, 4, 4.5f, 0.1f},     {4, 12, 26, 14, 3.5f, -0.15f},
        {30, 22, 26, 38, 3.0f, -0.2f},  {44, 26, 54, 38, 3.5f, 0.2f},  {50, 27, 48, 36, 2.5f, -0.2f},
        {70, 30, 80, 40, 3.0f, -0.15f}, {78, 30, 74, 42, 2.6f, 0.2f},  {122, 16, 132, 12, 2.6f, 0.2f},
        {118, 18, 126, 26, 2.4f, -0.2f}, {112, 21, 111, 30, 2.2f, 0.2f}, {126, 28, 134, 34, 2.4f, 0.15f},
        {20, 18, 34, 12, 3.0f, -0.2f},  {40, 24, 50, 18, 2.4f, 0.2f}};
    for (const auto& leaf : kLeaves)
        if (InLeaf(p, {leaf[0], leaf[1]}, {leaf[2], leaf[3]}, leaf[4], leaf[5])) return true;
    // A dense clump in the corner, where the bough leaves the frame.
    return InEllipse(p, {0.0f, 4.0f}, 16.0f, 12.0f) || InEllipse(p, {12.0f, 0.0f}, 14.0f, 7.0f);
}

// The far treeline: crowns of different sizes, each lumpy, their tops lit
// from the sun; lower in the middle where the sun goes down.
struct Crown {
    float x, y, r;
};

// The top of a row of crowns: each three lobes, a big one and two smaller
// at its shoulders.
float CrownsTop(const Crown* crowns, int count, float x) {
    static const float kLobes[][3] = {{0.0f, 0.0f, 1.0f}, {-0.7f, 0.35f, 0.55f}, {0.75f, 0.3f, 0.5f}};
    float top = 200.0f;
    for (int i = 0; i < count; ++i)
        for (const auto& lobe : kLobes) {
            const float r = crowns[i].r * lobe[2];
            const float cx = crowns[i].x + lobe[0] * crowns[i].r, cy = crowns[i].y + lobe[1] * crowns[i].r;
            const float dx = (x - cx) / r;
            if (dx * dx < 1.0f) top = std::min(top, cy - r / kAspect * std::sqrt(1.0f - dx * dx));
        }
    return top;
}

float FarTop(float x) {
    static const Crown kCrowns[] = {
        {2, 132, 12},  {14, 138, 9},  {24, 134, 11}, {36, 142, 8},  {44, 146, 6},  {52, 149, 7},  {62, 152, 5},
        {71, 155, 7},  {80, 153, 3},  {86, 156, 6},  {96, 158, 3},  {103, 155, 5}, {117, 147, 8}, {126, 151, 4},
        {131, 145, 6}, {140, 141, 9}, {150, 144, 6}, {158, 137, 10}, {170, 140, 8}, {178, 134, 9}};
    return CrownsTop(kCrowns, static_cast<int>(std::size(kCrowns)), x);
}

// Between them and the undergrowth, a nearer row of crowns, all in shadow.
float MidTop(float x) {
    static const Crown kCrowns[] = {{-4, 158, 10}, {10, 163, 7}, {22, 160, 9}, {34, 166, 6}, {46, 170, 8}, {60, 172, 5},
                                    {72, 174, 7}, {88, 176, 6}, {100, 173, 8}, {114, 175, 5}, {126, 170, 7},
                                    {138, 166, 9}, {152, 162, 6}, {164, 158, 10}, {180, 161, 8}};
    return CrownsTop(kCrowns, static_cast<int>(std::size(kCrowns)), x);
}

// Along a row of crowns' top, leaves stand out one by one: every few
// pixels a pointed blade rising from the crown, leaning out to either side.
// The far row's are smaller, and set off along the row.
bool InBlade(Point p, float (*top)(float), float shift, float scale) {
    // Offset along the row, lean, length.
    static const float kBlades[][3] = {{0, -5, 8}, {5, 3, 7}, {9, -2, 9}, {14, 5, 6}, {18, -4, 7}, {23, 2, 8},
                                       {27, 6, 6}, {31, -3, 7}, {36, 4, 9}, {40, -5, 6}, {45, 1, 7}, {49, 5, 8}};
    for (int repeat = 0; repeat < 4; ++repeat)
        for (const auto& blade : kBlades) {
            const float bx = shift + blade[0] + 53.0f * static_cast<float>(repeat) + 7.0f * static_cast<float>(repeat & 1);
            if (std::fabs(p.x - bx) > 12.0f) continue;
            const float by = top(bx) + 3.0f * scale;
            if (InLeaf(p, {bx, by}, {bx + blade[1] * scale, by - blade[2] * scale}, 1.9f * scale,
                       blade[1] > 0 ? 0.25f : -0.25f))
                return true;
        }
    return false;
}

bool InMidLeaf(Point p) { return InBlade(p, MidTop, -6.0f, 1.3f); }
bool InFarLeaf(Point p) { return InBlade(p, FarTop, 14.0f, 1.15f); }

// The near undergrowth: a dark mass with a ragged top, and big leaves and
// fern fronds that break out of it against the far trees and the sky.
bool InNear(Point p) {
    static const float kMass[][3] = {{0, 170, 14}, {18, 176, 9}, {32, 180, 12}, {48, 184, 7}, {62, 186, 10}, {78, 189, 8},
                                     {94, 188, 11}, {110, 190, 7}, {124, 186, 9}, {140, 182, 8}, {154, 176, 12}, {172, 172, 10},
                                     {182, 166, 8}};
    // Each clump's round top, and solid below it down to the frame.
    for (const auto& clump : kMass)
        if (InEllipse(p, {clump[0], clump[1]}, clump[2], clump[2] / kAspect) ||
            (p.y > clump[1] && std::fabs(p.x - clump[0]) < clump[2]))
            return true;
    // Banana leaves, broad and torn, arching out of the corners.
    static const float kBanana[][6] = {
        // base x, y, tip x, y, half width, bend
        {2, 178, 40, 150, 7.0f, -0.18f}, {8, 182, 10, 142, 6.0f, 0.2f}, {178, 180, 140, 156, 7.0f, 0.16f},
        {176, 178, 172, 146, 5.0f, -0.2f}};
    for (const auto& leaf : kBanana)
        if (InLeaf(p, {leaf[0], leaf[1]}, {leaf[2], leaf[3]}, leaf[4], leaf[5], true)) return true;
    static const float kLeaves[][6] = {
        {26, 176, 42, 166, 4.0f, 0.25f},   {44, 182, 54, 168, 3.5f, -0.15f}, {56, 184, 74, 176, 3.5f, 0.25f},
        {70, 186, 66, 172, 3.0f, 0.2f},    {86, 188, 98, 178, 3.0f, -0.2f},  {102, 188, 92, 176, 2.5f, 0.2f},
        {114, 189, 128, 180, 3.0f, 0.2f},  {134, 184, 128, 170, 3.5f, -0.2f}, {148, 180, 160, 166, 3.0f, -0.25f},
        {60, 186, 50, 174, 2.5f, -0.2f},   {120, 188, 116, 178, 2.2f, 0.2f}};
    for (const auto& leaf : kLeaves)
        if (InLeaf(p, {leaf[0], leaf[1]}, {leaf[2], leaf[3]}, leaf[4], leaf[5])) return true;
    // A fern frond curling up in the middle: a rib with paired leaflets.
    std::vector<Point> rib;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        rib.push_back({80.0f + 14.0f * t + 4.0f * t * t, 190.0f - 22.0f * t + 8.0f * t * t});
    }
    if (OnStroke(p, rib, 1.2f, 0.5f)) return true;
    for (size_t i = 1; i + 1 < rib.size(); ++i) {
        const float reach = 4.5f * (1.0f - static_cast<float>(i) / 9.0f);
        for (float side : {-1.0f, 1.0f})
            if (OnStroke(p, {rib[i], {rib[i].x + side * reach, rib[i].y - reach * 0.7f}}, 0.9f, 0.4f)) return true;
    }
    return false;
}

// A palm frond: a blade rising from the crown along base to tip and
// sagging as it goes (by droop of its length at the tip, to the side
// side points to), solid along its rib and pointed at the tip, its
// leaflets' ends notching its lower edge, each notch slanting back.
bool InFrond(Point p, Point base, Point tip, float width, float droop, float side) {
    const float vx = tip.x - base.x, vy = tip.y - base.y;
    const float length = std::sqrt(vx * vx + vy * vy);
    const float ux = vx / length, uy = vy / length;
    const float along = ((p.x - base.x) * ux + (p.y - base.y) * uy) / length;
    if (along <= 0.03f || along >= 1.0f) return false;
    const float across = ((p.x - base.x) * -uy + (p.y - base.y) * ux) * side - droop * length * along * along;
    const float body = std::pow(std::sin(3.14159f * std::pow(along, 0.75f)), 0.8f);
    if (across < 0.0f) return -across < width * body * 0.4f;
    const float tooth = std::fmod(along * length + across * 0.8f + 40.0f, 5.0f) / 5.0f;
    return across < width * body * (along > 0.15f ? 0.3f + 0.7f * tooth : 1.0f);
}

// A palm: a trunk bending as it climbs, thinner toward the crown and
// ringed every five rows where old fronds fell (each segment a little
// wider at its foot), and a crown of fronds arching out and drooping.
bool InPalm(Point p, Point foot, float lean, float height) {
    if (p.y < foot.y - height - 28.0f || p.y > foot.y + 2.0f) return false;
    const float t = (foot.y - p.y) / height;
    if (t >= 0.0f && t <= 1.0f) {
        const float ring = std::fmod(foot.y - p.y, 5.0f) / 5.0f;
        if (std::fabs(p.x - foot.x - lean * t * t * height) < 2.6f - 1.3f * t + 0.7f * ring) return true;
    }
    const Point crown{foot.x + lean * height, foot.y - height};
    if (InEllipse(p, crown, 3.4f, 2.8f)) return true;
    // Each frond's heading (0 to the right, up at a half turn's half) and length.
    static const float kFronds[][2] = {{-0.05f, 28}, {0.5f, 25}, {1.1f, 18}, {1.75f, 14}, {2.2f, 18}, {2.7f, 25}, {3.2f, 28}};
    for (const auto& frond : kFronds) {
        const float scale = height / 96.0f * 0.35f + 0.65f, length = frond[1] * scale;
        const float side = std::cos(frond[0]) >= 0.0f ? 1.0f : -1.0f;
        const Point tip{crown.x + std::cos(frond[0]) * length, crown.y - (std::sin(frond[0]) * 0.9f + 0.45f) * length};
        const float droop = 0.3f + 0.6f * std::fabs(std::cos(frond[0]));
        if (InFrond(p, crown, tip, 0.24f * length + 0.8f, droop, side)) return true;
    }
    return false;
}

bool InSilhouette(Point p) {
    return InPalm(p, {12.0f, 182.0f}, 0.3f, 96.0f) || InPalm(p, {166.0f, 184.0f}, -0.2f, 60.0f) || InNear(p) ||
           InBough(p) || InVine(p) || InMonkey(p);
}

// Long streaks of cloud across the sky, placed by hand: x from, x to, the
// row of their flat underside, their height at the thickest.
struct Streak {
    float left, right, base, height;
};
constexpr Streak kStreaks[] = {{92, 172, 34, 2.5f}, {20, 104, 56, 3.0f}, {76, 176, 74, 4.0f},  {4, 90, 94, 5.0f}, {108, 176, 104, 4.0f},
                               {30, 122, 121, 6.0f}, {96, 176, 137, 4.0f}, {4, 58, 133, 3.5f}};

// The underside's row: mostly flat, stepping by a pixel here and there.
float StreakBase(const Streak& streak, float x) {
    return streak.base + std::round(0.9f * std::sin((x - streak.left) * 0.07f + streak.base));
}

// How far along a streak a column is (0 to 1, or outside), and how tall it
// stands there: thickest a little left of its middle, its top in a few
// uneven puffs, thinning to a wisp at each end.
float StreakHeight(const Streak& streak, float x) {
    const float t = (x - streak.left) / (streak.right - streak.left);
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float body = std::pow(std::sin(3.14159f * std::pow(t, 0.8f)), 0.7f);
    const float puffs = 0.7f + 0.3f * std::fabs(std::sin(t * 7.0f + streak.base)) +
                        0.15f * std::fabs(std::sin(t * 16.0f + streak.left));
    return 1.4f * streak.height * body * puffs;
}

float SkyLevel(float x, float y) {
    const Point c{Centre(x), Centre(y)};
    // Zenith to horizon, the bands growing closer toward the glow; the
    // glow itself swells round the sun. Round each streak the bands bend:
    // darker over its top, lighter under its lit belly, so that the steps
    // follow the clouds and no two edges run straight.
    float level = std::pow(Clamp01(c.y / 150.0f), 1.25f) * 11.0f;
    level += 3.0f * std::exp(-(SunDistance(c) - 1.0f) * 1.8f);
    for (const Streak& streak : kStreaks) {
        const float h = StreakHeight(streak, c.x);
        if (h <= 0.0f) continue;
        const float dy = c.y - StreakBase(streak, c.x);
        const float reach = 2.0f * h + 4.0f;
        if (std::fabs(dy) < reach) level += (dy < 0.0f ? -1.1f : 1.0f) * (1.0f - std::fabs(dy) / reach) * h / streak.height;
    }
    return level;
}

int SkyBand(float x, float y) {
    return std::clamp(static_cast<int>(SkyLevel(x, y)), 0, static_cast<int>(kSkyRamp.size()) - 1);
}

// The bands bend with the clouds, and each runs into the next, lighter
// one over its last rows in ragged dashes.
Rgb SkyColour(float x, float y) { return Banded(kSkyRamp, SkyLevel(x, y), x, y); }

Rgb SunColour(Point p, Rgb behind) {
    const float d = SunDistance(p);
    if (d >= 1.0f) return behind;
    const Point c{Centre(p.x), Centre(p.y)};
    const float dc = SunDistance(c);
    // Brightest above the middle; the lower rim, deep in the haze, warmer.
    const float level = 0.6f + 3.2f * (1.0f - dc * dc) - std::max(0.0f, (c.y - kSunY) / 24.0f);
    // Rings laid as the sky's bands are, each meeting the next in a short
    // seam of nested dots that follows the disc round.
    return Banded(kSunRamp, level, c.x, c.y);
}

// The streaks themselves: plum bodies darker than the sky, their flat
// undersides lit by the sun in one or two rows, brightest over its disc.
Rgb CloudColour(Point p, Rgb behind) {
    const Point c{Centre(p.x), Centre(p.y)};
    for (const Streak& streak : kStreaks) {
        const float h = StreakHeight(streak, c.x);
        const float dy = c.y - StreakBase(streak, c.x);
        if (h < 1.0f || dy > 0.0f || dy < -h) continue;
        // The light reaches the belly where the streak is thick and the
        // sun near: one lit row, a second under the thickest puffs.
        const float sun = SunDistance(c);
        const float lit = h / streak.height * std::exp(-std::max(0.0f, sun - 1.0f) * 0.9f);
        if (sun < 1.0f) {
            if (dy > -1.0f) return Hex(0xfff0c0);
            if (dy > -2.5f && lit > 0.6f) return Hex(0xffc870);
            return Hex(0xe07850);
        }
        // Away from the disc the body is the sky two steps darker, its
        // belly three lighter: the streak keeps to the sky's own ramp.
        const int band = SkyBand(c.x, c.y - dy + 3.0f);
        const auto step = [&](int d) { return kSkyRamp[static_cast<size_t>(std::clamp(band + d, 0, 14))]; };
        if (dy > -1.0f && lit > 0.35f) return lit > 0.7f ? Hex(0xffb060) : step(3);
        if (dy > -2.0f && lit > 0.75f) return step(1);
        return step(dy < -h + 1.0f ? -1 : -2);
    }
    return behind;
}

Rgb FarColour(Point p, float top) {
    const float depth = p.y - top;
    // Three tones, as a painter lays them: a lit edge along the tops,
    // brighter nearer the sun, the crowns' body, and their shadowed feet.
    const float near = std::exp(-std::fabs(p.x - kSunX) / 60.0f);
    const float level = depth < 1.5f ? std::round(2.0f + 2.4f * near) : 2.0f - Clamp01((depth - 11.0f) / 3.0f);
    return Banded(kFarRamp, level, Centre(p.x), Centre(p.y));
}

Rgb SceneColour(float x, float y) {
    const Point p{x, y};
    Rgb colour = SkyColour(x, y);
    colour = SunColour(p, colour);
    colour = CloudColour(p, colour);
    const float far = FarTop(x);
    if (y > far) colour = FarColour(p, far);
    else if (InFarLeaf(p)) colour = FarColour(p, InFarLeaf({x, y - 1.5f}) ? y - 2.0f : y);
    const float mid = MidTop(x);
    if (y > mid || InMidLeaf(p)) {
        // In shadow, the crowns' tops and the leaves against the far trees
        // edged a shade lighter.
        static const std::vector<Rgb> kMidRamp = {Hex(0x180a20), Hex(0x22102c), Hex(0x2e1638), Hex(0x3c1c42)};
        const bool edge = !(y - 1.5f > MidTop(x) || InMidLeaf({x, y - 1.5f}));
        colour = kMidRamp[edge ? 3 : 1];
    }
    if (InSilhouette(p)) {
        // Backlit: a thin warm rim on every edge that faces the sun, the
        // brighter the light behind it; strongest on the fur over the disc.
        // Against the treeline the leaves keep a faint edge of the crowns'
        // own colour, so that the undergrowth reads leaf by leaf.
        const float dx = kSunX - x, dy = kSunY - y, d = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        const Point toward{x + dx / d * 1.2f, y + dy / d * 1.2f};
        const Rgb behind = colour;
        colour = kBlack;
        if (InEye(p)) {
            colour = Hex(0xfff080);
        } else if (!InSilhouette(toward) && toward.y < FarTop(toward.x)) {
            const Rgb light = SunDistance(toward) < 1.0f ? kSunRamp[0] : SkyColour(toward.x, toward.y);
            if (Luminance(light) > 0.45f) colour = Mix(kBlack, light, InMonkey(p) ? 0.42f : 0.3f);
        } else if (!InSilhouette(toward) && toward.y < 200.0f) {
            colour = Mix(kBlack, behind, 0.6f);
        }
    }
    return colour;
}

// The first few stars, set by hand high in the dark top of the sky:
// single pixels, the brightest with a four-pixel cross.
void PaintStars(Canvas& canvas) {
    static const int kStars[][3] = {{166, 9, 1}, {142, 7, 0}, {118, 13, 0}, {158, 24, 0}};
    for (const auto& star : kStars) {
        const int x = star[0], y = star[1];
        if (Luminance(At(canvas, x, y)) < 0.03f) continue;  // behind the bough
        At(canvas, x, y) = star[2] ? Hex(0xffffff) : Hex(0x9088c0);
        if (star[2])
            for (int d : {-1, 1}) {
                At(canvas, x + d, y) = Hex(0x5c4c90);
                At(canvas, x, y + d) = Hex(0x5c4c90);
            }
    }
}

// Three birds flying home across the glow, set pixel by pixel: wings up,
// level and down, the nearest the largest.
void PaintBirds(Canvas& canvas) {
    static const char* const kWingsUp[] = {"#...#", ".#.#.", "..#.."};
    static const char* const kLevel[] = {"##.##", "..#.."};
    static const char* const kLarge[] = {"#.....#", ".##.##.", "...#..."};
    struct Bird {
        int x, y;
        const char* const* rows;
        int height;
    };
    const Bird birds[] = {{140, 80, kLarge, 3}, {155, 74, kWingsUp, 3}, {149, 87, kLevel, 2}};
    for (const Bird& bird : birds)
        for (int row = 0; row < bird.height; ++row)
            for (int column = 0; bird.rows[row][column] != 0; ++column)
                if (bird.rows[row][column] == '#') At(canvas, bird.x + column, bird.y + row) = Hex(0x1e0c28);
}


// The house frame of the end part's pages round the picture: five rings
// from the screen's edge in, a black line, a raised bevel of two, the
// metal's body and a sunk line where the page begins; the top and left face
// the light, and a bar of the same metal closes it on the right. The names
// are typed close to the screen's right edge, so the plate they stand on,
// the credit pages' flat night, has only the black line and the outer bevel
// round it, and the heading keeps a margin.
void PaintFrame(Canvas& canvas) {
    const Rgb outline = Hex(0x02030a), body = Hex(0x5a6890);
    const Rgb litOuter = Hex(0xc8d4f0), litInner = Hex(0x8898c0), shadeOuter = Hex(0x283050), shadeInner = Hex(0x404868);
    const Rgb sunkLit = Hex(0x141830), sunkShade = Hex(0x98a8d0);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // The picture's frame closes on the bar; the plate right of it
            // has only the two outer rings, on all three of its sides.
            const auto thin = [](int d) { return d < 2 ? d : d + 3; };
            const bool plate = x > kBarLeft + 6;
            const int bottom = plate ? thin(kScreenHeight - 1 - y) : kScreenHeight - 1 - y;
            const int right = plate ? thin(kScreenWidth - 1 - x) : kBarLeft + 6 - x;
            const int ring = std::min({x, plate ? thin(y) : y, bottom, right});
            const bool bar = y >= 4 && y <= kScreenHeight - 5;
            if (x >= kBarLeft && x <= kBarLeft + 6 && bar) {
                // The bar, raised: its left faces the light.
                const Rgb profile[] = {outline, litOuter, litInner, body, shadeInner, shadeOuter, outline};
                At(canvas, x, y) = profile[x - kBarLeft];
                continue;
            }
            if (x == kBarLeft + 7 && bar) {
                At(canvas, x, y) = sunkLit;
                continue;
            }
            if (plate && ring > 4) {
                At(canvas, x, y) = kPanel;
                continue;
            }
            if (ring > 4) continue;
            const bool lit = bottom > ring && right > ring && (y == ring || x == ring);
            Rgb colour = outline;
            if (ring == 1) colour = lit ? litOuter : shadeOuter;
            if (ring == 2) colour = lit ? litInner : shadeInner;
            if (ring == 3) colour = body;
            if (ring == 4) colour = lit ? sunkLit : sunkShade;
            At(canvas, x, y) = colour;
        }
    // Four rivets hold the panel, in its corners clear of the names.
    for (const int cx : {kBarLeft + 10, kScreenWidth - 6})
        for (const int cy : {8, kScreenHeight - 9}) {
            At(canvas, cx, cy) = body;
            At(canvas, cx - 1, cy) = At(canvas, cx, cy - 1) = litOuter;
            At(canvas, cx + 1, cy) = At(canvas, cx, cy + 1) = shadeOuter;
        }
}

}  // namespace

Picture MakeMembersPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, SceneColour);
    PaintStars(canvas);
    PaintBirds(canvas);
    PaintFrame(canvas);
    Picture out;
    SetEntry(out.palette, 185, Hex(0xffd060));
    SetEntry(out.palette, 195, Hex(0xffffff));
    SetEntry(out.palette, 120, Hex(0xa0d8ff));
    SetEntry(out.palette, 130, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {120, 130, 185, 195}, 120);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
