// pu3.pcx: the group's title card, shown with its own palette. Chrome
// "ZooPrank" over a checkerboard that runs to the horizon under a starry
// dusk, with three mirror spheres.
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

const Camera kCamera{{0.0f, 1.3f, -9.0f}, {0.0f, 1.9f, 0.0f}, 0.4f};
const Vec3 kLight = Normalize({-0.4f, 0.7f, -0.6f});

const std::vector<Sphere> kSpheres = {
    {{-4.2f, 1.1f, 2.0f}, 1.1f},
    {{4.4f, 0.9f, 1.0f}, 0.9f},
    {{1.6f, 0.55f, -3.2f}, 0.55f},
};

Rgb Sky(Vec3 direction) {
    const float up = Clamp01(direction.y * 2.2f);
    return Gradient({Hex(0xff70a0), Hex(0x8030a0), Hex(0x281060), Hex(0x080828), Hex(0x020208)}, std::sqrt(up));
}

Rgb Trace(const Ray& ray, int depth) {
    const SphereHit hit = HitNearestSphere(ray, kSpheres);
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && floorT < hit.distance) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        const float distance = floorT;
        const float square = Checker(p.x, p.z, 1.0f, 0.02f * distance);
        Rgb colour = Mix(Hex(0x101850), Hex(0xd8e0f0), square);
        float lit = 0.35f + 0.65f * kLight.y;
        for (const Sphere& sphere : kSpheres)
            if (HitSphere(Ray{p, kLight}, sphere.centre, sphere.radius) > 0) lit *= 0.4f;
        colour = colour * lit;
        if (depth > 0) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, {0, 1, 0})}, depth - 1), 0.3f);
        // The far squares melt into the glow of the horizon.
        return Mix(colour, Hex(0xc050a0), SmoothStep(10.0f, 60.0f, distance));
    }
    if (hit.index >= 0) {
        const Vec3 p = ray.origin + ray.direction * hit.distance;
        const Vec3 n = Normalize(p - kSpheres[static_cast<size_t>(hit.index)].centre);
        Rgb colour = depth > 0 ? Trace(Ray{p, Reflect(ray.direction, n)}, depth - 1) * 0.85f : Sky(n);
        colour = colour + Rgb{1, 1, 1} * Specular(n, kLight, ray.direction * -1.0f, 80);
        return colour;
    }
    return Sky(ray.direction);
}

void PaintStars(Canvas& canvas, int horizon) {
    Random random{0x5eed1996u};
    for (int i = 0; i < 260; ++i) {
        const int x = random.Below(kScreenWidth), y = random.Below(horizon - 8);
        const float level = 0.3f + 0.7f * random.Unit() * random.Unit();
        const float fade = 1.0f - static_cast<float>(y) / static_cast<float>(horizon);
        BlendPixel(canvas, x, y, Hex(0xe0e8ff), level * fade + 0.2f);
        if (level > 0.8f) {  // the brightest get a small cross
            for (int d : {-1, 1}) {
                BlendPixel(canvas, x + d, y, Hex(0xa0b0ff), 0.5f * fade);
                BlendPixel(canvas, x, y + d, Hex(0xa0b0ff), 0.5f * fade);
            }
        }
    }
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

    const Mask name = RenderLettering("ZooPrank", Typeface::SansBold, 62, 0.8f, 1, 4);
    ChromeStyle style = MakeTitleChrome();
    style.outlineWidth = 2;
    style.bevel = 3;
    style.relief = 6.0f;
    style.shadowOffset = 5;
    const int nameLeft = (kScreenWidth - name.width) / 2, nameTop = 36;
    PaintChrome(canvas, name, nameLeft, nameTop, style);

    const Mask year = RenderLettering("1996", Typeface::SansBold, 14, 1.2f, 2, 2);
    ChromeStyle small = style;
    small.outlineWidth = 1;
    small.bevel = 1;
    small.shadowOffset = 2;
    PaintChrome(canvas, year, nameLeft + name.width - year.width - 6, nameTop + name.height, small);

    Picture out;
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {});
    out.pixels = Quantize(canvas, out.palette, candidates, 0.6f);
    return out;
}

}  // namespace art
