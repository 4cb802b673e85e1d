// CODE.PCX: the coders' page. Right of the names a chrome cube, the vector
// object every coder of the day had to have, sits among five copper and
// blue wires lying across the page: the wires sag where the cube presses
// them, run in front of its foot, carry its shadow on their own curves,
// and show again in its lower faces. Each face is a plane of its own,
// shaded in a few bands of the name's sky and gold ground, its horizon
// at its own height; the wires are short ramps with highlights laid on
// their crests.
#include <algorithm>
#include <cmath>

#include "data/art/credits.h"
#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

const Rgb kNight = Hex(0x070a1e);
const Rgb kOutline = Hex(0x02030a);

// The cube seen from above and turned: its front top corner, the edges
// running back to the left and right, and its height in rows.
constexpr Point kFront{228, 99};
constexpr Point kToLeft{-55, -21}, kToRight{46, -26};
constexpr float kHeight = 51;
// Where the lamp throws the cube's top: back-left to front-right.
constexpr Point kShadowReach{30, 9};

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point Down(Point a, float rows) { return {a.x, a.y + rows}; }

// The wires: five ribbons a bundle, each six rows thick, eight apart; the
// bundle's line a hand-drawn curve through these heights every 40 columns.
constexpr int kWires = 5, kWireTop = 125, kWirePitch = 8;
constexpr float kRadius = 3.0f;
constexpr float kCurve[] = {2.5f, 0.5f, -0.8f, 0.0f, 2.0f, 3.5f, 2.5f, 0.5f, 1.5f};

// Ramps from the wire's dark underside to its highlight: copper and cold steel.
const Rgb kCopper[] = {Hex(0x240c04), Hex(0x6a2c0c), Hex(0xb0601c), Hex(0xe8a448), Hex(0xfff0c8)};
const Rgb kSteel[] = {Hex(0x0a1240), Hex(0x1c3c98), Hex(0x3a70d8), Hex(0x88b8f8), Hex(0xf4faff)};
const Rgb* WireRamp(int wire) { return wire % 2 == 0 ? kSteel : kCopper; }

float CurveAt(float x) {
    const float at = std::clamp(x / 40.0f, 0.0f, 7.999f);
    const int k = static_cast<int>(at);
    const float t = at - static_cast<float>(k);
    const float s = t * t * (3 - 2 * t);
    return kCurve[k] + (kCurve[k + 1] - kCurve[k]) * s;
}

// The cube's bottom edges, left to front to right: the line its foot stands on.
float FootRow(float x) {
    const Point left = Down(Plus(kFront, kToLeft), kHeight), front = Down(kFront, kHeight),
                right = Down(Plus(kFront, kToRight), kHeight);
    if (x <= front.x) return left.y + (front.y - left.y) * (x - left.x) / (front.x - left.x);
    return front.y + (right.y - front.y) * (x - front.x) / (right.x - front.x);
}

// The wire's middle row at column x: the curve, and a sag where the cube
// weighs on the wires that pass under it.
float WireMiddle(int wire, float x) {
    float middle = static_cast<float>(kWireTop + wire * kWirePitch) + CurveAt(x + static_cast<float>(wire) * 5.0f);
    const float left = kFront.x + kToLeft.x - 10, right = kFront.x + kToRight.x + 10;
    if (x > left && x < right && wire < 3) {
        const float t = (x - left) / (right - left);
        middle += (3.0f - static_cast<float>(wire)) * std::sin(t * 3.14159f) * 0.8f;
    }
    return middle;
}

// The cube's foot on the floor, and whether a floor point lies in it.
Polygon Footprint() {
    const Point front = Down(kFront, kHeight);
    return {Plus(front, kToLeft), front, Plus(front, kToRight), Plus(Plus(front, kToLeft), kToRight)};
}

// How deep a floor point lies in the cube's shadow: 2 in the core, 1 in
// the soft end farthest from the cube, 0 in the light.
int ShadowDepth(Point p, const Polygon& foot) {
    for (int k = 0; k <= 16; ++k) {
        const float t = static_cast<float>(k) / 16.0f;
        if (InPolygon({p.x - kShadowReach.x * t, p.y - kShadowReach.y * t}, foot)) return t < 0.8f ? 2 : 1;
    }
    return 0;
}

// One wire's level at a point: six rows of its ramp across its
// thickness, the highlight a run of the lightest on its crests, where it
// lies level and faces the lamp; darkened in the cube's shadow and close by
// its foot, where the cube shuts out the sky. -1 off the wire.
int WireLevel(int wire, float x, float y, const Polygon& foot) {
    const float middle = WireMiddle(wire, x);
    const float t = (y - middle) / kRadius;
    if (t < -1.0f || t >= 1.0f) return -1;
    int level = t < -0.7f ? 2 : t < -0.05f ? 3 : t < 0.35f ? 2 : t < 0.7f ? 1 : 0;
    const float along = x + static_cast<float>(wire) * 5.0f;
    const float crest = std::min(CurveAt(along - 16), CurveAt(along + 16)) - CurveAt(along);
    if (t > -0.7f && t < -0.25f && crest > 0.12f) level = 4;
    const int shade = ShadowDepth({x, middle}, foot);
    const bool contact = std::fabs(middle - FootRow(x)) < 4 && x > kFront.x + kToLeft.x - 6 && x < kFront.x + kToRight.x + 6;
    return std::max(0, level - shade - (contact ? 1 : 0));
}

// A wire's pixel from four rows of samples, so its edges and bands step
// smoothly along the curve into the ramp's own colours.
bool WirePixel(int wire, int x, int y, Rgb& colour, const Polygon& foot) {
    Rgb sum;
    int hits = 0;
    for (int j = 0; j < 4; ++j) {
        const int level = WireLevel(wire, static_cast<float>(x) + 0.5f, static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4, foot);
        if (level < 0) continue;
        sum = sum + WireRamp(wire)[level];
        ++hits;
    }
    if (hits < 2) return false;
    colour = sum * (1.0f / static_cast<float>(hits));
    if (hits < 4) colour = Mix(kNight, colour, static_cast<float>(hits) / 4.0f);
    return true;
}

// The chrome's bands, as the name's: deep blue sky whitening to the
// horizon, dark umber ground rising to gold.
const Rgb kSky[] = {Hex(0x142a78), Hex(0x2a56b4), Hex(0x5890e0), Hex(0xa8d0f8), Hex(0xf4faff)};
const Rgb kGround[] = {Hex(0x281004), Hex(0x5a2c08), Hex(0x9a5c18), Hex(0xd49c44), Hex(0xfce4a8)};

// The top mirrors the sky alone: white at the front corner, deepening to
// the back in bands of uneven width.
Rgb TopFace(float a, float b) {
    const float back = (a + b) * 0.5f + 0.12f * (a - b);
    if (back < 0.16f) return kSky[4];
    if (back < 0.42f) return kSky[3];
    if (back < 0.7f) return kSky[2];
    return kSky[1];
}

// A side: sky above its horizon, ground below, and low in the face the
// wires mirrored, bent to the face's slant. across runs 0 at the front
// edge to 1 at the far one, down 0 at the top to 1 at the foot.
// The far hills on the horizon, as in the name's chrome: a rise in
// fractions of the face's height, across the face from its front edge.
constexpr float kHills[] = {0.0f, 0.03f, 0.07f, 0.04f, 0.0f, 0.02f, 0.09f, 0.12f, 0.06f, 0.02f, 0.0f, 0.03f, 0.0f};

float HillAt(float across) {
    const float at = std::clamp(across, 0.0f, 0.999f) * 12.0f;
    const int k = static_cast<int>(at);
    return kHills[k] + (kHills[k + 1] - kHills[k]) * (at - static_cast<float>(k));
}

Rgb SideFace(float across, float down, bool lit) {
    // The hills cut into the sky; the ground's bands below lie level.
    const float level = lit ? 0.42f + 0.06f * across : 0.52f - 0.06f * across;
    const float horizon = level - HillAt(lit ? across : 1.0f - across);
    const int dim = lit ? 0 : 1;
    if (down < horizon) {
        const float sky = down / horizon;
        const int band = sky < 0.38f ? 1 : sky < 0.8f ? 2 : 4;
        return kSky[std::max(0, band - dim)];
    }
    if (down > 0.84f) {
        // The wires in the face, squeezed: a steel line and a copper one.
        if (down < 0.875f) return kSteel[3 - dim];
        if (down > 0.92f && down < 0.955f) return kCopper[3 - dim];
        return kGround[0];
    }
    const float ground = std::max(0.0f, (down - level) / (0.84f - level));
    const int band = ground < 0.3f ? 0 : ground < 0.62f ? 1 : 3 - (ground < 0.85f ? 1 : 0);
    return kGround[std::max(0, band - dim)];
}

// Where p falls in the parallelogram from origin along u and v: its two
// coordinates, each 0..1 inside.
bool InFace(Point p, Point origin, Point u, Point v, float& a, float& b) {
    const float det = u.x * v.y - u.y * v.x;
    const float px = p.x - origin.x, py = p.y - origin.y;
    a = (px * v.y - py * v.x) / det;
    b = (u.x * py - u.y * px) / det;
    return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

// The cube's colour at a sample, or nothing where it is not.
bool CubeSample(Point p, Rgb& colour) {
    float a = 0, b = 0;
    if (InFace(p, kFront, kToLeft, kToRight, a, b)) {
        colour = TopFace(a, b);
        return true;
    }
    if (InFace(p, kFront, kToLeft, {0, kHeight}, a, b)) {
        colour = SideFace(a, b, true);
        return true;
    }
    if (InFace(p, kFront, kToRight, {0, kHeight}, a, b)) {
        colour = SideFace(a, b, false);
        return true;
    }
    return false;
}

void PaintWires(Canvas& canvas) {
    const Polygon foot = Footprint();
    for (int y = kPageInside.top; y <= kPageInside.bottom; ++y)
        for (int x = kPageInside.left; x <= kPageInside.right; ++x) {
            // The wire nearest the viewer wins where two meet.
            for (int wire = kWires - 1; wire >= 0; --wire) {
                Rgb colour;
                if (!WirePixel(wire, x, y, colour, foot)) continue;
                At(canvas, x, y) = colour;
                break;
            }
        }
}

// The cube, its edges smoothed from four by four samples into the wires
// and night behind it; the wires that lie in front of its foot cross over it.
void PaintCube(Canvas& canvas) {
    const Polygon foot = Footprint();
    for (int y = 40; y < 160; ++y)
        for (int x = 160; x < 295; ++x) {
            Rgb sum;
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    Rgb sample;
                    if (!CubeSample({static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4,
                                     static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4},
                                    sample))
                        continue;
                    sum = sum + sample;
                    ++hits;
                }
            if (hits == 0) continue;
            Rgb cube = sum * (1.0f / static_cast<float>(hits));
            // The silhouette's fringe: half the cube, half its dark outline, half what lies behind.
            if (hits < 16) cube = Mix(At(canvas, x, y), Mix(cube, kOutline, 0.5f), static_cast<float>(hits) / 16.0f);
            for (int wire = 0; wire < kWires; ++wire) {
                Rgb colour;
                if (WireMiddle(wire, static_cast<float>(x) + 0.5f) - kRadius + 1 > FootRow(static_cast<float>(x) + 0.5f) &&
                    WirePixel(wire, x, y, colour, foot))
                    cube = colour;
            }
            At(canvas, x, y) = cube;
        }
}

// The lit edges, drawn as the painter does, pixel by pixel: the top's two
// front edges and the front corner's upright catch the lamp.
void DrawEdge(Canvas& canvas, Point from, Point to, Rgb colour, float alpha) {
    const int steps = static_cast<int>(std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)));
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(std::max(steps, 1));
        BlendPixel(canvas, static_cast<int>(std::floor(from.x + (to.x - from.x) * t)),
                   static_cast<int>(std::floor(from.y + (to.y - from.y) * t)), colour, alpha);
    }
}

void PaintCubeEdges(Canvas& canvas) {
    const Point left = Plus(kFront, kToLeft), right = Plus(kFront, kToRight);
    DrawEdge(canvas, left, kFront, Hex(0xffffff), 0.85f);
    DrawEdge(canvas, kFront, right, Hex(0xe0f0ff), 0.6f);
    DrawEdge(canvas, {kFront.x, kFront.y + 1}, {kFront.x, kFront.y + kHeight * 0.4f}, Hex(0xffffff), 0.7f);
    DrawEdge(canvas, {kFront.x, kFront.y + kHeight * 0.4f}, {kFront.x, kFront.y + kHeight - 2}, Hex(0xfce4a8), 0.5f);
}

// A star of light on the cube's front corner, the same star as on the page's name.
void PaintCornerGlint(Canvas& canvas) {
    const int x = static_cast<int>(kFront.x), y = static_cast<int>(kFront.y);
    BlendPixel(canvas, x, y, Hex(0xffffff), 1.0f);
    for (int d = 1; d <= 4; ++d) {
        const float fade = 1.0f - static_cast<float>(d) / 5.0f;
        BlendPixel(canvas, x + d, y, Hex(0xffffff), fade);
        BlendPixel(canvas, x - d, y, Hex(0xffffff), fade);
        BlendPixel(canvas, x, y + d, Hex(0xffffff), fade);
        BlendPixel(canvas, x, y - d, Hex(0xffffff), fade);
    }
}

}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintWires(canvas);
    PaintCube(canvas);
    PaintCubeEdges(canvas);
    PaintCornerGlint(canvas);
    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "CODE", Hex(0x2878e0));
    return canvas;
}

}  // namespace art
