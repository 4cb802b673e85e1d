// CODE.PCX: the coders' page. In the window: a solid steel cube, the vector
// object every coder of the day had to have, each face polished steel that
// mirrors the copper bars it turns over, a bright rim on its edges; the
// lowest bar runs out of the window across the page, and the cube casts its
// shadow on the bars behind it.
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
    const float a = 0.62f, b = -0.5f;  // about the vertical axis, then tipped toward the viewer
    const Vec3 x{std::cos(a), 0, std::sin(a)}, z{-std::sin(a), 0, std::cos(a)};
    const Vec3 y{0, 1, 0};
    const auto tip = [b](Vec3 v) { return Vec3{v.x, v.y * std::cos(b) - v.z * std::sin(b), v.y * std::sin(b) + v.z * std::cos(b)}; };
    return {tip(x), tip(y), tip(z)};
}

// The copper bars behind the cube: five bars on black, each a ramp that
// climbs to its middle row and falls again, one colour of the page each.
Rgb Copper(float y) {
    const Rgb tops[] = {Hex(0x2050c0), Hex(0xe0a040), Hex(0x60a0ff), Hex(0xc06020), Hex(0x3070e0)};
    const int row = static_cast<int>(y);
    const int bar = row / 20, inBar = row % 20;
    if (bar > 4 || inBar >= 16) return Hex(0x02030c);
    const float level = 1.0f - std::fabs(static_cast<float>(inBar) - 7.5f) / 8.5f;
    return Mix(Hex(0x02030c), tops[bar], level) + Rgb{1, 1, 1} * (inBar == 7 || inBar == 8 ? 0.25f : 0.0f);
}

// The steel of a face: flat, by how squarely it meets the light.
Rgb FaceShade(Vec3 normal) {
    const float lit = Lambert(normal, kToLight);
    return Gradient({Hex(0x0c1438), Hex(0x28489c), Hex(0x6c98e0), Hex(0xc8e0ff)}, 0.1f + 0.8f * lit);
}

// Where a ray enters the cube: the slab test on each of its axes.
struct CubeHit {
    bool hit = false;
    float enter = -1e9f;
    int axis = 0;
    float sign = 1;
};

CubeHit HitCube(Vec3 origin, Vec3 dir, const Vec3 (&axes)[3]) {
    CubeHit out;
    float leave = 1e9f;
    for (int k = 0; k < 3; ++k) {
        const float o = Dot(origin, axes[k]), d = Dot(dir, axes[k]);
        if (std::fabs(d) < 1e-6f) {
            if (std::fabs(o) > 1) return out;
            continue;
        }
        float t0 = (-1 - o) / d, t1 = (1 - o) / d;
        float s0 = -1;
        if (t0 > t1) std::swap(t0, t1), s0 = 1;
        if (t0 > out.enter) out.enter = t0, out.axis = k, out.sign = s0;
        if (t1 < leave) leave = t1;
    }
    out.hit = out.enter <= leave;
    return out;
}

Rgb WindowColour(float px, float py) {
    const Frame f = CubeFrame();
    const float scale = 31.0f;
    const Vec3 origin{(px - kWindow.Width() * 0.5f) / scale, (py - kWindow.Height() * 0.5f) * 1.2f / scale, 5.0f};
    const Vec3 dir{0, 0, -1};
    const Vec3 axes[3] = {f.x, f.y, f.z};
    const CubeHit cube = HitCube(origin, dir, axes);
    if (!cube.hit) {
        // The cube's shadow on the bars behind it, cast down and to the right.
        const Vec3 behind{origin.x - 0.32f, origin.y - 0.5f, origin.z};
        return HitCube(behind, dir, axes).hit ? Copper(py) * 0.35f : Copper(py);
    }
    const float enter = cube.enter;
    const int enterAxis = cube.axis;
    const float enterSign = cube.sign;
    const auto local = [&](float t) {
        const Vec3 p = origin + dir * t;
        return Vec3{Dot(p, f.x), Dot(p, f.y), Dot(p, f.z)};
    };
    const Vec3 p = local(enter);
    const Vec3 normal = axes[enterAxis] * enterSign;
    const float u = enterAxis == 0 ? p.y : p.x, v = enterAxis == 2 ? p.y : p.z;
    const float edge = std::max(std::fabs(u), std::fabs(v));
    // The rim: a bright bevel along every edge of a face, a dark seam at its very end.
    if (edge > 0.97f) return Hex(0x04081c);
    // The face is a mirror of polished steel: the ray bounces off it and
    // meets the plane of copper bars in front of the cube or behind it, so
    // each face shows the bars as straight bands at its own tilt and scale.
    const Vec3 world = origin + dir * enter;
    const Vec3 bounce = Reflect(dir, normal);
    const float plane = bounce.z > 0 ? 3.0f : -3.0f;
    const float reach = std::fabs(bounce.z) > 0.05f ? (plane - world.z) / bounce.z : 40.0f;
    const float row = (world.y + bounce.y * reach) * scale / 1.2f + kWindow.Height() * 0.5f;
    const Rgb steel = FaceShade(normal) * (0.85f + 0.1f * u);
    const Rgb colour = Mix(Copper(std::fmod(row + 400.0f, 100.0f)), steel, 0.3f);
    if (edge > 0.88f) return Mix(colour, Hex(0xffffff), 0.5f);
    return colour;
}

}  // namespace

// The window's last copper bar runs on behind the frame across the whole
// page, as a raster bar runs across the whole screen.
void PaintSpilledBar(Canvas& canvas) {
    constexpr int kFirstRow = kWindow.top + 80;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < kScreenWidth; ++x) At(canvas, x, kFirstRow + row) = Copper(80.0f + static_cast<float>(row));
}

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintSpilledBar(canvas);
    PaintFourSamples(canvas, kWindow.left, kWindow.top, kWindow.Width(), kWindow.Height(), WindowColour);
    PaintWindowFrame(canvas, kWindow);
    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "CODE", Hex(0x2878e0));
    return canvas;
}

}  // namespace art
