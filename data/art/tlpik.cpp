// TL_Pik.PCX: the greetings background. A ringed gas giant, lit from the
// front right so its night side is a curved crescent, its belts parallel to
// its rings, the rings' shadow across it and its own across the far rings;
// two small moons and a faint band of stars on the left. Columns 214 to 319
// are the panel the two pages of greetings are typed on (columns 221-316,
// rows 1-196): one flat colour, which is also palette 5's entry 108, so
// that a page faded out to 108 is gone and the next one rises out of it.
// Entries 95 (the text's own colour) to 108 (the panel) are the text's ramp.
#include <cmath>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 212;
// The panel's colour has an entry of its own, kept out of the quantizer.
constexpr int kPanelEntry = 109;
const Rgb kPanel = Hex(0x0c1030);
// The text's ramp, from its steady colour (entry 95) down to the panel
// (entry 108): a warm white that keeps its hue over the first steps, then
// sinks through a dusky mauve into the panel's blue.
const uint32_t kTextRamp[13] = {0xfff4d8, 0xfaeed0, 0xf2e4c4, 0xe6d6b6, 0xd4c2a6, 0xbcaa96, 0xa09084,
                                0x847878, 0x68606c, 0x4e4860, 0x383452, 0x242444, 0x181a3a};

// The planet, in screen pixels; shown rows are 1.2 times as tall as columns are wide.
constexpr float kPlanetX = 102.0f, kPlanetY = 96.0f, kPlanetRadius = 44.0f;
const Vec3 kToSun = Normalize({0.62f, 0.05f, 0.78f});  // screen axes: y down, z toward the viewer
// The rings lie in a plane tilted toward the viewer; normal in screen axes.
const Vec3 kRingNormal = Normalize({-0.28f, -1.0f, 0.42f});
constexpr float kRingInner = 1.3f, kRingOuter = 2.1f;

// Saturn's belts and zones from the south pole (-1) to the north (1):
// a pale equatorial zone, a dark rusty belt north of it, ochre and tan
// further out, dusky olive poles. Between stops the colour runs smoothly.
struct BandStop {
    float latitude;
    uint32_t colour;
};
const BandStop kBands[] = {
    {-1.0f, 0x64382a}, {-0.8f, 0x8a5030}, {-0.64f, 0xb87a3c}, {-0.52f, 0xeab870}, {-0.42f, 0xa85c28},
    {-0.34f, 0xd08844}, {-0.22f, 0xf4c878}, {-0.06f, 0xfff0c0}, {0.08f, 0xffdc98}, {0.15f, 0xc8742c},
    {0.2f, 0x883c14}, {0.27f, 0x9c4c1c}, {0.33f, 0xe09c50}, {0.42f, 0xf8d088}, {0.5f, 0xd88c40},
    {0.56f, 0xa05424}, {0.64f, 0xd0904c}, {0.74f, 0xe8b870}, {0.84f, 0xa46838}, {1.0f, 0x683c2a},
};

Rgb CloudColour(Vec3 n) {
    // Gentle waves along the belts, so their edges read as cloud, not ruler lines.
    const Vec3 east = Normalize(Cross(kRingNormal, {0, 0, 1}));
    const float longitude = std::atan2(Dot(n, east), n.z);
    float latitude = -Dot(n, kRingNormal);
    latitude += 0.012f * std::sin(longitude * 7.0f + latitude * 9.0f) + 0.006f * std::sin(longitude * 17.0f - 2.0f);
    for (size_t i = 1; i < std::size(kBands); ++i) {
        if (latitude <= kBands[i].latitude) {
            const float t = (latitude - kBands[i - 1].latitude) / (kBands[i].latitude - kBands[i - 1].latitude);
            return Mix(Hex(kBands[i - 1].colour), Hex(kBands[i].colour), SmoothStep(0.25f, 0.75f, t));
        }
    }
    return Hex(kBands[std::size(kBands) - 1].colour);
}

// Brightness of the rings at distance r (in planet radii) from the centre.
float RingDensity(float r) {
    if (r < kRingInner || r > kRingOuter) return 0.0f;
    const float t = (r - kRingInner) / (kRingOuter - kRingInner);
    // Ringlets in four tones with a black division between them, as a
    // painter bands them.
    if (std::fabs(t - 0.62f) < 0.035f) return 0.0f;
    if (std::fabs(t - 0.875f) < 0.012f) return 0.12f;  // a hairline gap in the outer ring
    if (t < 0.12f) return 0.35f;
    if (t < 0.3f) return 0.7f;
    if (t < 0.585f) return t > 0.4f && t < 0.46f ? 0.88f : 1.0f;
    if (t < 0.8f) return 0.8f;
    return t < 0.93f ? 0.55f : 0.3f;
}

// Where the view ray through a screen point meets the ring plane, in planet
// radii from the centre.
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

// Black space, a faint milky band across it from the lower left to the upper right.
float MilkyBand(float x, float y) {
    const float across = (0.55f * x + y - 178.0f) / 1.14f;  // distance from the band's spine
    return std::exp(-across * across / (2.0f * 22.0f * 22.0f));
}

const Rgb kSpace = Hex(0x020310), kGlow = Hex(0x10142e);

Rgb SkyColour(float x, float y) { return Mix(kSpace, kGlow, MilkyBand(x, y)); }

// The moons, lit from the same side: a small icy one in the upper left and
// a smaller ruddy one low on the right, across the planet from it, each with
// one dark sea on its face.
struct Moon {
    float x, y, radius;
    Rgb ice;
    float seaX, seaY;  // the sea's centre on the face, in moon radii
};
const Moon kMoons[] = {{42.0f, 38.0f, 10.0f, Hex(0xd8e4ff), -0.05f, -0.3f}, {176.0f, 164.0f, 5.5f, Hex(0xf0b070), 0.1f, 0.25f}};

Rgb MoonColour(const Moon& moon, float x, float y, Rgb behind) {
    const float mx = (x - moon.x) / moon.radius, my = (y - moon.y) * 1.2f / moon.radius;
    const float rr = mx * mx + my * my;
    if (rr >= 1.0f) return behind;
    const Vec3 n{mx, my, std::sqrt(1.0f - rr)};
    const float light = std::max(0.0f, Dot(n, kToSun));
    const float sx = (mx - moon.seaX) / 0.34f, sy = (my - moon.seaY) / 0.24f;
    const float sea = 1.0f - 0.14f * SmoothStep(1.0f, 0.4f, sx * sx + sy * sy);
    return moon.ice * ((0.04f + 0.96f * std::pow(light, 0.8f)) * sea);
}

bool NearMoon(float x, float y) {
    for (const Moon& moon : kMoons) {
        const float mx = (x - moon.x) / moon.radius, my = (y - moon.y) * 1.2f / moon.radius;
        if (mx * mx + my * my < 2.4f) return true;
    }
    return false;
}

// The sunlight on the clouds at a point of the globe, 0 to 1, the rings'
// shadow taken out of it: each ringlet thins the light by its own density,
// so the shadow is banded, with light through the division.
float CloudLight(Vec3 n) {
    float light = std::max(0.0f, Dot(n, kToSun));
    const float toPlane = -Dot(n, kRingNormal) / Dot(kToSun, kRingNormal);
    if (toPlane > 0) {
        const Vec3 onPlane = n + kToSun * toPlane;
        // Softened across the ringlets, so the band is clean at this size.
        const float r = std::sqrt(Dot(onPlane, onPlane));
        float density = 0;
        for (int i = -4; i <= 4; ++i) density += RingDensity(r + 0.012f * static_cast<float>(i)) / 9.0f;
        light *= 1.0f - 0.96f * density;
    }
    return light;
}

// Cloud under light: towards the terminator the colour warms through rust
// and brown into black, as a painter shades a warm ball.
Rgb ShadeCloud(Rgb cloud, float light, float facing) {
    const float lit = std::pow(light, 0.75f) * (0.5f + 0.5f * std::sqrt(facing));
    const Rgb warm = Mix(Rgb{1.0f, 0.5f, 0.26f}, Rgb{1.0f, 1.0f, 1.0f}, SmoothStep(0.05f, 0.6f, lit));
    return cloud * warm * lit;
}

Rgb SpaceColour(float x, float y) {
    const float dx = (x - kPlanetX) / kPlanetRadius, dy = (y - kPlanetY) * 1.2f / kPlanetRadius;
    Rgb colour = SkyColour(x, y);
    for (const Moon& moon : kMoons) colour = MoonColour(moon, x, y, colour);
    const float rr = dx * dx + dy * dy;
    const RingHit ring = HitRings(dx, dy);
    const float density = RingDensity(ring.r);
    // The rings in grey-ivory, so they part clearly from the warm clouds:
    // the inner ones dusky, the broad bright ring a little warm, the outer cool.
    const float across = (ring.r - kRingInner) / (kRingOuter - kRingInner);
    const Rgb tint = across < 0.3f ? Rgb{1.0f, 0.9f, 0.82f} : across < 0.6f ? Rgb{1.03f, 1.0f, 0.9f} : Rgb{0.93f, 0.96f, 1.02f};
    const Rgb ringLit = Gradient({Hex(0x504c58), Hex(0xa8a0a0), Hex(0xe8e4dc)}, density) * tint;
    // Where the planet hides the sun the rings fall into a deep cool dusk,
    // their ringlets just showing, so the shadow reads as shadow, not a gap.
    // The thin inner ringlets let the clouds behind them show through.
    const auto paintRing = [&](bool overGlobe) {
        if (density <= 0) return;
        const Rgb lit = InPlanetShadow(ring.p) ? ringLit * Rgb{0.24f, 0.25f, 0.36f} : ringLit;
        colour = overGlobe ? Mix(colour, lit, std::min(1.0f, density * 1.8f)) : lit;
    };
    if (rr < 1.0f) {
        const Vec3 n{dx, dy, std::sqrt(1.0f - rr)};
        colour = ShadeCloud(CloudColour(n), CloudLight(n), n.z);
        // The night side's limb: a thin cool line of the rings' light, so the globe parts from space.
        if (Dot(n, kToSun) < 0.05f && rr > 0.84f) colour = colour + Hex(0x1c2848) * ((rr - 0.84f) / 0.16f);
        if (ring.p.z > n.z) paintRing(true);
    } else {
        paintRing(false);
    }
    return colour;
}

bool Hidden(int x, int y) {
    const float dx = (static_cast<float>(x) - kPlanetX) / kPlanetRadius;
    const float dy = (static_cast<float>(y) - kPlanetY) * 1.2f / kPlanetRadius;
    return dx * dx + dy * dy < 1.08f || RingDensity(HitRings(dx, dy).r) > 0.0f ||
           RingDensity(HitRings(dx * 0.97f, dy * 0.97f).r) > 0.0f || NearMoon(static_cast<float>(x), static_cast<float>(y));
}

// Stars as a painter sets them: a few loose clusters, a thicker dust of
// faint ones along the milky band, and over them a handful of bright ones
// in three sizes.
void PaintStars(Canvas& canvas) {
    Random random{0x57a125u};
    const auto put = [&](int x, int y, Rgb colour) {
        if (x < 0 || y < 0 || x >= kPanelLeft - 2 || y >= kScreenHeight || Hidden(x, y)) return false;
        At(canvas, x, y) = colour;
        return true;
    };
    // Dust along the band: faint dots, more of them near its spine.
    for (int i = 0; i < 900; ++i) {
        const int x = random.Below(kPanelLeft - 2), y = random.Below(kScreenHeight);
        if (random.Unit() > MilkyBand(static_cast<float>(x), static_cast<float>(y)) * 0.22f) continue;
        put(x, y, random.Below(3) == 0 ? Hex(0x343c68) : Hex(0x1e2448));
    }
    // Loose clusters: a bright star or two and dimmer ones round them.
    const struct {
        int x, y, count, spread;
    } kClusters[] = {{18, 150, 9, 12}, {150, 30, 8, 10}, {196, 108, 6, 8}, {70, 186, 7, 11}, {12, 70, 5, 9}};
    for (const auto& cluster : kClusters)
        for (int i = 0; i < cluster.count; ++i) {
            const float r = cluster.spread * (random.Unit() + random.Unit()) * 0.5f, a = random.Unit() * 6.2832f;
            const int x = cluster.x + static_cast<int>(std::lround(r * std::cos(a)));
            const int y = cluster.y + static_cast<int>(std::lround(r * std::sin(a) / 1.2f));
            put(x, y, i == 0 ? Hex(0xf0f4ff) : i < 3 ? Hex(0x8c98c8) : Hex(0x4c5888));
        }
    // Scattered ones in four brightnesses, a few of the brightest with a cross.
    for (int i = 0; i < 34; ++i) {
        const int x = random.Below(kPanelLeft - 2), y = random.Below(kScreenHeight);
        const int kind = random.Below(12);
        const Rgb colour = kind < 5 ? Hex(0x3c4674) : kind < 8 ? Hex(0x6874a8) : kind < 10 ? Hex(0xb8c4ec) : Hex(0xfcfcff);
        if (!put(x, y, colour) || kind < 11) continue;
        for (int d : {-1, 1}) {
            put(x + d, y, Hex(0x5c6aa4));
            put(x, y + d, Hex(0x5c6aa4));
        }
    }
}

// The panel's left edge: a dark groove, then a blue bevel lit from the right.
Rgb PanelEdge(int x) {
    return x == kPanelLeft - 1 ? Hex(0x141a38) : x == kPanelLeft ? Hex(0x3450a8) : Hex(0x1c2a60);
}

// The open sky gets a ramp of its own, each step broken into the next by a
// sprinkle of single pixels, so the milky band has no contour lines.
constexpr int kSkyFirst = 110, kSkySteps = 8;

void PaintSky(const Canvas& canvas, Picture& out) {
    for (int k = 0; k < kSkySteps; ++k)
        SetEntry(out.palette, kSkyFirst + k, Mix(kSpace, kGlow, static_cast<float>(k) / (kSkySteps - 1)));
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kPanelLeft - 1; ++x) {
            const float cx = static_cast<float>(x) + 0.25f, cy = static_cast<float>(y) + 0.25f;
            const Rgb sky = SkyColour(cx, cy), here = At(canvas, x, y);
            // Only where nothing stands in front of the sky: no planet, ring, moon or star.
            if (std::fabs(here.r - sky.r) + std::fabs(here.g - sky.g) + std::fabs(here.b - sky.b) > 0.01f) continue;
            const float level = MilkyBand(cx, cy) * (kSkySteps - 1);
            int step = static_cast<int>(level);
            const float part = level - static_cast<float>(step);
            // Below a half, one pixel in four (or eight) on the even rows
            // and columns takes the next step; above it, one on the odd
            // ones keeps the step before. The two grids line up by column,
            // so the sprinkle never turns into a checkerboard.
            const bool even = (x & 1) == 0 && (y & 1) == 0, odd = (x & 1) == 1 && (y & 1) == 1;
            const bool sparse = ((x + y) & 2) == 0;
            step += part < 0.1f    ? 0
                    : part < 0.25f ? even && sparse
                    : part < 0.5f  ? even
                    : part < 0.75f ? !odd
                    : part < 0.9f  ? !(odd && sparse)
                                   : 1;
            out.pixels[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(kSkyFirst + std::min(step, kSkySteps - 1));
        }
}

}  // namespace

Picture MakeGreetingsPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kPanel);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, SpaceColour);
    PaintStars(canvas);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft - 1; x <= kPanelLeft + 1; ++x) At(canvas, x, y) = PanelEdge(x);

    Picture out;
    std::vector<int> reserved{kPanelEntry};
    for (int k = 0; k < kSkySteps; ++k) reserved.push_back(kSkyFirst + k);
    for (int i = 95; i <= 108; ++i) reserved.push_back(i);
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, reserved);
    for (int i = 95; i < 108; ++i) SetEntry(out.palette, i, Hex(kTextRamp[i - 95]));
    SetEntry(out.palette, 108, kPanel);
    SetEntry(out.palette, kPanelEntry, kPanel);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    PaintSky(canvas, out);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft + 2; x < kScreenWidth; ++x) out.pixels[static_cast<size_t>(y * kScreenWidth + x)] = kPanelEntry;
    return out;
}

}  // namespace art
