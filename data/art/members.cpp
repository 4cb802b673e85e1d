// members.pcx: the members page. On the left, the group's raytrace: a
// family of chrome spheres, one for each of the crew, on a mirror-black
// checker floor under the night of the title card, its horizon in the
// chrome's sky blue and gold; on the right, columns 182 to 319 are a calm
// dark panel for the member list (typed at columns 188-315, rows 15-185).
// Palette 8: 185 and 120 are the texts' colours, 195 and 130 their
// flashes. The palette runs from dark to bright, so the picture still reads
// when the end part turns it into a grey ramp.
#include <cmath>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 182;
const Camera kCamera{{0.0f, 2.4f, -11.5f}, {0.0f, 1.6f, 0.0f}, 0.42f};
const Vec3 kLight = Normalize({-0.55f, 0.75f, -0.35f});

// Eight spheres: the big one in front, the others behind it on an arc.
const std::vector<Sphere> kSpheres = {
    {{0.0f, 1.3f, 0.0f}, 1.3f},     {{-1.9f, 0.6f, -1.5f}, 0.6f},  {{1.75f, 0.5f, -1.9f}, 0.5f},
    {{-2.1f, 0.85f, 2.2f}, 0.85f},  {{2.2f, 0.9f, 1.8f}, 0.9f},    {{-0.9f, 0.4f, -2.9f}, 0.4f},
    {{0.6f, 0.7f, 3.6f}, 0.7f},     {{1.0f, 0.3f, -3.2f}, 0.3f},
};

Rgb Sky(Vec3 direction) {
    const float up = Clamp01(direction.y * 2.6f);
    // The chrome's own environment: gold at the horizon, white, ice blue, then night.
    return Gradient({Hex(0xc06820), Hex(0xf8c060), Hex(0xfff8e0), Hex(0xa0d0ff), Hex(0x4878d0), Hex(0x1c3070),
                     Hex(0x0a1030)},
                    std::pow(up, 0.7f));
}

Rgb Trace(const Ray& ray, int depth) {
    const SphereHit hit = HitNearestSphere(ray, kSpheres);
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && floorT < hit.distance) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        const float squares = Checker(p.x, p.z, 1.0f, 0.02f * floorT);
        Rgb colour = Mix(Hex(0x080c20), Hex(0x5070b0), squares);
        // Hard shadows away from the light.
        if (HitNearestSphere(Ray{p, kLight}, kSpheres).index >= 0) colour = colour * 0.35f;
        if (depth > 0) colour = colour + Trace(Ray{p, Reflect(ray.direction, {0, 1, 0})}, depth - 1) * 0.35f;
        return Mix(colour, Hex(0xb07048), SmoothStep(14.0f, 60.0f, floorT));
    }
    if (hit.index >= 0) {
        const Vec3 p = ray.origin + ray.direction * hit.distance;
        const Vec3 n = Normalize(p - kSpheres[static_cast<size_t>(hit.index)].centre);
        Rgb colour = depth > 0 ? Trace(Ray{p, Reflect(ray.direction, n)}, depth - 1) : Sky(n);
        // Every other sphere gilded, as the logos are blue above and gold below.
        if (hit.index % 2 == 1) colour = colour * Rgb{1.25f, 0.95f, 0.55f};
        colour = colour * 0.9f + Rgb{1, 1, 1} * (1.2f * Specular(n, kLight, ray.direction * -1.0f, 90));
        return colour;
    }
    return Sky(ray.direction);
}

// Stars set by hand in the dark of the sky: single pixels, the brightest
// with a four-pixel cross.
void PaintStars(Canvas& canvas) {
    Random random{0x3e3be75u};
    for (int i = 0; i < 60; ++i) {
        const int x = random.Below(kPanelLeft - 4), y = random.Below(40);
        const bool bright = random.Below(6) == 0;
        At(canvas, x, y) = bright ? Hex(0xffffff) : Hex(0x8898d0);
        if (bright && y > 0)
            for (int d : {-1, 1}) {
                At(canvas, x + d, y) = Hex(0x5868a8);
                At(canvas, x, y + d) = Hex(0x5868a8);
            }
    }
}

}  // namespace

Picture MakeMembersPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    RenderView(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, kCamera, [](const Ray& ray) { return Trace(ray, 3); });
    PaintStars(canvas);
    // The panel: flat night, closed on the left by a rule of the chrome's
    // gold between two dark lines.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft - 2; x < kScreenWidth; ++x) {
            At(canvas, x, y) = Hex(0x060818);
            if (x == kPanelLeft - 1) At(canvas, x, y) = Hex(0xe8b050);
            if (x == kPanelLeft) At(canvas, x, y) = Hex(0x482408);
        }

    Picture out;
    SetEntry(out.palette, 185, Hex(0xffd060));
    SetEntry(out.palette, 195, Hex(0xffffff));
    SetEntry(out.palette, 120, Hex(0xa0d8ff));
    SetEntry(out.palette, 130, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {120, 130, 185, 195}, 128);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
