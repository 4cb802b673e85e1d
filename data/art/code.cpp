// CODE.PCX: the coders' page. Right of the names floats a solid cube of
// polished chrome, the vector object every coder of the day had to have,
// each face mirroring the same sky and gold ground as the page's name with
// its horizon laid along that face's own edges, a bright rim on its edges;
// under it copper bars run across the whole page, and the cube casts its
// shadow, cube-shaped, on the bars behind it.
#include <algorithm>
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr float kCubeX = 240.0f, kCubeY = 100.0f, kCubeScale = 30.0f;
// The copper bars' band: from under the names to above the last line.
constexpr int kBarsTop = 126, kBarRows = 7, kBars = 5;
const Vec3 kToLight = Normalize({-0.4f, -0.7f, 0.6f});  // screen axes: y down, z toward the viewer

// The cube's turn: its axes in screen space.
struct Frame {
    Vec3 x, y, z;
};

Frame CubeFrame() {
    const float a = 0.74f, b = -0.52f;  // about the vertical axis, then tipped toward the viewer
    const Vec3 x{std::cos(a), 0, std::sin(a)}, z{-std::sin(a), 0, std::cos(a)};
    const Vec3 y{0, 1, 0};
    const auto tip = [b](Vec3 v) { return Vec3{v.x, v.y * std::cos(b) - v.z * std::sin(b), v.y * std::sin(b) + v.z * std::cos(b)}; };
    // Caught mid-spin: rolled a little about the line of sight.
    const float c = 0.22f;
    const auto roll = [c](Vec3 v) { return Vec3{v.x * std::cos(c) - v.y * std::sin(c), v.x * std::sin(c) + v.y * std::cos(c), v.z}; };
    return {roll(tip(x)), roll(tip(y)), roll(tip(z))};
}

// The copper bars behind the cube: five bars on the night, each a ramp
// that climbs to its middle row and falls again, one colour of the page
// each, the whole band swung on a sine across the page as the raster
// routine bends it, so the bars run as ribbons.
Rgb Copper(float x, float y) {
    const Rgb tops[] = {Hex(0x2050c0), Hex(0xe0a040), Hex(0x60a0ff), Hex(0xc06020), Hex(0x3070e0)};
    const float row = y - kBarsTop + 2.5f * std::sin(x * 0.03f + 0.6f);
    const int bar = static_cast<int>(std::floor(row / kBarRows));
    const float inBar = row - static_cast<float>(bar * kBarRows);
    if (row < 0 || bar >= kBars || inBar >= kBarRows - 1) return Hex(0x070a1e);
    const float middle = (kBarRows - 1) * 0.5f;
    const float level = 1.0f - std::fabs(inBar - middle) / (middle + 0.5f);
    return Mix(Hex(0x070a1e), tops[bar], level) + Rgb{1, 1, 1} * (std::fabs(inBar - middle) < 0.5f ? 0.2f : 0.0f);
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

// The chrome's world, the same as the page's name: a deep blue sky
// whitening to a hard horizon at 0.5, a dark umber ground rising to gold.
Rgb Chrome(float t) {
    if (t < 0.5f) return Gradient({Hex(0x142a78), Hex(0x2a56b4), Hex(0x5890e0), Hex(0xa8d0f8), Hex(0xf4faff)}, Clamp01(t * 2));
    return Gradient({Hex(0x281004), Hex(0x5a2c08), Hex(0x9a5c18), Hex(0xd49c44), Hex(0xfce4a8)}, Clamp01(t * 2 - 1));
}

Rgb PageColour(float px, float py) {
    const Frame f = CubeFrame();
    const Vec3 origin{(px - kCubeX) / kCubeScale, (py - kCubeY) * 1.2f / kCubeScale, 5.0f};
    const Vec3 dir{0, 0, -1};
    const Vec3 axes[3] = {f.x, f.y, f.z};
    const CubeHit cube = HitCube(origin, dir, axes);
    const int row = static_cast<int>(std::floor(py));
    if (!cube.hit) {
        // The cube's shadow on the bars behind it, cast down and to the
        // right, its edge softened over a few samples of the lamp.
        if (row < kBarsTop - 3) return Copper(px, py);
        float shade = 0;
        for (int k = 0; k < 5; ++k) {
            const float spread = 0.06f * static_cast<float>(k - 2);
            const Vec3 behind{origin.x - 0.7f + spread, origin.y - 0.8f + spread * 0.5f, origin.z};
            shade += HitCube(behind, dir, axes).hit ? 0.2f : 0.0f;
        }
        return Copper(px, py) * (1.0f - 0.7f * shade);
    }
    const Vec3 p = origin + dir * cube.enter;
    const Vec3 local{Dot(p, f.x), Dot(p, f.y), Dot(p, f.z)};
    const Vec3 normal = axes[cube.axis] * cube.sign;
    const float u = cube.axis == 0 ? local.y : local.x, v = cube.axis == 2 ? local.y : local.z;
    const float edge = std::max(std::fabs(u), std::fabs(v));
    if (edge > 0.96f) return Hex(0x04081c);
    // Each face mirrors the world with its horizon along the face's own
    // edges: the sides from their top edge down, the top from its back edge
    // forward, every face at its own height of the horizon.
    float across = 0, offset = 0;
    if (cube.axis == 1) across = (local.x - local.z) * 0.08f, offset = 0.36f;  // the top: sky, its bands on the diagonal
    else if (cube.axis == 2) across = local.y * 0.42f, offset = 0.56f;        // the face to the left
    else across = local.y * 0.42f, offset = 0.4f;                            // the face to the right
    const float lit = Lambert(normal, kToLight);
    Rgb colour = Chrome(Clamp01(offset + across)) * (0.7f + 0.35f * lit);
    // A copper bar mirrored low in each side, bent to the face's angle.
    if (cube.axis != 1) {
        const float band = local.y * 0.5f + offset - 0.78f;
        if (std::fabs(band) < 0.04f) colour = Mix(colour, Hex(0xf0a050), 0.8f);
    }
    if (edge > 0.86f) return Mix(colour, Hex(0xffffff), cube.axis == 1 || normal.x < 0 ? 0.6f : 0.3f);
    return colour;
}

}  // namespace

// A star of light on the cube's highest corner, where the lamp catches
// the rim: the same star as on the page's name.
void PaintCornerGlint(Canvas& canvas) {
    const Frame f = CubeFrame();
    Vec3 top{0, 1e9f, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p = f.x * (corner & 1 ? 1.0f : -1.0f) + f.y * (corner & 2 ? 1.0f : -1.0f) + f.z * (corner & 4 ? 1.0f : -1.0f);
        if (p.y < top.y) top = p;
    }
    const int x = static_cast<int>(std::lround(kCubeX + top.x * kCubeScale));
    const int y = static_cast<int>(std::lround(kCubeY + top.y * kCubeScale / 1.2f)) + 1;
    BlendPixel(canvas, x, y, Hex(0xffffff), 1.0f);
    for (int d = 1; d <= 4; ++d) {
        const float fade = 1.0f - static_cast<float>(d) / 5.0f;
        BlendPixel(canvas, x + d, y, Hex(0xffffff), fade);
        BlendPixel(canvas, x - d, y, Hex(0xffffff), fade);
        BlendPixel(canvas, x, y + d, Hex(0xffffff), fade);
        BlendPixel(canvas, x, y - d, Hex(0xffffff), fade);
    }
}

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintFourSamples(canvas, 0, 0, kScreenWidth, kScreenHeight, PageColour);
    PaintCornerGlint(canvas);
    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "CODE", Hex(0x2878e0));
    return canvas;
}

}  // namespace art
