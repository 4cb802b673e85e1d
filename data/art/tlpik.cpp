// TL_Pik.PCX: the greetings background. A ringed gas giant, its belts
// parallel to its rings, a white storm in one, the rings' shadow across it
// and its own across the rings, and two small moons hang in black space on
// the left, lit from the right; columns 212 to 319 are
// a calm dark panel for the two pages of greetings (typed at columns
// 221-316, rows 1-196). Palette 5; entries 95 (bright) to 108 (near the
// panel) are the text's ramp.
#include <cmath>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 212;
const Rgb kPanelTop = Hex(0x080c24);
const Rgb kPanelBottom = Hex(0x04040e);

// The planet, in screen pixels; shown rows are 1.2 times as tall as columns are wide.
constexpr float kPlanetX = 102.0f, kPlanetY = 96.0f, kPlanetRadius = 44.0f;
const Vec3 kToSun = Normalize({0.8f, -0.55f, 0.3f});  // screen axes: y down, z toward the viewer
// The rings lie in a plane tilted toward the viewer; normal in screen axes.
const Vec3 kRingNormal = Normalize({-0.28f, -1.0f, 0.42f});
constexpr float kRingInner = 1.3f, kRingOuter = 2.1f;

// Bands of cloud from pole to pole, parallel to the rings' plane: flat
// belts and zones in five tones, their edges a little wavy.
float BandTone(Vec3 n) {
    // Wavy edges with a little turbulence, so the belts read as cloud, not plastic.
    const float latitude = -Dot(n, kRingNormal) + 0.015f * std::sin(n.x * 14.0f + n.y * 5.0f) +
                           0.035f * (FractalNoise(n.x * 9.0f + 3.0f, n.y * 9.0f + n.z * 4.0f, 3, 0x5a7u) - 0.5f);
    const float bands = 0.5f + 0.5f * std::sin(latitude * 17.0f) * std::cos(latitude * 5.0f);
    return std::floor(Clamp01(bands) * 4.99f) / 4.0f;
}

Rgb CloudColour(Vec3 n, float tone) {
    Rgb colour = Gradient({Hex(0x5a2410), Hex(0xb05a28), Hex(0xe8a050), Hex(0xf8dca0), Hex(0xfff4dc)}, tone);
    // A white storm riding a northern belt, drawn out along it, in a darker collar.
    const Vec3 storm = Normalize({0.38f, -0.12f, 0.9f});
    const Vec3 d = n - storm;
    const float across = Dot(d, kRingNormal), along = std::sqrt(std::max(0.0f, Dot(d, d) - across * across));
    const float oval = (along / 0.11f) * (along / 0.11f) + (across / 0.045f) * (across / 0.045f);
    if (oval < 1.0f) colour = Hex(0xfcecc8);
    else if (oval < 1.7f) colour = Hex(0x9a4418);
    return colour;
}

// Brightness of the rings at distance r (in planet radii) from the centre.
float RingDensity(float r) {
    if (r < kRingInner || r > kRingOuter) return 0.0f;
    const float t = (r - kRingInner) / (kRingOuter - kRingInner);
    // Hard-edged ringlets in four tones with a black division between
    // them, as a painter bands them.
    if (std::fabs(t - 0.62f) < 0.035f) return 0.0f;
    if (std::fabs(t - 0.875f) < 0.012f) return 0.12f;  // a hairline gap in the outer ring
    if (t < 0.12f) return 0.35f;
    if (t < 0.3f) return 0.7f;
    if (t < 0.585f) return t > 0.4f && t < 0.46f ? 0.88f : 1.0f;
    if (t < 0.8f) return 0.8f;
    return t < 0.93f ? 0.55f : 0.3f;
}

// Where the view ray through a screen point meets the ring plane, in planet
// radii from the centre, and whether that point lies in front of the planet.
struct RingHit {
    float r = 0;
    Vec3 p;
};

RingHit HitRings(float dx, float dy) {
    // An orthographic view along -z: solve n . (dx, dy, z) = 0 for z.
    const float z = -(kRingNormal.x * dx + kRingNormal.y * dy) / kRingNormal.z;
    const Vec3 p{dx, dy, z};
    return RingHit{std::sqrt(Dot(p, p)), p};
}

// Whether the planet stands between the sun and a point near it.
bool InPlanetShadow(Vec3 p) {
    return HitSphere(Ray{p, kToSun}, {0, 0, 0}, 1.0f) > 0;
}

// Black space; the stars come later, one pixel each.
Rgb StarColour(float, float) { return Hex(0x020310); }

// The moons, lit from the same side: a small icy one in the upper left and
// a smaller hazy orange one low on the right, across the planet from it.
struct Moon {
    float x, y, radius;
    Rgb ice;
    uint32_t seed;
};
const Moon kMoons[] = {{42.0f, 38.0f, 10.0f, Hex(0xd8e4ff), 0x3c1u}, {176.0f, 164.0f, 5.5f, Hex(0xf0b070), 0x3c2u}};

Rgb MoonColour(const Moon& moon, float x, float y, Rgb behind) {
    const float mx = (x - moon.x) / moon.radius, my = (y - moon.y) * 1.2f / moon.radius;
    const float rr = mx * mx + my * my;
    if (rr >= 1.0f) return behind;
    const Vec3 n{mx, my, std::sqrt(1.0f - rr)};
    const float light = std::max(0.0f, Dot(n, kToSun));
    // A soft terminator, a faint dark sea on its face.
    const float sea = FractalNoise(mx * 3.0f + 7.0f, my * 3.0f, 2, moon.seed) > 0.58f ? 0.8f : 1.0f;
    return moon.ice * ((0.06f + 0.94f * std::pow(light, 0.75f)) * sea);
}

bool NearMoon(float x, float y) {
    for (const Moon& moon : kMoons) {
        const float mx = (x - moon.x) / moon.radius, my = (y - moon.y) * 1.2f / moon.radius;
        if (mx * mx + my * my < 1.4f) return true;
    }
    return false;
}

// The sunlight on the clouds at a point of the globe, in hard steps: a clean
// terminator, no mush.
float LightStep(float dx, float dy) {
    const float rr = dx * dx + dy * dy;
    if (rr >= 1.0f) return 0.0f;
    const Vec3 n{dx, dy, std::sqrt(1.0f - rr)};
    float light = std::max(0.0f, Dot(n, kToSun));
    // The rings' shadow across the clouds: the ringlets thin the sunlight
    // each by its own density, a banded shadow with light through the division.
    const float toPlane = -Dot(n, kRingNormal) / Dot(kToSun, kRingNormal);
    if (toPlane > 0) light *= 1.0f - 0.7f * RingDensity(std::sqrt(Dot(n + kToSun * toPlane, n + kToSun * toPlane)));
    const float lit = std::pow(light, 0.8f);
    return lit > 0.55f ? 1.0f : lit > 0.3f ? 0.78f : lit > 0.12f ? 0.5f : lit > 0.03f ? 0.24f : 0.06f;
}

Rgb SpaceColour(float x, float y) {
    const float dx = (x - kPlanetX) / kPlanetRadius, dy = (y - kPlanetY) * 1.2f / kPlanetRadius;
    Rgb colour = StarColour(x, y);
    for (const Moon& moon : kMoons) colour = MoonColour(moon, x, y, colour);
    const float rr = dx * dx + dy * dy;
    const RingHit ring = HitRings(dx, dy);
    const float density = RingDensity(ring.r);
    // The rings in grey-ivory, so they part clearly from the warm clouds:
    // the inner ones dusky, the broad bright ring a little warm, the outer cool.
    const float across = (ring.r - kRingInner) / (kRingOuter - kRingInner);
    const Rgb tint = across < 0.3f ? Rgb{1.0f, 0.9f, 0.82f} : across < 0.6f ? Rgb{1.03f, 1.0f, 0.9f} : Rgb{0.93f, 0.96f, 1.02f};
    const Rgb ringLit = Gradient({Hex(0x504c58), Hex(0xa8a0a0), Hex(0xe8e4dc)}, density) * tint;
    // Where the planet hides the sun the rings fall into a cool dusk, their
    // ringlets still showing, so the shadow reads as shadow and not as a gap.
    const bool shaded = InPlanetShadow(ring.p);
    const auto paintRing = [&] {
        if (density > 0) colour = shaded ? ringLit * Rgb{0.2f, 0.23f, 0.32f} : ringLit;
    };
    if (rr < 1.0f) {
        const Vec3 n{dx, dy, std::sqrt(1.0f - rr)};
        // Each step of the light gets one row of dither, as a painter breaks
        // a hard edge: every other pixel on its dark side takes the light
        // from across it.
        const bool odd = (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2 != 0;
        float stepped = LightStep(dx, dy);
        if (odd) stepped = std::max(stepped, LightStep(dx + 1.0f / kPlanetRadius, dy));
        colour = CloudColour(n, BandTone(n)) * stepped;
        // The night side's limb: a thin cool line of the rings' light, so the globe parts from space.
        if (stepped < 0.1f && rr > 0.86f) colour = colour + Hex(0x1c2444) * ((rr - 0.86f) / 0.14f);
        if (ring.p.z > n.z) paintRing();
    } else {
        paintRing();
    }
    return colour;
}

void PaintStars(Canvas& canvas) {
    Random random{0x57a125u};
    for (int i = 0; i < 70; ++i) {
        const int x = random.Below(kPanelLeft - 2), y = random.Below(kScreenHeight);
        const float dx = (static_cast<float>(x) - kPlanetX) / kPlanetRadius;
        const float dy = (static_cast<float>(y) - kPlanetY) * 1.2f / kPlanetRadius;
        if (dx * dx + dy * dy < 1.05f || RingDensity(HitRings(dx, dy).r) > 0.05f ||
            NearMoon(static_cast<float>(x), static_cast<float>(y)))
            continue;
        const int kind = random.Below(10);
        // Three sizes, set like a painter's stars: faint dots, bright dots, a few crosses.
        At(canvas, x, y) = kind < 6 ? Hex(0x505c90) : Hex(0xe8f0ff);
        if (kind == 9)
            for (int d : {-1, 1}) {
                At(canvas, x + d, y) = Hex(0x7080c0);
                At(canvas, x, y + d) = Hex(0x7080c0);
            }
    }
}

Rgb PanelColour(int x, int y) {
    Rgb colour = Mix(kPanelTop, kPanelBottom, static_cast<float>(y) / (kScreenHeight - 1));
    if (x == kPanelLeft || x == kPanelLeft + 1) colour = Hex(0x4060c0);  // the panel's edge
    if (x == kPanelLeft - 1) colour = Hex(0x182040);
    return colour;
}

}  // namespace

Picture MakeGreetingsPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, SpaceColour);
    PaintStars(canvas);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft - 1; x < kScreenWidth; ++x) At(canvas, x, y) = PanelColour(x, y);

    Picture out;
    FillRamp(out.palette, 95, 108, {Hex(0xffffe8), Hex(0xffe070), Hex(0xe08038), Hex(0x603048), Hex(0x141430)});
    const std::vector<int> candidates =
        ChoosePalette(out.palette, {&canvas}, {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108}, 120);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
