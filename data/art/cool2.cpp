// cool2.pcx: the checkered ball over a polished tiled floor in a studio,
// with two plates of smoked glass for the lines typed over it (rows 145-152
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
const Vec3 kLight = Normalize({-0.55f, 0.75f, -0.45f});
constexpr float kWall = 7.0f;

// The ball turned into its own frame: tilted, then spun.
Vec3 BallFrame(Vec3 q) {
    const float tilt = 0.42f, turn = 0.75f;
    const float x1 = q.x * std::cos(tilt) - q.y * std::sin(tilt);
    const float y1 = q.x * std::sin(tilt) + q.y * std::cos(tilt);
    return {x1 * std::cos(turn) + q.z * std::sin(turn), y1, -x1 * std::sin(turn) + q.z * std::cos(turn)};
}

// The ball's checks are mapped onto the sphere: 16 around and 8 from pole
// to pole, so near the rim they squeeze into thin slivers and wrap round it.
bool RedCheck(Vec3 q) {
    const int around = static_cast<int>(std::floor((std::atan2(q.z, q.x) + kPi) / (2 * kPi) * 16));
    const int down = static_cast<int>(std::floor(std::acos(std::fmax(-1.0f, std::fmin(1.0f, q.y))) / kPi * 8));
    return ((around + down) & 1) == 0;
}

Rgb Backdrop(const Ray& ray, int depth);

// Lit as a round glossy ball: a soft lamp from high front left, a cool
// bounce from the floor on the underside, and one hard white hot spot.
Rgb ShadeBall(const Ray& ray, float t) {
    const Vec3 p = ray.origin + ray.direction * t;
    const Vec3 n = Normalize(p - kBall);
    const bool red = RedCheck(BallFrame(n));
    const float diffuse = Lambert(n, kLight);
    const float bounce = Clamp01(-n.y) * 0.22f;
    const float light = 0.16f + 0.95f * diffuse;
    Rgb colour = red ? Hex(0xff1424) : Hex(0xffffff);
    colour = colour * std::fmin(1.05f, light) + Hex(0x3050a0) * bounce;
    const Vec3 toEye = Normalize(ray.origin - p);
    const float spot = Specular(n, kLight, toEye, 24.0f);
    // The hot spot in two hard steps: a white core in a pale halo.
    return Mix(colour, Hex(0xffffff), spot > 0.6f ? 1.0f : spot > 0.3f ? 0.5f : 0.0f);
}

float GridLine(float v, float spacing, float width) {
    const float f = std::fabs(v / spacing - std::round(v / spacing)) * spacing;
    return Clamp01(1.0f - f / width);
}

// The back wall: a steel-blue studio wall with a faint drawn grid; the
// floor: polished slate tiles that mirror the ball, fading into haze.
Rgb Backdrop(const Ray& ray, int depth) {
    const Rgb haze = Hex(0x2a3a5c);
    const float wallT = (kWall - ray.origin.z) / ray.direction.z;
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && (ray.direction.z <= 0 || floorT < wallT)) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        const float distance = p.z - ray.origin.z;
        const float squares = Checker(p.x, p.z, 1.0f, 0.006f * floorT);
        Rgb colour = Mix(Hex(0x121a2c), Hex(0x42526f), squares);
        // The ball's shadow: one hard dark disc.
        const Vec3 toBall = kBall - p;
        const float along = Dot(toBall, kLight);
        const Vec3 off = toBall - kLight * along;
        const float shade = std::sqrt(Dot(off, off)) < kRadius ? 0.0f : 1.0f;
        colour = colour * (along > 0 ? 0.4f + 0.6f * shade : 1.0f);
        if (depth > 0) {
            const Ray mirror{p, Reflect(ray.direction, {0, 1, 0})};
            const float t = HitSphere(mirror, kBall, kRadius);
            if (t > 0) colour = Mix(colour, ShadeBall(mirror, t), 0.32f);
        }
        return Mix(colour, haze, SmoothStep(3.0f, 13.0f, distance) * 0.85f);
    }
    if (ray.direction.z > 0 && wallT > 0) {
        const Vec3 p = ray.origin + ray.direction * wallT;
        const float height = Clamp01(p.y / 6.0f);
        Rgb colour = Gradient({Hex(0x33466c), Hex(0x1e2c4c), Hex(0x0e1630), Hex(0x060a18)}, height);
        const float grid = std::fmax(GridLine(p.x, 1.0f, 0.035f), GridLine(p.y, 1.0f, 0.035f));
        return Mix(colour, Hex(0x6a80b0), grid * (0.3f - 0.2f * height));
    }
    return Hex(0x060a18);
}

Rgb Trace(const Ray& ray) {
    const float t = HitSphere(ray, kBall, kRadius);
    if (t > 0) return ShadeBall(ray, t);
    return Backdrop(ray, 1);
}

// A plate of smoked glass for a typed line, columns left to right and rows
// top to bottom (the rim included): the picture darkened behind it, a
// one-pixel rim, lighter along the top and left.
void PaintTextPlate(Canvas& canvas, int left, int top, int right, int bottom, Rgb rim) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (x < 0 || x >= kScreenWidth) continue;
            Rgb& p = At(canvas, x, y);
            const bool edge = y == top || y == bottom || x == left || x == right;
            if (!edge) p = Mix(p * 0.2f, Hex(0x03050c), 0.55f);
            else p = y == bottom || x == right ? rim * 0.45f : rim;
        }
}

}  // namespace

Picture MakeBoingPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    RenderView(canvas, 0, 0, kScreenWidth, kScreenHeight, kCamera, Trace);
    // A one-pixel dark rim round the ball, so its outline is round and hard.
    const auto onBall = [](int x, int y) {
        return HitSphere(CameraRay(kCamera, static_cast<float>(x), static_cast<float>(y), kScreenWidth, kScreenHeight),
                         kBall, kRadius) > 0;
    };
    for (int y = 1; y < kScreenHeight - 1; ++y)
        for (int x = 1; x < kScreenWidth - 1; ++x)
            if (onBall(x, y) && !(onBall(x - 1, y) && onBall(x + 1, y) && onBall(x, y - 1) && onBall(x, y + 1)))
                At(canvas, x, y) = Hex(0x1a0208);
    // One plate holds the four letters of the first line, so that they read
    // as one word; the second line runs across the screen.
    PaintTextPlate(canvas, 99, 141, 243, 156, Hex(0xc89838));
    PaintTextPlate(canvas, -1, 176, kScreenWidth, 191, Hex(0x6890c0));

    Picture out;
    // The typed lines' ramps, top row first: gold for the first, ice for the second.
    FillRamp(out.palette, 161, 168, {Hex(0xffffb0), Hex(0xffd050), Hex(0xff9028), Hex(0xd04818)});
    FillRamp(out.palette, 81, 88, {Hex(0xe8ffff), Hex(0x80e0ff), Hex(0x40a0ff), Hex(0x2850d8)});
    const std::vector<int> candidates = ChoosePalette(
        out.palette, {&canvas}, {81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168}, 96);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
