// members.pcx: the members page. On the left, the group's mascot at night:
// the monkey hangs by one arm from a jungle vine across a huge rising moon,
// a black cut-out with two glowing eyes, palms and canopy dark below it,
// under the house's navy sky that warms to copper at the horizon; on the
// right, columns 182 to 319 are a calm dark panel for the member list
// (typed at columns 188-315, rows 15-185). Palette 8: 185 and 120 are the
// texts' colours, 195 and 130 their flashes. The palette runs from dark to
// bright, so the picture still reads when the end part turns it into a
// grey ramp.
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 182;
// The moon, in screen pixels; shown rows are 1.2 times as tall as columns are wide.
constexpr float kMoonX = 92.0f, kMoonY = 84.0f, kMoonRadius = 50.0f;

// The vine: a sagging curve from the top left across the moon's crown.
float VineY(float x) {
    const float t = x / static_cast<float>(kPanelLeft);
    return 14.0f + 52.0f * t * (1.0f - t) * 1.6f - 6.0f * t;
}

// The monkey, drawn as a painter blocks a silhouette: head and ears, a
// lean body, one long arm up to the vine, the other reaching out, legs
// tucked and a tail curled into a spiral.
bool InMonkey(Point p) {
    const Point hand{108.0f, VineY(108.0f) + 1.0f};
    if (OnStroke(p, {hand, {105.0f, 60.0f}, {99.0f, 72.0f}}, 3.0f)) return true;  // the hanging arm
    if (InEllipse(p, {104.0f, hand.y + 1.0f}, 3.5f, 3.0f)) return true;        // its fist round the vine
    if (InEllipse(p, {88.0f, 70.0f}, 10.0f, 9.0f)) return true;                // head
    // The mascot's own big round ears, set out at the sides, and its tuft of three spikes.
    if (InEllipse(p, {75.5f, 69.0f}, 5.5f, 6.0f) || InEllipse(p, {100.5f, 67.0f}, 5.0f, 5.5f)) return true;
    for (const auto& [foot, tip] : {std::pair{Point{85.0f, 62.0f}, Point{83.0f, 55.5f}}, std::pair{Point{88.5f, 61.5f}, Point{89.0f, 54.0f}},
                                    std::pair{Point{92.0f, 62.5f}, Point{95.0f, 56.5f}}})
        if (OnStroke(p, {foot, tip}, 2.4f, 1.0f)) return true;
    if (InEllipse(p, {83.0f, 75.0f}, 6.0f, 4.5f)) return true;                 // the muzzle, pushed forward
    if (InEllipse(p, {93.0f, 92.0f}, 10.0f, 15.0f)) return true;               // body
    if (OnStroke(p, {{86.0f, 84.0f}, {72.0f, 92.0f}, {62.0f, 88.0f}}, 2.6f)) return true;  // the free arm
    if (InEllipse(p, {60.0f, 87.0f}, 3.2f, 3.0f)) return true;                 // its open hand
    if (OnStroke(p, {{88.0f, 102.0f}, {80.0f, 112.0f}, {86.0f, 120.0f}}, 3.2f)) return true;  // legs
    if (OnStroke(p, {{99.0f, 102.0f}, {106.0f, 114.0f}, {102.0f, 122.0f}}, 3.2f)) return true;
    std::vector<Point> tail{{100.0f, 104.0f}};
    for (int i = 0; i <= 20; ++i) {  // out and up, then a tight curl
        const float a = 3.4f - static_cast<float>(i) * 0.33f, r = 10.0f - static_cast<float>(i) * 0.36f;
        tail.push_back({114.0f + r * std::cos(a), 104.0f - r * std::sin(a)});
    }
    return OnStroke(p, tail, 2.2f, 1.2f);
}

// Two small eyes that catch the moonlight: the prank is on its way.
bool InEye(Point p) {
    return InEllipse(p, {84.5f, 69.0f}, 1.4f, 1.1f) || InEllipse(p, {91.0f, 69.0f}, 1.4f, 1.1f);
}

// The horizon's treeline: canopy crowns laid as round clumps, far ones in
// dusky violet, the near ones black.
float CanopyTop(float x, bool near) {
    static const float kFar[][3] = {{8, 150, 14}, {30, 146, 12}, {52, 152, 16}, {80, 147, 13}, {104, 151, 15},
                                    {128, 145, 12}, {150, 150, 14}, {174, 147, 13}};
    static const float kNear[][3] = {{0, 166, 18}, {26, 170, 14}, {48, 164, 12}, {70, 172, 16}, {96, 168, 13},
                                     {120, 174, 15}, {142, 166, 12}, {166, 170, 17}, {186, 166, 14}};
    float top = 200.0f;
    auto clumps = [&](const float (*list)[3], int count) {
        for (int i = 0; i < count; ++i) {
            const float dx = (x - list[i][0]) / list[i][2];
            if (dx * dx < 1.0f) top = std::min(top, list[i][1] - list[i][2] * 0.8f * std::sqrt(1.0f - dx * dx));
        }
    };
    if (near) clumps(kNear, 9); else clumps(kFar, 8);
    return top;
}

// A palm: a bent trunk and a crown of drooping fronds.
bool InPalm(Point p, Point foot, float lean, float height) {
    std::vector<Point> trunk;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        trunk.push_back({foot.x + lean * t * t * height, foot.y - t * height});
    }
    const Point crown = trunk.back();
    if (OnStroke(p, trunk, 3.2f, 2.0f)) return true;
    if (InEllipse(p, crown, 4.0f, 3.0f)) return true;
    // Seven fronds fanned round the crown, each arching up and drooping at its tip.
    static const float kFronds[][2] = {{-0.35f, 24}, {0.35f, 22}, {0.95f, 16}, {1.6f, 12}, {2.2f, 16}, {2.8f, 22}, {3.5f, 24}};
    for (const auto& frond : kFronds) {
        std::vector<Point> path{crown};
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            path.push_back({crown.x + std::cos(frond[0]) * frond[1] * t,
                            crown.y - std::sin(frond[0]) * frond[1] * 0.9f * t - 0.55f * frond[1] * t + 0.75f * frond[1] * t * t});
        }
        if (OnStroke(p, path, 2.6f, 0.5f)) return true;
    }
    return false;
}

Rgb SkyColour(float y) {
    // The house sky: navy above, violet, then a copper band at the horizon.
    return Gradient({Hex(0x060a24), Hex(0x0c1640), Hex(0x22306c), Hex(0x5a3c70), Hex(0xb05a40), Hex(0xf0a050)},
                    Clamp01(y / 160.0f));
}

Rgb MoonColour(Point p, Rgb behind) {
    const float dx = (p.x - kMoonX) / kMoonRadius, dy = (p.y - kMoonY) * 1.2f / kMoonRadius;
    const float rr = dx * dx + dy * dy;
    if (rr >= 1.0f) return Mix(behind, Hex(0xf0b060), 0.18f * std::exp(-(std::sqrt(rr) - 1.0f) * 9.0f));
    // A few seas, each a flat patch, and a warm rim where it sits low.
    Rgb colour = rr > 0.86f ? Hex(0xf4d090) : Hex(0xfff0c8);
    if (InEllipse(p, {112.0f, 70.0f}, 11.0f, 7.0f) || InEllipse(p, {118.0f, 96.0f}, 7.0f, 9.0f) ||
        InEllipse(p, {66.0f, 108.0f}, 9.0f, 5.0f) || InEllipse(p, {100.0f, 112.0f}, 5.0f, 4.0f))
        colour = Hex(0xe8cc98);
    return colour;
}

Rgb SceneColour(float x, float y) {
    const Point p{x, y};
    Rgb colour = MoonColour(p, SkyColour(y));
    if (y > CanopyTop(x, false)) colour = Hex(0x2a1c3c);
    if (InPalm(p, {12.0f, 180.0f}, 0.3f, 96.0f) || InPalm(p, {172.0f, 182.0f}, -0.25f, 62.0f)) colour = Hex(0x04040c);
    if (y > CanopyTop(x, true)) colour = Hex(0x04040c);
    if (std::fabs(y - VineY(x)) < 1.3f) colour = Hex(0x0a0814);
    if (InMonkey(p)) {
        // Backlit: a thin warm rim where the fur's edge lies over the moon.
        const bool rim = !InMonkey({x + 1.0f, y - 0.8f}) && MoonColour({x + 1.0f, y - 0.8f}, {}).r > 0.5f;
        colour = InEye(p) ? Hex(0xfff080) : rim ? Hex(0x8a5a30) : Hex(0x0a0814);
    }
    return colour;
}

// Stars set by hand in the dark of the sky, clear of the moon: single
// pixels, the brightest with a four-pixel cross.
void PaintStars(Canvas& canvas) {
    static const int kStars[][3] = {{12, 6, 1}, {40, 22, 0}, {60, 8, 0}, {150, 10, 1}, {170, 30, 0}, {24, 44, 0},
                                    {160, 52, 0}, {8, 70, 0}, {132, 4, 0}, {172, 82, 1}, {28, 30, 0}, {146, 36, 0}};
    for (const auto& star : kStars) {
        const int x = star[0], y = star[1];
        At(canvas, x, y) = star[2] ? Hex(0xffffff) : Hex(0x8898d0);
        if (star[2])
            for (int d : {-1, 1}) {
                At(canvas, x + d, y) = Hex(0x5868a8);
                At(canvas, x, y + d) = Hex(0x5868a8);
            }
    }
}

}  // namespace

Picture MakeMembersPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, SceneColour);
    PaintStars(canvas);
    // The panel: flat night, closed on the left by a rule of the chrome's
    // gold between two dark lines.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft - 2; x < kScreenWidth; ++x) {
            At(canvas, x, y) = Hex(0x060818);
            if (x == kPanelLeft - 1) At(canvas, x, y) = Hex(0xe8b050);
            if (x == kPanelLeft) At(canvas, x, y) = Hex(0x482408);
        }

    Picture out;
    SetEntry(out.palette, 185, Hex(0xffd060));
    SetEntry(out.palette, 195, Hex(0xffffff));
    SetEntry(out.palette, 120, Hex(0xa0d8ff));
    SetEntry(out.palette, 130, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {120, 130, 185, 195}, 96);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
