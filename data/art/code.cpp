// CODE.PCX: the coders' page. In the window: a glenz cube, the see-through
// vector object every coder of the day had to have, its faces cut into
// two-coloured triangles, turning over soft copper bars.
#include <algorithm>
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr Window kWindow{178, 58, 312, 156};
const Vec3 kToLight = Normalize({-0.4f, -0.7f, 0.6f});  // screen axes: y down, z toward the viewer

// The cube's turn: its axes in screen space.
struct Frame {
    Vec3 x, y, z;
};

Frame CubeFrame() {
    const float a = 0.62f, b = 0.55f;  // about the vertical axis, then tipped toward the viewer
    const Vec3 x{std::cos(a), 0, std::sin(a)}, z{-std::sin(a), 0, std::cos(a)};
    const Vec3 y{0, 1, 0};
    const auto tip = [b](Vec3 v) { return Vec3{v.x, v.y * std::cos(b) - v.z * std::sin(b), v.y * std::sin(b) + v.z * std::cos(b)}; };
    return {tip(x), tip(y), tip(z)};
}

// The copper bars behind the cube: soft horizontal bands of blue and gold.
Rgb Copper(float y) {
    const float wave = std::sin(y * 0.16f) * 0.5f + 0.5f;
    const float bar = std::pow(std::fabs(std::sin(y * 0.055f + 0.4f)), 6.0f);
    Rgb colour = Mix(Hex(0x04081c), Hex(0x0c1a44), wave * 0.6f);
    return Mix(colour, Mix(Hex(0x3060c0), Hex(0xe0a040), Clamp01(y / 98.0f)), bar * 0.8f);
}

// One face of the glenz: which of its two colours, and how bright its edge.
struct FaceLook {
    Rgb colour;
    float edge;
};

FaceLook LookOfFace(Vec3 local, int axis, Vec3 normal) {
    const float u = axis == 0 ? local.y : local.x, v = axis == 2 ? local.y : local.z;
    const bool first = (u > v) != (u > -v);
    const float lit = 0.5f + 0.5f * std::max(0.0f, Dot(normal, kToLight));
    const Rgb colour = (first ? Hex(0x2464ff) : Hex(0xffffff)) * lit;
    const float edge = SmoothStep(0.9f, 0.98f, std::max(std::fabs(u), std::fabs(v)));
    return {colour, edge};
}

Rgb WindowColour(float px, float py) {
    const Frame f = CubeFrame();
    const float scale = 31.0f;
    const Vec3 origin{(px - kWindow.Width() * 0.5f) / scale, (py - kWindow.Height() * 0.5f) * 1.2f / scale, 5.0f};
    const Vec3 dir{0, 0, -1};
    // The cube's coordinates of the ray, then the slab test on each axis.
    const Vec3 axes[3] = {f.x, f.y, f.z};
    float enter = -1e9f, leave = 1e9f;
    int enterAxis = 0, leaveAxis = 0;
    float enterSign = 1, leaveSign = 1;
    for (int k = 0; k < 3; ++k) {
        const float o = Dot(origin, axes[k]), d = Dot(dir, axes[k]);
        if (std::fabs(d) < 1e-6f) {
            if (std::fabs(o) > 1) return Copper(py);
            continue;
        }
        float t0 = (-1 - o) / d, t1 = (1 - o) / d;
        float s0 = -1, s1 = 1;
        if (t0 > t1) std::swap(t0, t1), std::swap(s0, s1);
        if (t0 > enter) enter = t0, enterAxis = k, enterSign = s0;
        if (t1 < leave) leave = t1, leaveAxis = k, leaveSign = s1;
    }
    const Rgb behind = Copper(py);
    if (enter > leave) return behind;
    const auto local = [&](float t) {
        const Vec3 p = origin + dir * t;
        return Vec3{Dot(p, f.x), Dot(p, f.y), Dot(p, f.z)};
    };
    const FaceLook back = LookOfFace(local(leave), leaveAxis, axes[leaveAxis] * leaveSign);
    const FaceLook front = LookOfFace(local(enter), enterAxis, axes[enterAxis] * enterSign);
    // Each layer of glass lets part of what is behind it through.
    Rgb colour = Mix(behind, back.colour * 0.6f, 0.45f);
    colour = Mix(colour, Hex(0x90b8ff), back.edge * 0.35f);
    colour = Mix(colour, front.colour, 0.62f);
    colour = Mix(colour, Hex(0xffffff), front.edge * 0.8f);
    return colour + Rgb{1, 1, 1} * (0.5f * Specular(axes[enterAxis] * enterSign, kToLight, {0, 0, 1}, 30));
}

}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintFourSamples(canvas, kWindow.left, kWindow.top, kWindow.Width(), kWindow.Height(), WindowColour);
    PaintWindowFrame(canvas, kWindow);
    // Cold steel in a typewriter's letters.
    PaintPageTitle(canvas, RenderLettering("CODE", Typeface::MonoBold, 40, 1.0f, 0, 3),
                   {Hex(0x061030), Hex(0x2050a0), Hex(0x90d0ff), Hex(0xffffff), Hex(0x203048),
                    Hex(0x506890), Hex(0xb0c8e8), Hex(0xf0f8ff)},
                   Hex(0x000008));
    return canvas;
}

}  // namespace art
