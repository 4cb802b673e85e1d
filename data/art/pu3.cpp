// pu3.pcx: the group's title card, shown with its own palette. A slanted
// chrome "ZooPrank" in the colours of its own night, over a floor of
// polished diamonds that melts into an amber glow at the horizon, with two
// mirror spheres resting on it, and "1996" set under the name.
#include <algorithm>
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

// A long lens from far back, so that spheres near the edges stay round.
const Camera kCamera{{0.0f, 2.2f, -15.0f}, {0.0f, 1.95f, 0.0f}, 0.25f};
// The light is the moon's: high behind the spheres, so their shadows fall toward the viewer.
const Vec3 kLight = Normalize({-0.12f, 0.55f, 1.0f});

// Both wholly inside the picture, clear of the name and of the year.
const std::vector<Sphere> kSpheres = {
    {{-3.4f, 1.0f, 1.2f}, 1.0f},
    {{2.5f, 0.62f, -2.8f}, 0.62f},
};

// What the spheres mirror above the horizon: the chrome's own sky, a
// white line on the horizon, ice blue, then deep blue, so they read as
// chrome balls rather than dark bowls.
Rgb MirroredSky(Vec3 direction) {
    const float up = Clamp01(direction.y * 2.0f);
    return Gradient({Hex(0xfff4e0), Hex(0xa0d0ff), Hex(0x4c80d8), Hex(0x203c90), Hex(0x0c1648)}, std::sqrt(up));
}

Rgb Sky(Vec3 direction) {
    const float up = Clamp01(direction.y * 3.2f);
    Rgb sky = Gradient({Hex(0xf0a050), Hex(0x7a5068), Hex(0x283868), Hex(0x101a40), Hex(0x040616)}, std::sqrt(up));
    return sky;
}

// Polished ivory and slate laid as diamonds, with dark grout between the
// tiles; far away it all blurs to its mean, so nothing shimmers near the
// horizon.
Rgb Floor(Vec3 p, float distance, bool mirrored) {
    const float u = (p.x + p.z) * 0.7071f, v = (p.x - p.z) * 0.7071f;
    // Seen in a sphere, the floor is squeezed: it settles to its mean far sooner.
    const float blur = (mirrored ? 0.08f : 0.02f) * distance;
    const float square = Checker(u, v, 1.1f, blur);
    const Rgb ivory = Hex(0xc8c0b0);
    const Rgb slate = Hex(0x1c2640);
    Rgb colour = Mix(slate, ivory, square);
    // Grout: thin lines on the tile edges, fading out with the squares' detail.
    const float fu = std::fabs(u / 1.1f - std::round(u / 1.1f)), fv = std::fabs(v / 1.1f - std::round(v / 1.1f));
    const float line = Clamp01(1.0f - std::min(fu, fv) / 0.03f) * Clamp01(1.0f - blur);
    return mirrored ? colour : Mix(colour, Hex(0x101018), line * 0.6f);
}

Rgb Trace(const Ray& ray, int depth) {
    const SphereHit hit = HitNearestSphere(ray, kSpheres);
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && floorT < hit.distance) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        Rgb colour = Floor(p, floorT, depth < 2);
        float lit = 0.4f + 0.6f * kLight.y;
        for (const Sphere& sphere : kSpheres)
            if (HitSphere(Ray{p, kLight}, sphere.centre, sphere.radius) > 0) lit *= 0.55f;
        colour = colour * lit;
        // One clear mirror image in the polish, no second bounce in it.
        if (depth > 1) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, {0, 1, 0})}, 1), 0.35f);
        // The far tiles melt into the glow of the horizon long before they get small.
        // Seen in a sphere, the floor is squeezed: it melts far sooner, so
        // the sphere shows clean squares below and the glow at its waist.
        return depth < 2 ? Mix(colour, Hex(0xd89058), SmoothStep(3.0f, 10.0f, floorT))
                         : Mix(colour, Hex(0xd89058), SmoothStep(14.0f, 45.0f, floorT));
    }
    if (hit.index >= 0) {
        const Vec3 p = ray.origin + ray.direction * hit.distance;
        const Vec3 n = Normalize(p - kSpheres[static_cast<size_t>(hit.index)].centre);
        const Ray mirrored{p, Reflect(ray.direction, n)};
        Rgb colour = (HitPlane(mirrored, 0.0f) > 0 || HitNearestSphere(mirrored, kSpheres).index >= 0) && depth > 0
                         ? Trace(mirrored, depth - 1) * 0.88f
                         : MirroredSky(mirrored.direction);
        colour = colour + Rgb{1, 1, 1} * Specular(n, kLight, ray.direction * -1.0f, 80);
        // A hot spot from a lamp high behind the viewer, so each
        // sphere reads round and polished rather than as a dark bowl.
        const float spot = Specular(n, Normalize({0.5f, 1.3f, -0.5f}), ray.direction * -1.0f, 120);
        if (depth > 1) colour = Mix(colour, Hex(0xffffff), spot > 0.5f ? 0.95f : (spot > 0.2f ? 0.45f : 0.0f));
        return colour;
    }
    return Sky(ray.direction);
}

void PaintStars(Canvas& canvas, int horizon) {
    Random random{0x5eed1996u};
    for (int i = 0; i < 90; ++i) {
        const int x = random.Below(kScreenWidth), y = random.Below(horizon - 20);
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

// The mascot sits on the big sphere's crown, a black cut-out against the
// horizon's glow: legs over the front, one arm up to wave, tail curled
// down the sphere's side, two yellow eyes. Seat is the crown's pixel.
bool InSittingMonkey(Point p, Point seat) {
    const auto at = [seat](float dx, float dy) { return Point{seat.x + dx, seat.y + dy}; };
    return InEllipse(p, at(0, -7), 5.0f, 7.0f) ||                                           // body
           InEllipse(p, at(1, -17), 5.0f, 4.5f) ||                                          // head
           InEllipse(p, at(-5, -17), 2.8f, 3.0f) || InEllipse(p, at(6.5f, -17), 2.8f, 3.0f) ||  // big round ears
           OnStroke(p, {at(0, -21), at(-1, -24.5f)}, 1.1f, 0.4f) || OnStroke(p, {at(1.5f, -21), at(2, -25)}, 1.1f, 0.4f) ||
           OnStroke(p, {at(3, -21), at(4.5f, -24)}, 1.1f, 0.4f) ||                          // the tuft
           InEllipse(p, at(3.5f, -15), 3.2f, 2.2f) ||                                       // muzzle
           OnStroke(p, {at(1, -2), at(6, -1), at(8, 4)}, 1.9f) ||                           // legs
           OnStroke(p, {at(-1, -2), at(3, 0), at(4, 5)}, 1.7f) ||
           OnStroke(p, {at(3, -10), at(8, -14), at(10, -20)}, 1.5f) || InEllipse(p, at(10, -21), 1.9f, 1.9f) ||
           OnStroke(p, {at(-3, -10), at(-6, -4), at(-5, -1)}, 1.5f) ||                     // the arm it leans on
           OnStroke(p, {at(-4, -2), at(-8, 1), at(-12, 5), at(-13, 10), at(-10, 13), at(-8, 11)}, 1.4f, 0.8f);
}

void PaintMascot(Canvas& canvas) {
    // The crown: the middle of the highest row the first sphere covers.
    Point seat{0, 1e9f};
    for (int y = 0; y < kScreenHeight && seat.y > 1e8f; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < kScreenWidth / 2; ++x)
            if (HitSphere(CameraRay(kCamera, static_cast<float>(x), static_cast<float>(y), kScreenWidth, kScreenHeight),
                          kSpheres[0].centre, kSpheres[0].radius) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) seat = {static_cast<float>(first + last) * 0.5f, static_cast<float>(y) + 2.0f};
    }
    // Drawn a quarter larger than its outline, so it holds at this size.
    constexpr float kScale = 1.25f;
    const auto covers = [seat](float x, float y) {
        return InSittingMonkey({seat.x + (x - seat.x) / kScale, seat.y + (y - seat.y) / kScale}, seat);
    };
    const int top = static_cast<int>(seat.y) - 40, bottom = static_cast<int>(seat.y) + 22;
    const int left = static_cast<int>(seat.x) - 24, right = static_cast<int>(seat.x) + 21;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            int covered = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    covered += covers(static_cast<float>(x) + 0.25f + 0.5f * i, static_cast<float>(y) + 0.25f + 0.5f * j);
            BlendPixel(canvas, x, y, Hex(0x04040e), static_cast<float>(covered) / 4.0f);
        }
    // A warm rim where the horizon's glow wraps round the right-hand edges
    // of its head and body (the thin tail and limbs stay black).
    const auto solid = [&](int x, int y) { return covers(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f); };
    for (int y = top; y <= static_cast<int>(seat.y - 4 * kScale); ++y)
        for (int x = left; x <= right; ++x)
            if (solid(x, y) && solid(x - 1, y) && solid(x - 2, y) && !solid(x + 1, y)) At(canvas, x, y) = Hex(0xc87840);
    for (float dx : {0.5f, 3.5f})
        for (int k = 0; k < 2; ++k)
            At(canvas, static_cast<int>(seat.x + dx * kScale) + k, static_cast<int>(seat.y - 17 * kScale)) = Hex(0xffe060);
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

// The name's chrome mirrors its own scene: night sky, ice, the white
// horizon, then amber and bronze ground.
ChromeStyle MakeNameChrome() {
    ChromeStyle style;
    style.environment = {Hex(0x0c1440), Hex(0x2c58b0), Hex(0xa0d0ff), Hex(0xffffff), Hex(0x5a2c10),
                         Hex(0xb86a28), Hex(0xf8c070), Hex(0xfff4d8)};
    style.outline = Hex(0x04061a);
    style.outlineWidth = 2;
    style.bevel = 3;
    style.relief = 6.0f;
    style.shadow = Hex(0x000000);
    style.shadowOffset = 4;
    style.shadowAlpha = 0.75f;
    style.glint = true;
    return style;
}

}  // namespace

Picture MakeTitleCard() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    RenderView(canvas, 0, 0, kScreenWidth, kScreenHeight, kCamera, [](const Ray& ray) { return Trace(ray, 2); });
    // The horizon's row: the first that looks at the floor.
    int horizon = 0;
    while (horizon < kScreenHeight &&
           CameraRay(kCamera, 160, static_cast<float>(horizon), kScreenWidth, kScreenHeight).direction.y > 0)
        ++horizon;
    PaintStars(canvas, horizon);
    PaintMascot(canvas);

    const Mask name = SlantMask(RenderLettering("ZooPrank", Typeface::SansBold, 60, 0.8f, 1, 4), 0.18f);
    const ChromeStyle style = MakeNameChrome();
    const int nameLeft = (kScreenWidth - name.width) / 2, nameTop = 22;
    PaintChrome(canvas, name, nameLeft, nameTop, style);

    // The year: small, widely spaced gold, set right under the name's
    // baseline with a clear gap, its right end under the name's last letter.
    const Mask year = RenderLettering("1996", Typeface::SansBold, 15, 1.0f, 5, 2);
    ChromeStyle small;
    small.environment = {Hex(0xfff4c0), Hex(0xf0b040), Hex(0xa05810), Hex(0x502808)};
    small.outline = Hex(0x04061a);
    small.outlineWidth = 1;
    small.bevel = 1;
    small.relief = 3.0f;
    small.shadowOffset = 2;
    small.shadowAlpha = 0.75f;
    PaintChrome(canvas, year, nameLeft + name.width - year.width - 14, nameTop + name.baseline + 8, small);

    Picture out;
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {}, 160);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
