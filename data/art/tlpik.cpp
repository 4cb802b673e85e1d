// TL_Pik.PCX: the greetings background, laid straight into palette entries
// as a painter sets them: a banded gas giant lit from the upper left, its
// rings swept up to the right so that their far tip runs in behind the post
// of the console screen; the monkey's rocket chasing a banana of a moon the
// same way, a small grey moon, cut rocks along the bottom and hand-set
// stars. Each material has its own short ramp, shaded in clusters with a
// sparse stipple only where one tone gives way to the next, and a dark
// outline where it stands against something else.
// Columns 221 to 316, rows 1 to 196 are where the two pages of greetings are
// typed: one flat entry whose colour is also palette 5's entry 108, so that a
// page faded out to 108 is gone and the next one rises out of it. That
// console screen runs on past the top and right edges of the picture; its
// frame keeps to the left of and below those cells.
// Entries 95 (the text's own colour) to 108 (the panel) are the text's ramp.
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/art/recipes.h"

namespace art {

namespace {

// The panel's colour has an entry of its own, kept out of the text's ramp.
constexpr int kPanelEntry = 109;
const Rgb kPanel = Hex(0x0c1030);
// The text's ramp, from its steady colour (entry 95) down to the panel
// (entry 108): a warm white that keeps its hue over the first steps, then
// sinks through a dusky mauve into the panel's blue.
const uint32_t kTextRamp[13] = {0xfff4d8, 0xfaeed0, 0xf2e4c4, 0xe6d6b6, 0xd4c2a6, 0xbcaa96, 0xa09084,
                                0x847878, 0x68606c, 0x4e4860, 0x383452, 0x242444, 0x181a3a};

// The ramps, each dark to light, and where they sit in the palette.
constexpr int kSky = 1, kStars = 2;  // four star tones
constexpr uint32_t kSkyColour = 0x06081c;
constexpr int kZone = 10, kBelt = 20, kRing = 30, kBanana = 40, kSteel = 50, kRock = 60;
const uint32_t kStarRamp[] = {0x343c6c, 0x6c78b0, 0xb4c0ec, 0xffffff};
const uint32_t kZoneRamp[] = {0x1a0c16, 0x3c1a1e, 0x683224, 0x9a5a30, 0xc88a48, 0xeab870, 0xfce8ac};
const uint32_t kBeltRamp[] = {0x160a14, 0x30101a, 0x561c1e, 0x802c22, 0xa84828, 0xcc6c38, 0xea9a58};
const uint32_t kRingRamp[] = {0x10142a, 0x343a56, 0x5c6482, 0x8a92ac, 0xbcbecc, 0xeceae0};
const uint32_t kBananaRamp[] = {0x201406, 0x5c3e0c, 0x9c7414, 0xd0aa24, 0xf0d650, 0xfff4a8, 0x4a2c10};
const uint32_t kSteelRamp[] = {0x06080e, 0x1e2238, 0x343c5c, 0x4e5a84, 0x7280ac, 0xa4b2dc, 0xe0e8ff};
const uint32_t kRockRamp[] = {0x141420, 0x3a3a4c, 0x66667a, 0x9a98a8, 0xd2d0d8};
constexpr int kStone = 84;
const uint32_t kStoneRamp[] = {0x120e16, 0x33282e, 0x5a4846, 0x86705e, 0xb49c80, 0xe2d2b4};
constexpr int kRed = 66, kFur = 71, kFace = 72, kGlass = 73;
const uint32_t kRedRamp[] = {0x300a12, 0x701a20, 0xb03228, 0xe86a48, 0xffb08a};
const uint32_t kCrewColours[] = {0x6a3a1c, 0xe4ac7c, 0x0e1a34, 0x2c4e80};
// The screen's glow on the walls round it, and the lit lamp.
constexpr int kGlow = 76, kLamp = 80, kPlume = 90;
const uint32_t kGlowRamp[] = {0x141c44, 0x3654a8, 0x6282cc};
const uint32_t kLampColours[] = {0xc8ffc8, 0x3cd45c};
const uint32_t kPlumeRamp[] = {0x2a0c22, 0x621624, 0xa42c1e, 0xe0601e, 0xfaa032};

constexpr int kColumnLeft = 221, kColumnBottom = 196;
// The post beside the screen starts at kFrameLeft, the screen at kScreenLeft.
constexpr int kFrameLeft = 200, kScreenLeft = 213;

// Rows are shown 1.2 times as tall as columns are wide; all shapes are
// worked out in square units, x in columns and y in rows times 1.2.
constexpr float kAspect = 1.2f;

struct V3 {
    float x, y, z;
};
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 v) {
    const float l = std::sqrt(Dot(v, v));
    return {v.x / l, v.y / l, v.z / l};
}

// The planet and its rings. The rings' long axis rises to the right by
// kTilt; kOpen is how far they are opened towards the viewer (0 edge-on).
constexpr float kPlanetX = 116.0f, kPlanetY = 104.0f, kRadius = 41.0f;
constexpr float kTilt = -0.25f, kOpen = 0.3f;
constexpr float kRingInner = 1.34f, kRingOuter = 2.62f;
const V3 kPole = Unit({std::sin(kTilt) * std::sqrt(1 - kOpen * kOpen), -std::cos(kTilt) * std::sqrt(1 - kOpen * kOpen), kOpen});
const V3 kToSun = Unit({-0.84f, -0.42f, 0.34f});
const V3 kFromRings = Unit({-0.2f, 0.75f, 0.65f});
constexpr float kRingGlow = 0.14f;

// A sparse stipple where a tone gives way to the next: one pixel in four,
// then three in four, never a full checker.
int Stippled(float value, int tones, int x, int y) {
    const float t = std::fmax(0.0f, std::fmin(1.0f, value)) * static_cast<float>(tones - 1);
    int tone = static_cast<int>(t);
    const float part = t - static_cast<float>(tone);
    const bool grid = (y & 1) == 0 && ((x + (y >> 1)) & 1) == 0;
    // The top tone is a solid cluster of highlight, never sprinkled.
    if (tone + 1 < tones - 1 && (part > 0.9f ? !grid : part > 0.78f && grid)) ++tone;
    return std::min(tone, tones - 1);
}

// The division between the rings: space shows through it, but where it
// crosses the globe it is laid in the ring's darkest tone, so that the
// globe does not glint through in slivers.
constexpr int kDivision = -2;

// Which ring tone lies at distance r (in planet radii) from the centre:
// -1 for none. Ringlets in flat tones, the broad bright one with a lighter
// lane, a black division, the outer ring dimming towards its rim.
int RingTone(float r) {
    if (r < kRingInner || r > kRingOuter) return -1;
    const float t = (r - kRingInner) / (kRingOuter - kRingInner);
    if (t < 0.13f) return 1;
    if (t < 0.2f) return 2;
    if (t < 0.56f) return t > 0.3f && t < 0.42f ? 5 : 4;
    if (t < 0.62f) return kDivision;
    return t < 0.84f ? 3 : 2;
}

// Where the view ray through a point of the screen meets the ring plane.
V3 OnRingPlane(float dx, float dy) { return {dx, dy, -(kPole.x * dx + kPole.y * dy) / kPole.z}; }

bool HitsPlanet(V3 p, V3 dir) {
    const float b = Dot(p, dir), c = Dot(p, p) - 1.0f, d = b * b - c;
    return d > 0 && -b + std::sqrt(d) > 0 && c > 0;
}

// The rocks outline themselves, on their shadowed side only.
enum Kind : uint8_t { kSpace, kGlobe, kRingBack, kRingFront, kMoon, kBody, kFlame };

struct Layer {
    std::vector<uint8_t> index = std::vector<uint8_t>(kScreenWidth * kScreenHeight, kSky);
    std::vector<uint8_t> kind = std::vector<uint8_t>(kScreenWidth * kScreenHeight, kSpace);
    uint8_t& At(int x, int y) { return index[static_cast<size_t>(y * kScreenWidth + x)]; }
    uint8_t KindAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return kSpace;
        return kind[static_cast<size_t>(y * kScreenWidth + x)];
    }
    void Put(int x, int y, int entry, Kind k) {
        index[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(entry);
        kind[static_cast<size_t>(y * kScreenWidth + x)] = k;
    }
};

// The globe's zones and belts by latitude (-1 south pole to 1 north): a
// belt is a rusty band, its edges waved so they read as cloud.
bool InBelt(float latitude, float longitude) {
    const float l = latitude + 0.022f * std::sin(longitude * 6.0f + latitude * 8.0f);
    return (l > -0.58f && l < -0.44f) || (l > -0.26f && l < -0.16f) || (l > 0.1f && l < 0.27f) ||
           (l > 0.44f && l < 0.52f) || std::fabs(l) > 0.78f;
}

// What lies at a point of the screen, in planet radii from the centre:
// the ring's tone there (-1 for none, or where the globe stands in front),
// and whether it is the near arc.
struct RingPoint {
    int tone;
    bool front;
};
RingPoint RingAt(float dx, float dy) {
    const float rr = dx * dx + dy * dy;
    const V3 ring = OnRingPlane(dx, dy);
    const int ringTone = RingTone(std::sqrt(Dot(ring, ring)));
    if (ringTone == -1 || (rr < 1.0f && ring.z < std::sqrt(1.0f - rr))) return {-1, false};
    if (ringTone == kDivision) return {rr < 1.0f ? 0 : -1, ring.z > 0};
    // The far arc, seen more edge-on, lies a tone deeper than the near one.
    int tone = ringTone - (ring.z < 0 ? 1 : 0);
    if (HitsPlanet(ring, kToSun)) tone = ringTone >= 4 ? 1 : 0;
    return {std::max(tone, 0), ring.z > 0};
}

// Where a ring pixel is only partly ring, against space or another ringlet,
// its four by four samples are mixed and the nearest tone of the ring's ramp
// (or the sky) taken: the rings' shallow edges step smoothly into the dark.
int RingEdgeEntry(int x, int y, bool& front) {
    Rgb sum{};
    int rings = 0, fronts = 0, globe = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const float dx = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4 - kPlanetX) / kRadius;
            const float dy = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4 - kPlanetY) * kAspect / kRadius;
            const RingPoint p = RingAt(dx, dy);
            if (p.tone < 0) {
                globe += dx * dx + dy * dy < 1.0f;
                sum = sum + Hex(kSkyColour);
                continue;
            }
            sum = sum + Hex(kRingRamp[p.tone]);
            ++rings;
            fronts += p.front;
        }
    front = fronts * 2 >= rings;
    if (rings == 0 || globe > 0) return -1;
    const Rgb mean = sum * (1.0f / 16);
    int best = kSky;
    float bestDistance = 1e9f;
    const auto consider = [&](int entry, Rgb colour) {
        const Rgb d = colour - mean;
        const float distance = d.r * d.r + d.g * d.g + d.b * d.b;
        if (distance < bestDistance) bestDistance = distance, best = entry;
    };
    consider(kSky, Hex(kSkyColour));
    for (int t = 0; t < static_cast<int>(std::size(kRingRamp)); ++t) consider(kRing + t, Hex(kRingRamp[t]));
    return best;
}

void PaintPlanet(Layer& layer) {
    const V3 east = Unit({std::cos(kTilt), std::sin(kTilt), 0});
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kFrameLeft; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - kPlanetX) / kRadius;
            const float dy = (static_cast<float>(y) + 0.5f - kPlanetY) * kAspect / kRadius;
            const float rr = dx * dx + dy * dy;
            const bool onGlobe = rr < 1.0f;
            const float globeZ = onGlobe ? std::sqrt(1.0f - rr) : 0.0f;
            bool front = false;
            const int edge = RingEdgeEntry(x, y, front);
            if (edge >= 0) {
                if (edge != kSky) layer.Put(x, y, edge, front ? kRingFront : kRingBack);
                continue;
            }
            const RingPoint ring = RingAt(dx, dy);
            if (ring.tone >= 0) {
                layer.Put(x, y, kRing + ring.tone, ring.front ? kRingFront : kRingBack);
                continue;
            }
            if (!onGlobe) continue;
            const V3 n{dx, dy, globeZ};
            const float latitude = -Dot(n, kPole);
            const float longitude = std::atan2(Dot(n, east), n.z);
            // Beside the sun's light, the rings' glow lifts the southern half
            // from below and in front, so its bands still read under the
            // near arc, deepening towards the night side on the right.
            const float direct = std::fmax(0.0f, Dot(n, kToSun));
            const float glow = kRingGlow * std::fmax(0.0f, Dot(n, kFromRings));
            float light = direct + glow * (1.0f - direct);
            // The rings' shadow falls across the southern half as bands,
            // broken where the division lets the sun through.
            const float t = -Dot(n, kPole) / Dot(kToSun, kPole);
            const V3 q{n.x + t * kToSun.x, n.y + t * kToSun.y, n.z + t * kToSun.z};
            const int caster = RingTone(std::sqrt(Dot(q, q)));
            if (t > 0 && caster >= 0 && caster != kDivision) light *= 0.4f;
            // The night limb catches a thin cool line of the rings' light.
            const float limb = (1.0f - std::sqrt(rr)) * kRadius;
            if (Dot(n, kToSun) < -0.05f && limb > 0.9f && limb < 2.0f && n.y > -0.7f) {
                layer.Put(x, y, kRing + 2, kGlobe);
                continue;
            }
            // The terminator: the lit side sinks into the night side over a
            // short band, stippled where the tones meet.
            float value = 0.04f + 1.04f * std::pow(light, 0.8f);
            const bool belt = InBelt(latitude, longitude);
            // A pale storm oval sits in the southern belt.
            const float sx = (longitude - 0.12f) / 0.2f, sy = (latitude + 0.51f) / 0.055f;
            const float storm = sx * sx + sy * sy;
            if (storm < 1.0f) {
                layer.Put(x, y, kZone + Stippled(value + 0.12f, 7, x, y), kGlobe);
                continue;
            }
            if (storm < 1.7f) value -= 0.12f;
            layer.Put(x, y, (belt ? kBelt : kZone) + Stippled(value, 7, x, y), kGlobe);
        }
}

// A banana for a moon, high up by the name column, lying on its back: a
// thick arc tapering to brown tips, lit along its upper edge.
void PaintBanana(Layer& layer) {
    constexpr float cx = 168.0f, cy = 6.0f, radius = 22.0f;
    constexpr float from = 0.55f, to = 2.45f;  // the arc, in radians from the right, downwards
    for (int y = 0; y < 60; ++y)
        for (int x = 130; x < kFrameLeft - 2; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = (static_cast<float>(y) + 0.5f - cy) * kAspect;
            const float angle = std::atan2(dy, dx);
            if (angle < from || angle > to) continue;
            const float s = (angle - from) / (to - from);
            const float half = 0.8f + 6.6f * std::pow(std::sin(s * 3.14159f), 0.7f);
            const float across = (std::sqrt(dx * dx + dy * dy) - radius) / half;  // -1 inner edge, 1 outer
            if (std::fabs(across) > 1.0f) continue;
            int tone;
            if (s < 0.05f || s > 0.94f) {
                tone = 6;  // the stalk and the dark tip
            } else {
                // Pale along the lit upper edge, deepening to the shaded underside
                // and towards the tips, in clean bands: the skin is smooth.
                const float value = 1.05f - 0.55f * (across + 1.0f) - 1.2f * (s - 0.42f) * (s - 0.42f);
                tone = 2 + static_cast<int>(Clamp01(value) * 3.99f);
            }
            layer.Put(x, y, kBanana + tone, kMoon);
        }
}

// A pit in a rock's face, in the body's own units from its centre: inside,
// the wall towards the light lies in shadow and the far wall is lit; its
// rim stands a little proud.
struct Crater {
    float u, v, size;
};

// Tips a surface normal by the craters at (u, v).
V3 ShapedByCraters(V3 n, float u, float v, const std::vector<Crater>& craters) {
    for (const Crater& c : craters) {
        const float qx = (u - c.u) / c.size, qy = (v - c.v) / c.size, q = std::sqrt(qx * qx + qy * qy);
        if (q < 1.0f) return Unit({n.x - 1.1f * qx, n.y - 1.1f * qy, n.z});
        if (q < 1.35f) return Unit({n.x + 0.7f * qx / q, n.y + 0.7f * qy / q, n.z});
    }
    return n;
}

// A rock in space: a lump of stone cut by flat faces (none for a round
// moon), lit from the upper left in clusters of its ramp, a dark rim only on
// its shadowed side; the lit side's edge stands bare against the sky.
struct Body {
    float x, y, radius;      // where, and how big, in columns
    float stretch, turn;     // how long it is, and which way its long axis lies
    int faces;               // how many flat faces cut it, 0 for a sphere
    uint32_t seed;
    std::vector<Crater> craters;
    float dim = 1.0f;        // how much of the light reaches us: far rocks are dimmer
};

void PaintBody(Layer& layer, const Body& body, int ramp, int tones) {
    // The faces: planes touching the stretched lump, each pushed in a little.
    struct Face {
        V3 n;
        float d;
    };
    std::vector<Face> faces;
    const float ax = body.stretch, ay = 1.0f / std::sqrt(body.stretch), az = 0.9f;
    uint32_t seed = body.seed;
    const auto unit = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < body.faces; ++i) {
        const float z = unit() * 2.0f - 1.0f, a = unit() * 6.2832f, r = std::sqrt(1.0f - z * z);
        const V3 n{r * std::cos(a), r * std::sin(a), z};
        const float support = std::sqrt(ax * ax * n.x * n.x + ay * ay * n.y * n.y + az * az * n.z * n.z);
        faces.push_back({n, support * (0.62f + 0.22f * unit())});
    }
    const float c = std::cos(body.turn), s = std::sin(body.turn);
    // The surface at a point of the screen, in the body's own frame: false off it.
    const auto surface = [&](float px, float py, V3& normal, float& u, float& v) {
        const float sx = (px - body.x) / body.radius, sy = (py - body.y) * kAspect / body.radius;
        u = c * sx + s * sy;
        v = -s * sx + c * sy;
        const float eu = u / ax, ev = v / ay, rr = eu * eu + ev * ev;
        if (rr >= 1.0f) return false;
        float front = az * std::sqrt(1.0f - rr), back = -front;
        V3 facet{eu / ax, ev / ay, front / (az * az)};
        for (const Face& f : faces) {
            if (std::fabs(f.n.z) < 1e-3f) {
                if (f.n.x * u + f.n.y * v > f.d) return false;
                continue;
            }
            const float z = (f.d - f.n.x * u - f.n.y * v) / f.n.z;
            if (f.n.z > 0 && z < front) front = z, facet = f.n;
            if (f.n.z < 0 && z > back) back = z;
        }
        if (front <= back) return false;
        const V3 smooth = Unit({u / (ax * ax), v / (ay * ay), std::fmax(front, 0.0f) / (az * az)});
        const V3 flat = Unit(facet);
        // Faces read as cut stone, softened a little towards the lump's round.
        // Faces read as cut stone over the lump's round, so the light turns
        // across each face into a core shadow.
        normal = Unit({0.55f * flat.x + 0.45f * smooth.x, 0.55f * flat.y + 0.45f * smooth.y, 0.55f * flat.z + 0.45f * smooth.z});
        return true;
    };
    // Back to screen directions for the light.
    const auto toScreen = [&](V3 n) { return V3{c * n.x - s * n.y, s * n.x + c * n.y, n.z}; };
    const int reach = static_cast<int>(body.radius * std::fmax(ax, ay)) + 2;
    const int left = static_cast<int>(body.x) - reach, top = static_cast<int>(body.y) - reach;
    for (int y = std::max(top, 0); y < std::min(top + 2 * reach, kScreenHeight); ++y)
        for (int x = std::max(left, 0); x < std::min(left + 2 * reach, kFrameLeft); ++x) {
            V3 n;
            float u, v;
            if (!surface(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, n, u, v)) continue;
            n = toScreen(ShapedByCraters(n, u, v, body.craters));
            const float light = Dot(n, kToSun);
            // The shadowed side still holds its form: a glimmer of the
            // planet's light, thrown back from the upper right.
            const V3 fromPlanet = Unit({kPlanetX - body.x, (kPlanetY - body.y) * kAspect, 0.4f * std::fabs(kPlanetX - body.x)});
            const float bounce = std::fmax(0.0f, Dot(n, fromPlanet));
            const float value = body.dim * (0.02f + 1.05f * std::pow(std::fmax(0.0f, light), 1.6f) + 0.3f * bounce * bounce);
            int tone = Stippled(value, tones, x, y);
            // Now and then a chip in a cut stone's face, a tone deeper.
            const uint32_t chip = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ body.seed;
            if (body.faces > 0 && tone >= 2 && (chip >> 7) % 37 == 0) --tone;
            // The rim: dark on the shadowed side, where the sky lies beyond
            // it; a tone lighter where the light grazes it.
            bool edge = false;
            for (const auto& [ox, oy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                V3 m;
                float mu, mv;
                edge = edge || !surface(static_cast<float>(x + ox) + 0.5f, static_cast<float>(y + oy) + 0.5f, m, mu, mv);
            }
            if (edge && light < 0.45f) tone = 0;
            if (edge && light > 0.7f) tone = std::min(tone + 1, body.dim < 1.0f ? tones - 2 : tones - 1);
            layer.Put(x, y, ramp + tone, kBody);
        }
}

// A small grey moon low on the right, pitted; tumbling rocks of warmer
// stone along the bottom, each a lump cut by a few faces.
void PaintRocks(Layer& layer) {
    PaintBody(layer, {172.0f, 150.0f, 10.0f, 1.0f, 0.0f, 0, 0x1u, {{-0.28f, -0.12f, 0.32f}, {0.38f, 0.3f, 0.2f}}},
              kRock, 5);
    const Body kAsteroids[] = {
        {36.0f, 166.0f, 15.0f, 1.35f, 0.5f, 9, 0x1234u, {{-0.3f, -0.14f, 0.27f}, {0.55f, -0.05f, 0.16f}, {0.05f, 0.4f, 0.12f}, {0.2f, -0.42f, 0.09f}}},
        {70.0f, 186.0f, 7.0f, 1.3f, 2.0f, 8, 0x77u, {{-0.1f, -0.2f, 0.3f}}},
        {14.0f, 190.0f, 3.2f, 1.2f, 4.0f, 7, 0x915u, {}},
        {142.0f, 183.0f, 4.2f, 1.4f, 1.0f, 8, 0x3c3u, {}},
    };
    for (const Body& rock : kAsteroids) PaintBody(layer, rock, kStone, 6);
    // Far off, a few specks of the same stone, small and dim.
    const Body kFarRocks[] = {
        {16.0f, 44.0f, 2.6f, 1.3f, 0.8f, 6, 0x51u, {}, 0.7f},
        {112.0f, 158.0f, 2.2f, 1.2f, 2.4f, 6, 0x2e1u, {}, 0.65f},
        {50.0f, 92.0f, 1.8f, 1.3f, 1.6f, 5, 0x7a3u, {}, 0.6f},
    };
    for (const Body& rock : kFarRocks) PaintBody(layer, rock, kStone, 6);
}

// The crew's rocket, chasing the banana towards the name column: a steel hull lit from
// above, red nose, band and fins, a porthole with the monkey looking out,
// a banana-yellow flame behind.
void PaintRocket(Layer& layer) {
    constexpr float cx = 104.0f, cy = 34.0f, halfLength = 23.0f, halfHeight = 10.5f;  // square units
    for (int y = 10; y < 58; ++y)
        for (int x = 60; x < 140; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - cx) / halfLength;
            const float v = (static_cast<float>(y) + 0.5f - cy) * kAspect / halfHeight;
            const float tail = -0.62f;
            // The hull: round-tailed, its nose tapering to a point.
            float half = u < 0.25f ? std::sqrt(std::fmax(0.0f, 1.0f - std::pow((u - 0.25f) / 1.3f, 6.0f)))
                                   : 1.0f - std::pow((u - 0.25f) / 0.75f, 1.6f);
            if (u < -1.0f || u > 1.0f) half = -1;
            const float value = 0.95f - 0.62f * (v + 1.0f) * 0.5f - (std::fabs(v + 0.45f) < 0.18f ? -0.12f : 0.0f);
            if (std::fabs(v) < half) {
                const bool red = u > 0.62f || (u > -0.5f && u < -0.36f);
                layer.Put(x, y, red ? kRed + Stippled(value, 5, x, y) : kSteel + 1 + Stippled(value, 6, x, y), kMoon);
                continue;
            }
            // Fins above and below the tail, swept back.
            const float fin = (tail - u) * 1.5f + 1.0f;
            if (u < tail + 0.25f && u > -1.05f && std::fabs(v) < fin + 0.3f && std::fabs(v) > 0.5f && std::fabs(v) < 1.75f) {
                layer.Put(x, y, kRed + Stippled(v < 0 ? 0.75f : 0.35f, 5, x, y), kMoon);
                continue;
            }
        }
    // The exhaust: a long plume glowing out of the nozzle, white at its
    // root, cooling through gold and orange to a deep red that dies into
    // the dark, its edges stippled where one heat gives way to the next.
    const int plume[] = {kPlume, kPlume + 1, kPlume + 2, kPlume + 3, kPlume + 4, kBanana + 5, kStars + 3};
    constexpr float root = cx - halfLength + 1.0f, length = 44.0f;
    for (int y = 20; y < 50; ++y)
        for (int x = static_cast<int>(root - length); x < static_cast<int>(root); ++x) {
            if (layer.KindAt(x, y) != kSpace) continue;
            const float along = (root - static_cast<float>(x) - 0.5f) / length;
            // It swells out of the nozzle and licks in and out along its length.
            const float width = (4.6f + 5.0f * along) * std::sqrt(std::fmax(0.0f, 1.0f - along * along)) *
                                (1.0f + 0.1f * std::sin(along * 19.0f));
            const float across = (static_cast<float>(y) + 0.5f - cy) / width;
            if (std::fabs(across) >= 1.0f) continue;
            const float heat = std::pow(1.0f - along, 1.1f) * (1.0f - std::pow(std::fabs(across), 2.2f)) * 1.15f;
            if (heat < 0.06f) continue;
            layer.Put(x, y, plume[Stippled(heat, 7, x, y)], kFlame);
        }
    // Speed lines trailing past the plume.
    const struct {
        int x, y, length;
    } kStreaks[] = {{46, 25, 14}, {40, 43, 12}, {62, 22, 6}, {30, 46, 6}};
    for (const auto& streak : kStreaks)
        for (int i = 0; i < streak.length; ++i)
            if (layer.KindAt(streak.x + i, streak.y) == kSpace)
                layer.Put(streak.x + i, streak.y, kStars + (i * 3 < streak.length ? 1 : 2), kMoon);
    // The porthole, and the monkey in it.
    const char* const kCrew[] = {
        "..ffff...",
        ".ffffff..",
        "FfFFfFFfF",
        "ffFoFFoFf",
        ".fFFFFFf.",
        ".fFFoFFf.",
        "..fFFFf..",
        "...fff...",
    };
    constexpr int px = 104, py = 34;
    for (int y = -6; y <= 6; ++y)
        for (int x = -7; x <= 7; ++x) {
            const float d = std::sqrt(static_cast<float>(x * x) + static_cast<float>(y * y) * kAspect * kAspect);
            if (d > 6.9f) continue;
            int entry = d > 5.9f ? kSteel : d > 5.0f ? kSteel + (y < 0 ? 5 : 2) : kGlass + (x + y < -3 ? 1 : 0);
            const int cx0 = x + 4, cy0 = y + 4;
            if (d <= 5.0f && cx0 >= 0 && cx0 < 9 && cy0 >= 0 && cy0 < 8) {
                const char c = kCrew[cy0][cx0];
                if (c == 'f') entry = kFur;
                if (c == 'F') entry = kFace;
                if (c == 'o') entry = kSteel;
            }
            layer.Put(px + x, py + y, entry, kMoon);
        }
}

// Dark outlines where one thing stands against another: the rings' edges
// against space and against the globe, the globe's limb, the moons' rims.
void PaintOutlines(Layer& layer) {
    const Layer before = layer;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kFrameLeft; ++x) {
            const uint8_t k = before.KindAt(x, y);
            if (k == kSpace || k == kFlame) continue;
            const uint8_t entry = before.index[static_cast<size_t>(y * kScreenWidth + x)];
            if (entry < kZone) continue;  // the speed lines and the flame's heart stay as laid
            bool bySpace = false, byOther = false;
            for (const auto& [ox, oy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const uint8_t other = before.KindAt(x + ox, y + oy);
                bySpace = bySpace || other == kSpace;
                byOther = byOther || (other != kSpace && other != k && other != kRingBack && other != kRingFront);
            }
            if (k == kRingFront && byOther) {
                layer.At(x, y) = kRing;
            } else if (k == kGlobe && bySpace) {
                // Lit limb in the ramp's mid tone, the night limb and the
                // underside, lit only by the rings' glow, in its darkest.
                const int base = entry >= kBelt ? kBelt : kZone;
                const bool underside = (static_cast<float>(y) + 0.5f - kPlanetY) * kAspect > 0.5f * kRadius;
                layer.At(x, y) = static_cast<uint8_t>(base + (entry - base >= 4 && !underside ? 2 : 0));
            } else if (k == kMoon && bySpace) {
                layer.At(x, y) = static_cast<uint8_t>(entry >= kRed ? kSteel : entry >= kRock ? kRock : entry >= kSteel ? kSteel : kBanana);
            }
        }
}

// Where the lit limb's outline steps against the sky, the sky pixels the
// globe half covers take the zone's deep tone, so the curve runs smooth.
void SoftenLimb(Layer& layer) {
    const Layer before = layer;
    for (int y = 1; y < kScreenHeight - 1; ++y)
        for (int x = 1; x < kFrameLeft - 1; ++x) {
            if (before.KindAt(x, y) != kSpace) continue;
            bool byLitLimb = false;
            for (const auto& [ox, oy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const uint8_t entry = before.index[static_cast<size_t>((y + oy) * kScreenWidth + x + ox)];
                byLitLimb = byLitLimb || (before.KindAt(x + ox, y + oy) == kGlobe && (entry == kZone + 2 || entry == kBelt + 2));
            }
            if (!byLitLimb) continue;
            int covered = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const float dx = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4 - kPlanetX) / kRadius;
                    const float dy = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4 - kPlanetY) * kAspect / kRadius;
                    covered += dx * dx + dy * dy < 1.0f;
                }
            if (covered >= 4) layer.At(x, y) = kZone + 1;
        }
}

// Stars set by hand: a scatter of faint ones, a few bright, three with a
// cross and two larger four-pointed ones, never touching anything.
void PaintStars(Layer& layer) {
    uint32_t seed = 0x5a17e3u;
    const auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    const auto clear = [&](int x, int y, int margin) {
        for (int j = -margin; j <= margin; ++j)
            for (int i = -margin; i <= margin; ++i) {
                if (x + i < 0 || x + i >= kFrameLeft - 2 || y + j < 0 || y + j >= kScreenHeight) return false;
                if (layer.KindAt(x + i, y + j) != kSpace || layer.index[static_cast<size_t>((y + j) * kScreenWidth + x + i)] != kSky)
                    return false;
            }
        return true;
    };
    int placed = 0;
    for (int tries = 0; tries < 2000 && placed < 70; ++tries) {
        const int x = next(kFrameLeft - 2), y = next(kScreenHeight);
        if (!clear(x, y, 5)) continue;
        const int kind = placed % 10;
        const int tone = kind < 5 ? 0 : kind < 8 ? 1 : 2;
        layer.At(x, y) = static_cast<uint8_t>(kStars + tone);
        ++placed;
    }
    const struct {
        int x, y, arm;
    } kBright[] = {{120, 16, 1}, {20, 104, 1}, {190, 126, 1}, {96, 172, 2}, {186, 64, 2}};
    for (const auto& star : kBright) {
        layer.At(star.x, star.y) = kStars + 3;
        for (int d = 1; d <= star.arm; ++d) {
            const int tone = d == 1 ? (star.arm == 2 ? 2 : 1) : 0;
            for (const auto& [ox, oy] : {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}})
                layer.At(star.x + ox, star.y + oy) = static_cast<uint8_t>(kStars + tone);
        }
    }
    // A far galaxy, a tilted smudge with a bright heart, in the empty sky on the left.
    const char* const kGalaxy[] = {
        "......00..",
        "...001110.",
        ".0012211..",
        ".01110....",
        "..00......",
    };
    for (int j = 0; j < 5; ++j)
        for (int i = 0; kGalaxy[j][i] != '\0'; ++i)
            if (kGalaxy[j][i] != '.') layer.At(22 + i, 76 + j) = static_cast<uint8_t>(kStars + kGalaxy[j][i] - '0');
}

// The console screen the names are typed on: its bottom left corner stands
// in the picture, the rest of it runs on past the top and right edges of
// the screen. A riveted steel post on the left, lit from the upper left,
// and a sill along the bottom frame it: out from the screen's rounded
// corner a wall that catches the screen's blue glow, a lip, a groove, then
// the post's face. Low down the post widens, by a lit chamfer, into a foot
// that carries two lamps and a speaker grille.
constexpr int kFootTop = 164, kFootLeft = 184;

// Where the post's outer edge lies on row y.
int PostLeft(int y) { return std::max(kFootLeft, kFrameLeft - std::max(0, y - kFootTop)); }

void PaintFrame(Layer& layer) {
    constexpr float kCorner = 4.0f;  // the radius of the screen's corner
    constexpr float cx = kScreenLeft + kCorner, cy = kColumnBottom + 1 - kCorner;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = PostLeft(y); x < kScreenWidth; ++x) {
            // How far out from the screen's edge, and whether the sill's
            // upward face or the post's face towards the screen.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float d;
            bool facingUp;
            if (px < cx && py > cy) {
                d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - kCorner;
                facingUp = py - cy > cx - px;
            } else {
                d = std::fmax(kScreenLeft - px, py - (kColumnBottom + 1));
                facingUp = py > kColumnBottom + 1;
            }
            if (d <= 0) continue;
            const int out = x - PostLeft(y);  // how far in from the post's outer edge
            const bool chamfer = y > kFootTop && y <= kFootTop + kFrameLeft - kFootLeft;
            int entry;
            if (d < 1) entry = facingUp ? kGlow + 2 : kGlow + 1;
            else if (d < 2) entry = kSteel + (facingUp ? 5 : 4);
            else if (d < 3) entry = kSteel + 1;
            else if (out == 0) entry = kSteel;  // the dark rim against space
            else if (out == 1) entry = kSteel + 6;  // the lit edge
            else if (out == 2 || (chamfer && out == 3)) entry = kSteel + 5;
            else entry = kSteel + (x > kScreenLeft - 6 ? 3 : 4);
            layer.At(x, y) = static_cast<uint8_t>(entry);
        }
    // Rivets down the post's face, a lit dome with its shadow below right,
    // and a seam where two plates meet.
    const auto rivet = [&](int x, int y) {
        layer.At(x, y) = kSteel + 5;
        layer.At(x + 1, y) = kSteel + 5;
        layer.At(x, y + 1) = kSteel + 6;
        layer.At(x + 1, y + 1) = kSteel + 3;
        layer.At(x + 2, y + 1) = kSteel + 2;
        layer.At(x + 1, y + 2) = kSteel + 2;
        layer.At(x + 2, y + 2) = kSteel + 1;
    };
    for (int y = 8; y < kFootTop - 4; y += 24) rivet(kFrameLeft + 4, y);
    for (int x = kFrameLeft + 2; x < kScreenLeft - 3; ++x) {
        layer.At(x, 116) = kSteel + 1;
        layer.At(x, 117) = kSteel + 6;
    }
    // The foot's inset plate: its upper and left walls in shadow, the lower
    // and right ones catching the light.
    constexpr int plateLeft = kFootLeft + 4, plateRight = kScreenLeft - 6, plateTop = kFootTop + 22, plateBottom = kScreenHeight - 1;
    for (int y = plateTop; y <= plateBottom; ++y)
        for (int x = plateLeft; x <= plateRight; ++x) {
            int entry = kSteel + 3;
            if (y == plateTop || x == plateLeft) entry = kSteel + 1;
            else if (x == plateRight) entry = kSteel + 5;
            layer.At(x, y) = static_cast<uint8_t>(entry);
        }
    rivet(kFootLeft + 8, kFootTop + 18);
    // Two lamps in the plate, one lit green, one amber.
    const struct {
        int x, lit, rim;
    } kLamps[] = {{plateLeft + 3, kLamp, kLamp + 1}, {plateLeft + 8, kBanana + 5, kBanana + 3}};
    for (const auto& lamp : kLamps) {
        const int y = plateTop + 4;
        for (int j = -1; j <= 2; ++j)
            for (int i = -1; i <= 2; ++i) layer.At(lamp.x + i, y + j) = kSteel;
        layer.At(lamp.x, y) = static_cast<uint8_t>(lamp.lit);
        layer.At(lamp.x + 1, y) = static_cast<uint8_t>(lamp.rim);
        layer.At(lamp.x, y + 1) = static_cast<uint8_t>(lamp.rim);
        layer.At(lamp.x + 1, y + 1) = static_cast<uint8_t>(lamp.rim);
        // The socket's lower right edge catches the light.
        for (int i = -1; i <= 2; ++i) layer.At(lamp.x + i, y + 2) = kSteel + 5;
        layer.At(lamp.x + 2, y + 1) = kSteel + 5;
        layer.At(lamp.x + 2, y) = kSteel + 5;
    }
    // The grille: slots cut across the plate, each with a lit lower lip.
    for (int y = plateTop + 9; y < plateBottom; y += 3)
        for (int x = plateLeft + 2; x < plateRight - 1; ++x) {
            layer.At(x, y) = kSteel;
            layer.At(x, y + 1) = kSteel + 4;
        }
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = PostLeft(y); x < kScreenWidth; ++x) layer.kind[static_cast<size_t>(y * kScreenWidth + x)] = kSpace;
}

}  // namespace

Picture MakeGreetingsPicture() {
    Layer layer;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kFrameLeft; x < kScreenWidth; ++x) layer.At(x, y) = kPanelEntry;
    PaintPlanet(layer);
    PaintBanana(layer);
    PaintRocks(layer);
    PaintRocket(layer);
    PaintOutlines(layer);
    SoftenLimb(layer);
    PaintStars(layer);
    PaintFrame(layer);

    Picture out;
    SetEntry(out.palette, kSky, Hex(kSkyColour));
    const auto ramp = [&](int first, const uint32_t* colours, size_t count) {
        for (size_t i = 0; i < count; ++i) SetEntry(out.palette, first + static_cast<int>(i), Hex(colours[i]));
    };
    ramp(kStars, kStarRamp, std::size(kStarRamp));
    ramp(kZone, kZoneRamp, std::size(kZoneRamp));
    ramp(kBelt, kBeltRamp, std::size(kBeltRamp));
    ramp(kRing, kRingRamp, std::size(kRingRamp));
    ramp(kBanana, kBananaRamp, std::size(kBananaRamp));
    ramp(kSteel, kSteelRamp, std::size(kSteelRamp));
    ramp(kRock, kRockRamp, std::size(kRockRamp));
    ramp(kRed, kRedRamp, std::size(kRedRamp));
    ramp(kFur, kCrewColours, std::size(kCrewColours));
    ramp(kStone, kStoneRamp, std::size(kStoneRamp));
    ramp(kGlow, kGlowRamp, std::size(kGlowRamp));
    ramp(kLamp, kLampColours, std::size(kLampColours));
    ramp(kPlume, kPlumeRamp, std::size(kPlumeRamp));
    ramp(95, kTextRamp, std::size(kTextRamp));
    SetEntry(out.palette, 108, kPanel);
    SetEntry(out.palette, kPanelEntry, kPanel);
    out.pixels = std::move(layer.index);
    return out;
}

}  // namespace art
