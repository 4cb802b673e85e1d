// cool2.pcx: the checkered ball bouncing over a glowing grid floor, with
// two dark bars across the floor for the lines typed over it (rows 145-152
// and 180-187). Palette 2; entries 81-88 and 161-168 are the typed lines'
// vertical ramps and are left out of the picture.
#include <cmath>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
const Camera kCamera{{0.0f, 3.3f, -7.5f}, {0.0f, 1.2f, 0.0f}, 0.42f};
const Vec3 kBall{0.1f, 2.35f, 0.4f};
constexpr float kRadius = 1.25f;
const Vec3 kLight = Normalize({-0.5f, 0.85f, 0.2f});
constexpr float kWall = 7.0f;

// The ball's squares, 16 around and 8 from pole to pole, tilted as it spins.
Rgb BallColour(Vec3 p) {
    const Vec3 q = Normalize(p - kBall);
    const float tilt = 0.38f, turn = 0.25f;
    const float x1 = q.x * std::cos(tilt) - q.y * std::sin(tilt);
    const float y1 = q.x * std::sin(tilt) + q.y * std::cos(tilt);
    const float x2 = x1 * std::cos(turn) + q.z * std::sin(turn);
    const float z2 = -x1 * std::sin(turn) + q.z * std::cos(turn);
    const int around = static_cast<int>(std::floor((std::atan2(z2, x2) + kPi) / (2 * kPi) * 16));
    const int down = static_cast<int>(std::floor(std::acos(std::fmax(-1.0f, std::fmin(1.0f, y1))) / kPi * 8));
    return ((around + down) & 1) ? Hex(0xf4f4f4) : Hex(0xe01018);
}

Rgb Backdrop(const Ray& ray);

Rgb ShadeBall(const Ray& ray, float t) {
    const Vec3 p = ray.origin + ray.direction * t;
    const Vec3 n = Normalize(p - kBall);
    const Vec3 toEye = ray.direction * -1.0f;
    Rgb colour = BallColour(p) * (0.22f + 0.85f * Lambert(n, kLight));
    colour = colour + Rgb{1, 1, 1} * (0.8f * Specular(n, kLight, toEye, 50));
    // A glint of the grid on the lower half, as a shiny ball would show.
    const Ray bounce{p, Normalize(Reflect(ray.direction, n))};
    colour = colour + Backdrop(bounce) * 0.1f;
    return colour;
}

float GridLine(float v, float spacing, float width) {
    const float f = std::fabs(v / spacing - std::round(v / spacing)) * spacing;
    return Clamp01(1.0f - f / width);
}

// The back wall: a violet dusk with a glowing grid; the floor: dark squares
// with the same grid, fading into the distance.
Rgb Backdrop(const Ray& ray) {
    const float wallT = (kWall - ray.origin.z) / ray.direction.z;
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && (ray.direction.z <= 0 || floorT < wallT)) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        const float squares = Checker(p.x, p.z, 1.0f, 0.0f);
        Rgb colour = Mix(Hex(0x0c0820), Hex(0x1c1040), squares);
        const float glow = std::fmax(GridLine(p.x, 1.0f, 0.05f), GridLine(p.z, 1.0f, 0.05f));
        colour = Mix(colour, Hex(0xc040ff), glow * 0.8f);
        // The ball's shadow, soft at its rim.
        const Vec3 toBall = kBall - p;
        const float along = Dot(toBall, kLight);
        const Vec3 off = toBall - kLight * along;
        const float shade = SmoothStep(kRadius * 0.8f, kRadius * 1.0f, std::sqrt(Dot(off, off)));
        colour = colour * (along > 0 ? 0.2f + 0.8f * shade : 1.0f);
        const float distance = p.z - ray.origin.z;
        return Mix(colour, Hex(0x301050), SmoothStep(4.0f, 14.0f, distance) * 0.7f);
    }
    if (ray.direction.z > 0 && wallT > 0) {
        const Vec3 p = ray.origin + ray.direction * wallT;
        const float height = Clamp01(p.y / 6.0f);
        Rgb colour = Gradient({Hex(0x501868), Hex(0x281050), Hex(0x100828), Hex(0x04040c)}, height);
        const float glow = std::fmax(GridLine(p.x, 1.0f, 0.04f), GridLine(p.y, 1.0f, 0.04f));
        colour = Mix(colour, Hex(0xa030e0), glow * (0.85f - 0.6f * height));
        return colour;
    }
    return Hex(0x04040c);
}

Rgb Trace(const Ray& ray) {
    const float t = HitSphere(ray, kBall, kRadius);
    if (t > 0) return ShadeBall(ray, t);
    return Backdrop(ray);
}

// A dark glass bar across the floor, edged with copper lines.
void PaintTextBar(Canvas& canvas, int first, int last) {
    for (int y = first - 3; y <= last + 3; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            Rgb& p = At(canvas, x, y);
            if (y < first - 1 || y > last + 1) p = Mix(p, Hex(0xffa040), 0.75f);
            else p = Mix(p * 0.12f, Hex(0x04040c), 0.6f);
        }
}

}  // namespace

Picture MakeBoingPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    RenderView(canvas, 0, 0, kScreenWidth, kScreenHeight, kCamera, Trace);
    PaintTextBar(canvas, 143, 154);
    PaintTextBar(canvas, 178, 189);

    Picture out;
    // The typed lines' ramps, top row first: gold for the first, ice for the second.
    FillRamp(out.palette, 161, 168, {Hex(0xffffb0), Hex(0xffd050), Hex(0xff9028), Hex(0xd04818)});
    FillRamp(out.palette, 81, 88, {Hex(0xe8ffff), Hex(0x80e0ff), Hex(0x40a0ff), Hex(0x2850d8)});
    const std::vector<int> candidates = ChoosePalette(
        out.palette, {&canvas}, {81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168});
    out.pixels = Quantize(canvas, out.palette, candidates, 0.5f);
    return out;
}

}  // namespace art
