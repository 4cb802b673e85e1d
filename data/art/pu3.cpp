// pu3.pcx: the group's title card, shown with its own palette. A slanted
// chrome "ZooPrank" with its year over a sun just set, and the group's
// monkey standing black on a jungle hilltop against the afterglow, the
// forest falling away into the haze behind it and a palm on either side.
#include <algorithm>
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

// A long lens from far back, looking just over the horizon.
const Camera kCamera{{0.0f, 2.2f, -15.0f}, {0.0f, 1.95f, 0.0f}, 0.25f};
// Where the sun went down: on the horizon a little right of the middle.
const Vec3 kSun = Normalize({0.06f, -0.012f, 1.0f});
// The same spot on the screen, where the rim light comes from.
constexpr float kSunX = 188, kSunY = 88;

// The afterglow round the sunken sun, 0 to 1: wide along the horizon, low
// above it.
float Afterglow(Vec3 direction) {
    const float across = std::atan2(direction.x, direction.z) - std::atan2(kSun.x, kSun.z);
    const float up = std::max(0.0f, direction.y);
    const float e = (across / 0.30f) * (across / 0.30f) + (up / 0.09f) * (up / 0.09f);
    return std::exp(-e);
}

Rgb Sky(Vec3 direction) {
    // Square-root-like toward the zenith, but leaving the horizon at a
    // finite pace: no sudden seam between the haze and the dusk above it.
    constexpr float kSoft = 0.03f;
    const float up = Clamp01(direction.y * 3.2f);
    const float height = (std::sqrt(up + kSoft) - std::sqrt(kSoft)) / (std::sqrt(1.0f + kSoft) - std::sqrt(kSoft));
    Rgb sky = Gradient({Hex(0xf0a050), Hex(0x7a5068), Hex(0x283868), Hex(0x101a40), Hex(0x040616)}, height);
    sky = Mix(sky, Hex(0xffd488), 0.85f * Afterglow(direction));
    // The top of the sun, still showing over the haze: pale, clean-edged.
    const float off = std::sqrt(std::max(0.0f, 2.0f * (1.0f - Dot(direction, kSun))));
    const float disc = Clamp01((0.045f - off) / 0.0015f);
    return Mix(sky, Hex(0xfff2c8), disc * SmoothStep(0.0f, 0.035f, direction.y));
}

// The sky sixteen rays to a pixel, every pixel the true mean of what it
// covers; under the horizon it carries on in the glow, behind the hills.
void RenderScene(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            Rgb sum;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const float sx = static_cast<float>(x) + (static_cast<float>(i) - 1.5f) / 4;
                    const float sy = static_cast<float>(y) + (static_cast<float>(j) - 1.5f) / 4;
                    Vec3 direction = CameraRay(kCamera, sx, sy, canvas.width, canvas.height).direction;
                    direction.y = std::max(direction.y, 0.0f);
                    sum = sum + Clamped(Sky(direction));
                }
            At(canvas, x, y) = sum * (1.0f / 16);
        }
}

float Dot3(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

// A row of round crowns along base: the top of a stretch of forest.
float Canopy(float x, float base, float spacing, float radius, int seed) {
    float top = base;
    const int k0 = static_cast<int>(std::floor(x / spacing));
    for (int k = k0 - 2; k <= k0 + 2; ++k) {
        const float h = std::fabs(std::sin(static_cast<float>(k * 37 + seed) * 12.9898f) * 43758.5453f);
        const float jitter = h - std::floor(h);
        const float cx = (static_cast<float>(k) + jitter * 0.6f) * spacing;
        const float r = radius * (0.55f + 0.9f * jitter);
        const float dx = x - cx;
        if (std::fabs(dx) < r) top = std::min(top, base + r * 0.35f - std::sqrt(r * r - dx * dx));
    }
    return top;
}

// The hilltop, a bald crown the monkey stands on: the row of its top.
float HillTop(float x) { return 166 + 0.0011f * (x - 152) * (x - 152); }

// Where a point lies against a curve bent from a through b to c: how far
// along it (0 to 1) and its length there in pixels, and how far off it,
// positive on the side its normal points down to.
struct CurvePlace {
    float t, along, off, length;
};

CurvePlace PlaceOnCurve(Point p, Point a, Point b, Point c) {
    constexpr int kSteps = 20;
    Point points[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps, u = 1 - t;
        points[i] = {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
    }
    CurvePlace best{0, 0, 1e9f, 0};
    float run = 0;
    for (int i = 1; i <= kSteps; ++i) {
        const float vx = points[i].x - points[i - 1].x, vy = points[i].y - points[i - 1].y;
        const float segment = std::sqrt(vx * vx + vy * vy);
        const float k = Clamp01(((p.x - points[i - 1].x) * vx + (p.y - points[i - 1].y) * vy) / (segment * segment));
        const float dx = p.x - points[i - 1].x - vx * k, dy = p.y - points[i - 1].y - vy * k;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < std::fabs(best.off)) {
            // The normal turned toward the ground, whichever way the curve runs.
            float nx = -vy / segment, ny = vx / segment;
            if (ny < 0 || (ny == 0 && nx < 0)) nx = -nx, ny = -ny;
            best = {0, run + segment * k, (dx * nx + dy * ny) < 0 ? -distance : distance, 0};
        }
        run += segment;
    }
    best.length = run;
    best.t = best.along / run;
    return best;
}

// One palm frond, a blade of leaflets along a rib bent from a through b to
// c: solid along the rib, widest past its middle and pointed at the tip,
// its leaflets hanging heavier on the lower side and parted from each
// other toward their ends, slanting back from the tip.
bool InFrond(Point p, Point a, Point b, Point c, float width) {
    const float left = std::min({a.x, b.x, c.x}) - width - 2, right = std::max({a.x, b.x, c.x}) + width + 2;
    const float top = std::min({a.y, b.y, c.y}) - width - 2, bottom = std::max({a.y, b.y, c.y}) + width + 2;
    if (p.x < left || p.x > right || p.y < top || p.y > bottom) return false;
    const CurvePlace place = PlaceOnCurve(p, a, b, c);
    if (place.t <= 0.02f || place.t >= 1.0f) return false;
    const float body = std::pow(std::sin(3.14159f * std::pow(place.t, 0.75f)), 0.8f);
    const bool below = place.off > 0;
    const float off = std::fabs(place.off);
    // The leaflets' tips notch the lower edge every few pixels, each
    // notch slanting back from the tip; the upper edge runs clean.
    const float tooth = std::fmod(place.along + off * 0.8f + 40.0f, 5.0f) / 5.0f;
    const float edge = below && place.t > 0.15f ? 0.3f + 0.7f * tooth : 1.0f;
    return off < width * body * (below ? edge : 0.4f);
}

// A palm: a trunk bending up from its foot to the crown, thinner as it
// climbs and flared at the foot, ringed where old fronds fell (each
// segment a little wider at its foot), and a crown of fronds arching out
// and drooping.
struct Frond {
    Point bend, tip;  // from the crown
    float width;
};

struct Palm {
    Point foot, bend, crown;
    std::vector<Frond> fronds;
};

constexpr float kSegment = 5.0f;  // the trunk's rings stand this far apart

// How far up a trunk a point is, in segments, and whether it is inside.
bool InTrunk(Point p, const Palm& palm, float* segments = nullptr) {
    if (p.y < palm.crown.y - 4 || p.y > palm.foot.y + 4) return false;
    const CurvePlace place = PlaceOnCurve(p, palm.foot, palm.bend, palm.crown);
    const float segment = std::fmod(place.along, kSegment) / kSegment;
    const float flare = place.t < 0.06f ? 1.2f * (1 - place.t / 0.06f) : 0.0f;
    if (segments) *segments = place.along / kSegment;
    return std::fabs(place.off) < 3.0f - 1.5f * place.t + 0.7f * (1.0f - segment) + flare;
}

bool InPalm(Point p, const Palm& palm) {
    if (InTrunk(p, palm)) return true;
    const Point c = palm.crown;
    for (const Frond& f : palm.fronds)
        if (InFrond(p, c, {c.x + f.bend.x, c.y + f.bend.y}, {c.x + f.tip.x, c.y + f.tip.y}, f.width)) return true;
    return InEllipse(p, {c.x, c.y + 0.5f}, 3.2f, 2.6f);
}

// The two palms, leaning in toward the hill's crest.
const Palm kLeftPalm{{16, 192},
                     {18, 150},
                     {40, 104},
                     {{{15, -15}, {34, 4}, 7.0f},
                      {{16, -4}, {27, 18}, 6.5f},
                      {{-15, -15}, {-34, 3}, 7.0f},
                      {{-15, -4}, {-25, 18}, 6.5f},
                      {{5, -17}, {20, -12}, 5.5f},
                      {{-5, -17}, {-20, -11}, 5.5f},
                      {{2, 5}, {3, 19}, 4.5f}}};
const Palm kRightPalm{{306, 194},
                      {304, 156},
                      {286, 116},
                      {{{-14, -14}, {-32, 4}, 6.5f},
                       {{-15, -3}, {-25, 17}, 6.0f},
                       {{14, -14}, {31, 3}, 6.5f},
                       {{14, -3}, {23, 17}, 6.0f},
                       {{-5, -16}, {-19, -11}, 5.0f},
                       {{5, -16}, {18, -11}, 5.0f},
                       {{-2, 5}, {-3, 18}, 4.0f}}};

bool InPalms(Point p) { return InPalm(p, kLeftPalm) || InPalm(p, kRightPalm); }

// On a trunk, the ring between two segments: there the rim light breaks.
bool OnTrunkRing(Point p) {
    for (const Palm* palm : {&kLeftPalm, &kRightPalm}) {
        float segments = 0;
        if (InTrunk(p, *palm, &segments)) return segments - std::floor(segments) < 0.2f;
    }
    return false;
}

// The land, back to front: 0 the sky, 1 the far forest in the haze, 2 the
// nearer forest, 3 the dark foreground: the hilltop the monkey stands on
// and a palm on each side.
int LandAt(Point p) {
    if (p.y > HillTop(p.x) || InPalms(p)) return 3;
    if (p.y > Canopy(p.x, 148 + 9 * std::sin(p.x * 0.019f + 2.0f), 9, 8, 5)) return 2;
    if (p.y > Canopy(p.x, 130 + 6 * std::sin(p.x * 0.013f + 0.8f), 6, 5, 1)) return 1;
    return 0;
}

// The land in flat colours over the sky, its edges against the sky
// anti-aliased, and where an edge faces the sun a rim of its light, two
// pixels deep on the foreground, one on the forest. Its pixels are marked
// in solid, to be kept flat.
void PaintLand(Canvas& canvas, std::vector<bool>& solid) {
    const Rgb fill[4] = {{}, Hex(0xb86e6a), Hex(0x5e2c4c), Hex(0x140a18)};
    const Rgb rim[4] = {{}, Hex(0xf0b080), Hex(0xb86050), Hex(0xf0a058)};
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            int count[4] = {0, 0, 0, 0};
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    ++count[LandAt({static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4,
                                    static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4})];
            if (count[0] == 16) continue;
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const int layer = LandAt(centre);
            // The palms and the hill's edge are blocked in by hand: a pixel
            // is theirs or not, with one half step between.
            if (count[3] > 0 && count[3] < 16) {
                const int share = count[3] < 5 ? 0 : count[3] < 12 ? 8 : 16;
                const int rest = count[0] + count[1] + count[2];
                for (int l = 0; l < 3; ++l) count[l] = rest > 0 ? count[l] * (16 - share) / rest : 0;
                count[3] = 16 - count[0] - count[1] - count[2];
            }
            const Rgb sky = At(canvas, x, y);
            Rgb colour = sky * (static_cast<float>(count[0]) / 16);
            for (int l = 1; l < 4; ++l) colour = colour + fill[l] * (static_cast<float>(count[l]) / 16);
            if (layer > 0) {
                float sx = kSunX - centre.x, sy = kSunY - centre.y;
                const float length = std::sqrt(sx * sx + sy * sy);
                sx /= length, sy /= length;
                // Steps to whole neighbouring pixels, so the rim runs unbroken.
                const auto layerAt = [&](float d) {
                    return LandAt({centre.x + std::round(sx * d), centre.y + std::round(sy * d)});
                };
                const bool thick = layerAt(-2.0f) >= layer;
                // The sun is low ahead, so every top edge catches it too.
                const bool top = LandAt({centre.x, centre.y - 1}) < layer;
                // Down at a trunk's foot the hill's own shade takes the
                // light: the rim dims and stops short of the hill's.
                const float above = HillTop(centre.x) - centre.y;
                const bool faded = layer == 3 && above > 0 && above < 12;
                const bool lit = thick && (layerAt(1.3f) < layer || top);
                // Against the bright glow low in the sky the fronds' edges,
                // lit through, burn paler than the sky behind them.
                const bool onSky = layerAt(1.3f) == 0 || LandAt({centre.x, centre.y - 1}) == 0;
                const Rgb glow = layer == 3 && onSky && Luminance(sky) > 0.55f ? Hex(0xffe4a8) : rim[layer];
                if (lit && !faded && !OnTrunkRing(centre)) colour = glow;
                else if ((lit && above > 5) || (thick && layer == 3 && !faded && layerAt(2.6f) < layer))
                    colour = Hex(0x6a2c2c);
            }
            At(canvas, x, y) = colour;
            solid[static_cast<size_t>(y * canvas.width + x)] = true;
        }
}

// Stars over the sky, none in the box the name will cover (a star in a
// letter's counter reads as a stray pixel).
void PaintStars(Canvas& canvas, int horizon, int left, int top, int right, int bottom) {
    Random random{0x5eed1996u};
    for (int i = 0; i < 90; ++i) {
        const int x = random.Below(kScreenWidth), y = random.Below(horizon - 20);
        if (x >= left && x <= right && y >= top && y <= bottom) continue;
        const float level = 0.3f + 0.7f * random.Unit() * random.Unit();
        const float fade = 1.0f - static_cast<float>(y) / static_cast<float>(horizon - 20);
        BlendPixel(canvas, x, y, Hex(0xe8ecff), level * fade + 0.15f);
        if (level > 0.85f) {  // the brightest get a small cross
            for (int d : {-1, 1}) {
                BlendPixel(canvas, x + d, y, Hex(0xa0b0ff), 0.45f * fade);
                BlendPixel(canvas, x, y + d, Hex(0xa0b0ff), 0.45f * fade);
            }
        }
    }
}

// The mascot, standing on its long hind legs and waving, in screen pixels
// from the point between its feet (y grows downward). Its head is turned
// to the left in profile: a round crown with a low brow, the muzzle pushed
// forward with the mouth's notch under it, one small ear at the back and
// the three spikes of its tuft on top.
// The near arm is raised, its open hand spreading four fingers and a thumb;
// the far arm hangs long beside the body; the tail sweeps out on the right
// and curls up into a ring.
bool InStandingMonkey(Point p) {
    const auto in = [p](float x, float y, float rx, float ry) { return InEllipse(p, {x, y}, rx, ry); };
    const auto stroke = [p](std::vector<Point> path, float width, float endWidth = -1) {
        return OnStroke(p, path, width, endWidth);
    };
    const bool head = (in(1.6f, -41.5f, 4.6f, 4.6f) ||                      // crown
                       in(-2.4f, -42.7f, 2.4f, 1.3f) ||                      // brow
                       in(-3.8f, -38.7f, 3.0f, 2.2f) ||                      // muzzle
                       in(-6.0f, -39.5f, 1.3f, 1.1f) ||                      // nose
                       in(-3.0f, -36.6f, 2.3f, 1.4f) ||                      // chin
                       in(7.0f, -40.4f, 1.7f, 2.0f) ||                       // ear
                       stroke({{0.0f, -44.6f}, {-1.0f, -46.9f}}, 0.9f, 0.35f) ||  // the tuft
                       stroke({{1.6f, -45.2f}, {1.6f, -47.6f}}, 0.9f, 0.35f) ||
                       stroke({{3.2f, -44.8f}, {4.2f, -46.9f}}, 0.9f, 0.35f)) &&
                      !in(-5.8f, -41.5f, 1.3f, 0.8f) &&                      // under the brow
                      !in(-6.5f, -37.7f, 1.4f, 0.5f);                        // mouth
    const float hx = -2.8f, hy = 1.0f;                                       // the hand, moved clear of the face
    const bool hand = in(-11.6f + hx, -39.4f + hy, 1.6f, 1.8f) ||            // palm
                      stroke({{-12.8f + hx, -40.4f + hy}, {-14.8f + hx, -42.6f + hy}}, 0.5f) ||  // fingers
                      stroke({{-12.0f + hx, -41.0f + hy}, {-12.8f + hx, -44.3f + hy}}, 0.5f) ||
                      stroke({{-11.0f + hx, -41.0f + hy}, {-10.7f + hx, -44.5f + hy}}, 0.5f) ||
                      stroke({{-10.1f + hx, -40.4f + hy}, {-8.7f + hx, -43.2f + hy}}, 0.5f) ||
                      stroke({{-10.2f + hx, -38.6f + hy}, {-8.4f + hx, -39.2f + hy}}, 0.5f);  // thumb
    return head || hand ||
           stroke({{0.8f, -37.0f}, {1.4f, -33.0f}}, 2.6f) ||                 // neck
           in(1.8f, -26.0f, 5.0f, 8.2f) || in(1.4f, -21.2f, 5.2f, 5.0f) ||   // chest and belly
           stroke({{-1.5f, -30.5f}, {-9.0f, -28.8f}, {-13.9f, -36.4f}}, 1.7f, 1.2f) ||  // raised arm
           stroke({{4.4f, -30.5f}, {7.6f, -23.0f}, {7.9f, -15.6f}}, 1.7f, 1.3f) ||      // hanging arm
           in(7.9f, -14.4f, 1.4f, 1.8f) ||                                   // its hand
           stroke({{-1.2f, -18.0f}, {-4.6f, -9.5f}, {-3.6f, -1.6f}}, 2.3f, 1.4f) ||     // legs
           stroke({{3.8f, -18.0f}, {6.6f, -9.5f}, {5.2f, -1.6f}}, 2.3f, 1.4f) ||
           stroke({{-3.4f, -0.9f}, {-8.2f, -0.6f}}, 1.1f) ||                 // feet
           stroke({{5.2f, -0.9f}, {9.8f, -0.6f}}, 1.1f) ||
           stroke({{5.0f, -18.5f}, {9.5f, -15.5f}, {14.0f, -15.5f}, {17.0f, -19.0f}, {17.4f, -24.5f},
                   {15.2f, -27.6f}, {12.6f, -26.6f}, {12.6f, -23.6f}, {14.8f, -23.4f}},
                  1.1f, 0.6f);                                               // the tail
}

struct Figure {
    std::vector<float> cover;  // coverage of the box round the figure
    int left, top, width, height;
};

Figure DrawMonkey(Point feet, float scale) {
    const int reach = static_cast<int>(std::ceil(25 * scale)), rise = static_cast<int>(std::ceil(50 * scale));
    Figure figure{{}, static_cast<int>(feet.x) - reach, static_cast<int>(feet.y) - rise, 2 * reach, rise + 4};
    figure.cover.resize(static_cast<size_t>(figure.width * figure.height));
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x) {
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const float sx = static_cast<float>(figure.left + x) + (static_cast<float>(i) + 0.5f) / 4;
                    const float sy = static_cast<float>(figure.top + y) + (static_cast<float>(j) + 0.5f) / 4;
                    hits += InStandingMonkey({(sx - feet.x) / scale, (sy - feet.y) / scale});
                }
            figure.cover[static_cast<size_t>(y * figure.width + x)] = static_cast<float>(hits) / 16.0f;
        }
    return figure;
}

// The monkey stands on the hilltop, black against the afterglow, with the
// sun's light down its right-hand edges (where it is at least three pixels
// thick, so the tail and fingers stay black). Its pixels are marked in
// solid, to be kept flat.
void PaintMascot(Canvas& canvas, std::vector<bool>& solid, Point feet) {
    const Figure figure = DrawMonkey(feet, 2.0f);
    const auto cover = [&](int x, int y) {
        return x < 0 || y < 0 || x >= figure.width || y >= figure.height
                   ? 0.0f
                   : figure.cover[static_cast<size_t>(y * figure.width + x)];
    };
    const Rgb body = Hex(0x140a18);
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x) {
            const float c = cover(x, y);
            if (c <= 0) continue;
            const bool thick = cover(x - 1, y) > 0.5f && cover(x - 2, y) > 0.5f;
            const bool rim = thick && c > 0.5f && cover(x + 1, y) <= 0.5f;
            // Inside the rim a second, deeper step; along the tops of the
            // head and shoulders a dimmer line of the glow.
            const bool inner = thick && c > 0.5f && !rim && cover(x + 2, y) <= 0.5f && cover(x - 3, y) > 0.5f;
            const bool top = c > 0.5f && cover(x, y - 1) <= 0.5f && cover(x, y + 1) > 0.5f && cover(x, y + 2) > 0.5f &&
                             cover(x - 1, y) > 0.5f && cover(x + 1, y) > 0.5f;
            const Rgb colour = rim ? Hex(0xf0a058) : inner ? Hex(0x6a2c2c) : top ? Hex(0x8a3c3c) : body;
            const int sx = figure.left + x, sy = figure.top + y;
            BlendPixel(canvas, sx, sy, colour, c > 0.5f ? 1.0f : c);
            if (sx >= 0 && sy >= 0 && sx < canvas.width && sy < canvas.height)
                solid[static_cast<size_t>(sy * canvas.width + sx)] = true;
        }
}

// Leans the letters forward: the top row moves right by slant pixels per row.
Mask SlantMask(const Mask& mask, float slant) {
    const int extra = static_cast<int>(std::ceil(static_cast<float>(mask.height) * slant));
    Mask out = MakeMask(mask.width + extra, mask.height);
    out.baseline = mask.baseline;
    for (int y = 0; y < mask.height; ++y) {
        const float shift = static_cast<float>(mask.height - 1 - y) * slant;
        for (int x = 0; x < out.width; ++x) {
            const float source = static_cast<float>(x) - shift;
            const int left = static_cast<int>(std::floor(source));
            const float t = source - static_cast<float>(left);
            out.value[static_cast<size_t>(y * out.width + x)] =
                MaskAt(mask, left, y) * (1 - t) + MaskAt(mask, left + 1, y) * t;
        }
    }
    return out;
}

// Slanted letters with hard edges: set three times over, leant there and
// brought down, then cut at half cover, so every edge is whole pixels
// that step evenly.
Mask CutLetters(const std::string& text, int pixelHeight, float squeeze, int tracking, float slant) {
    constexpr int kOver = 3;
    const Mask big = SlantMask(RenderLettering(text, Typeface::SansBold, pixelHeight * kOver, squeeze,
                                               tracking * kOver, 4 * kOver),
                               slant);
    Mask out = ScaleMask(big, big.width / kOver, big.height / kOver);
    out.baseline = big.baseline / kOver;
    for (float& v : out.value) v = v >= 0.5f ? 1.0f : 0.0f;
    return out;
}

// The chrome of the name and its year, painted pixel by pixel: a drop
// shadow, a one-pixel dark outline, a face that mirrors the sky above a
// hard horizon and the gold ground below, bevels lit toward the upper
// left and dark toward the lower right, and white on the lit corners.
struct NameChrome {
    std::vector<Rgb> sky, ground;
    Rgb outline, shade, highlight;
    int shadowOffset;
    int bevel;  // how many pixels in from the edge the bevel reaches
    bool glint;
};

const NameChrome kNameChrome{{Hex(0x0c1440), Hex(0x2c58b0), Hex(0x80b8f4), Hex(0xe0f4ff)},
                             {Hex(0x5a2c10), Hex(0xb86a28), Hex(0xf8c070), Hex(0xfff4d8)},
                             Hex(0x04061a),
                             Hex(0x1a1030),
                             Hex(0xffffff),
                             4,
                             2,
                             true};

// Marks the name's own pixels (outline and face) in layer.
void PaintName(Canvas& canvas, std::vector<bool>& layer, const Mask& ink, int left, int top,
               const NameChrome& chrome) {
    const auto on = [&](int x, int y) { return MaskAt(ink, x, y) > 0.5f; };
    const auto ringed = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (on(x + dx, y + dy)) return true;
        return false;
    };
    Mask ring = MakeMask(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) ring.value[static_cast<size_t>(y * ink.width + x)] = ringed(x, y);
    PaintMask(canvas, BlurMask(ring, 1), left + chrome.shadowOffset, top + chrome.shadowOffset, Hex(0x000000), 0.7f);

    int first = ink.height, last = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (on(x, y)) first = std::min(first, y), last = std::max(last, y);
    const float span = static_cast<float>(std::max(1, last - first));
    const Mask height = BlurMask(ink, 2);
    const auto put = [&](int x, int y, Rgb colour) {
        const int sx = left + x, sy = top + y;
        if (sx < 0 || sy < 0 || sx >= canvas.width || sy >= canvas.height) return;
        At(canvas, sx, sy) = Clamped(colour);
        layer[static_cast<size_t>(sy * canvas.width + sx)] = true;
    };
    float bestGlint = -1;
    int glintX = 0, glintY = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (!on(x, y)) {
                if (ringed(x, y)) put(x, y, chrome.outline);
                continue;
            }
            // Depth into the letter: 1 on its edge, up to 3.
            int depth = 3;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (!on(x + dx, y + dy)) depth = std::min(depth, std::max(std::abs(dx), std::abs(dy)));
            float nx = -(MaskAt(height, x + 1, y) - MaskAt(height, x - 1, y));
            float ny = -(MaskAt(height, x, y + 1) - MaskAt(height, x, y - 1));
            const float length = std::sqrt(nx * nx + ny * ny);
            if (length > 1e-4f) nx /= length, ny /= length;
            const float row = static_cast<float>(y - first) / span;
            const bool onBevel = depth <= chrome.bevel;
            const float tilt = onBevel ? ny * 0.10f * static_cast<float>(3 - depth) : 0.0f;
            const float level = row * 0.8f + 0.1f + tilt;
            const bool sky = row * 0.8f + 0.1f < 0.5f;
            Rgb colour = sky ? Gradient(chrome.sky, Clamp01(level * 2.0f)) : Gradient(chrome.ground, Clamp01(level * 2.0f - 1.0f));
            // The bevel: edges that face the light (upper left) lit, the
            // others shaded, both strongest on the letter's very edge.
            const float facing = -0.6f * nx - 0.8f * ny;
            if (onBevel && length > 1e-4f) {
                const float weight = depth == 1 ? 1.0f : 0.5f;
                if (facing > 0.3f) colour = Mix(colour, chrome.highlight, 0.4f * weight);
                else if (facing < -0.3f) colour = Mix(colour, chrome.shade, 0.55f * weight);
            }
            // Hand-set white: the lit edge where it faces the light squarely,
            // and the corners where a lit top meets a lit left side.
            const bool corner = !on(x - 1, y) && !on(x, y - 1) && !on(x + 1, y - 1) && !on(x - 1, y + 1) &&
                                on(x + 1, y) && on(x, y + 1);
            if (depth == 1 && (facing > 0.85f || corner))
                colour = chrome.highlight;
            put(x, y, colour);
            const float glint = facing - 0.7f * row - 0.004f * static_cast<float>(x);
            if (depth == 2 && glint > bestGlint) bestGlint = glint, glintX = x, glintY = y;
        }
    if (!chrome.glint) return;
    // One star of light on the whole word, high on the first letter.
    put(glintX, glintY, chrome.highlight);
    const int arm = std::max(2, static_cast<int>(span) / 8);
    for (int d = 1; d <= arm; ++d) {
        const float fade = 1.0f - static_cast<float>(d) / static_cast<float>(arm + 1);
        for (const auto& [dx, dy] : {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}})
            BlendPixel(canvas, left + glintX + dx, top + glintY + dy, chrome.highlight, fade);
    }
}

// Colours from the canvas's pixels where the layer says keep.
Canvas Gather(const Canvas& canvas, const std::vector<bool>& layer, bool keep) {
    Canvas out = MakeCanvas(0, 1);
    for (size_t i = 0; i < canvas.pixels.size(); ++i)
        if (layer[i] == keep) out.pixels.push_back(canvas.pixels[i]);
    out.width = static_cast<int>(out.pixels.size());
    return out;
}

// The backdrop brought down to its entries. Where the picture is smooth
// and not yet night-dark (the haze, the dusk sky) each pixel lies between its nearest entry and the
// next one along the ramp, and ragged dashes mix the two: one even ramp
// without seams or bands. The land and the
// monkey (solid) keep their nearest entries and stay flat and hard.
std::vector<uint8_t> QuantizeSmoothly(const Canvas& canvas, const std::vector<bool>& solid, const Palette& palette,
                                      const std::vector<int>& entries) {
    std::vector<Rgb> colours;
    for (int entry : entries) colours.push_back(EntryColour(palette, entry));
    const auto weigh = [](Rgb d) { return d.r * d.r * 0.30f + d.g * d.g * 0.59f + d.b * d.b * 0.11f; };
    const auto smooth = [&](int x, int y) {
        const Rgb c = At(canvas, x, y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = std::clamp(x + dx, 0, canvas.width - 1), ny = std::clamp(y + dy, 0, canvas.height - 1);
            const Rgb d = c - At(canvas, nx, ny);
            if (std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b) > 0.10f) return false;
        }
        return true;
    };
    std::vector<uint8_t> out(canvas.pixels.size(), 0);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const Rgb c = Clamped(At(canvas, x, y));
            size_t nearest = 0;
            for (size_t k = 1; k < colours.size(); ++k)
                if (weigh(c - colours[k]) < weigh(c - colours[nearest])) nearest = k;
            size_t pick = nearest;
            if (!solid[static_cast<size_t>(y * canvas.width + x)] && Luminance(c) > 0.025f && smooth(x, y)) {
                // The entry next nearest, and how far the colour leans
                // toward it along the step between the two.
                size_t next = nearest == 0 ? 1 : 0;
                for (size_t k = 0; k < colours.size(); ++k)
                    if (k != nearest && weigh(c - colours[k]) < weigh(c - colours[next])) next = k;
                // The pair is taken in one order whichever is nearer, so
                // the pattern keeps its phase across the line where they swap.
                const size_t low = std::min(nearest, next), high = std::max(nearest, next);
                const Rgb step = colours[high] - colours[low];
                const float length = Dot3(step, step);
                const float share = length > 0 ? Clamp01(Dot3(c - colours[low], step) / length) : 0.0f;
                pick = DashLit(x, y, share) ? high : low;
            }
            out[static_cast<size_t>(y * canvas.width + x)] = static_cast<uint8_t>(entries[pick]);
        }
    return out;
}

}  // namespace

Picture MakeTitleCard() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    RenderScene(canvas);
    // The horizon's row: the first that looks below it.
    int horizon = 0;
    while (horizon < kScreenHeight &&
           CameraRay(kCamera, 160, static_cast<float>(horizon), kScreenWidth, kScreenHeight).direction.y > 0)
        ++horizon;
    const Mask word = CutLetters("ZooPrank", 60, 0.8f, 1, 0.18f);
    const int nameLeft = (kScreenWidth - word.width) / 2, nameTop = 10;
    PaintStars(canvas, horizon, nameLeft + 8, nameTop + 8, nameLeft + word.width - 8, nameTop + word.height - 8);
    std::vector<bool> solid(canvas.pixels.size(), false);
    PaintLand(canvas, solid);
    PaintMascot(canvas, solid, {152, 167});

    std::vector<bool> name(canvas.pixels.size(), false);
    PaintName(canvas, name, word, nameLeft, nameTop, kNameChrome);
    // The year in the name's own cut and edges, leant the same way, under
    // its last letters; too small to hold the sky, it is plain gold, light
    // above and deep below.
    const Mask year = CutLetters("1996", 21, 1.0f, 3, 0.18f);
    NameChrome yearChrome = kNameChrome;
    yearChrome.sky = {Hex(0xfff4d0), Hex(0xf4c060)};
    yearChrome.ground = {Hex(0xe0a040), Hex(0xa86020)};
    yearChrome.shadowOffset = 2;
    yearChrome.bevel = 1;
    yearChrome.glint = false;
    PaintName(canvas, name, year, nameLeft + word.width - year.width - 12, nameTop + word.baseline + 6, yearChrome);

    // The name keeps entries of its own, so its ramps and edges stay clean.
    Picture out;
    const Canvas scene = Gather(canvas, name, false), letters = Gather(canvas, name, true);
    std::vector<int> sceneEntries, nameEntries;
    for (int i = 1; i <= 254; ++i) (i <= 176 ? sceneEntries : nameEntries).push_back(i);
    PlaceColours(out.palette, sceneEntries, ChooseColours({&scene}, static_cast<int>(sceneEntries.size())));
    PlaceColours(out.palette, nameEntries, ChooseColours({&letters}, static_cast<int>(nameEntries.size())));
    SetEntry(out.palette, 0, {});
    sceneEntries.insert(sceneEntries.begin(), 0);
    const std::vector<uint8_t> backdrop = QuantizeSmoothly(canvas, solid, out.palette, sceneEntries);
    const std::vector<uint8_t> chrome = Quantize(canvas, out.palette, nameEntries, 0.0f);
    out.pixels.resize(backdrop.size());
    for (size_t i = 0; i < backdrop.size(); ++i) out.pixels[i] = name[i] ? chrome[i] : backdrop[i];
    return out;
}

}  // namespace art
