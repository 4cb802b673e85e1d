// CODE.PCX: the coders' page. In the window: a mirror sphere and two glossy
// ones on a checkerboard under a blue sky, the raytracer every coder wrote.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

// A mirror ball and two glossy ones; their colours and how much they
// mirror follow in the same order.
const std::vector<Sphere> kBalls = {
    {{0.0f, 1.0f, 0.0f}, 1.0f},
    {{-1.9f, 0.55f, -0.9f}, 0.55f},
    {{1.7f, 0.45f, -1.3f}, 0.45f},
};
const Rgb kColours[] = {Hex(0xffffff), Hex(0xe02020), Hex(0x20c040)};
const float kMirrors[] = {0.9f, 0.25f, 0.25f};
const Vec3 kLight = Normalize({-0.5f, 0.8f, -0.4f});

Rgb Trace(const Ray& ray, int depth) {
    const SphereHit hit = HitNearestSphere(ray, kBalls);
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && floorT < hit.distance) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        Rgb colour = Mix(Hex(0x201040), Hex(0xf0d040), Checker(p.x, p.z, 0.8f, 0.015f * floorT));
        for (const Sphere& ball : kBalls)
            if (HitSphere(Ray{p, kLight}, ball.centre, ball.radius) > 0) colour = colour * 0.35f;
        if (depth > 0) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, {0, 1, 0})}, depth - 1), 0.2f);
        return Mix(colour, Hex(0x6080c0), SmoothStep(8.0f, 30.0f, floorT));
    }
    if (hit.index >= 0) {
        const size_t k = static_cast<size_t>(hit.index);
        const Vec3 p = ray.origin + ray.direction * hit.distance;
        const Vec3 n = Normalize(p - kBalls[k].centre);
        Rgb colour = kColours[k] * (0.15f + 0.85f * Lambert(n, kLight));
        if (depth > 0) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, n)}, depth - 1), kMirrors[k]);
        return colour + Rgb{1, 1, 1} * Specular(n, kLight, ray.direction * -1.0f, 60);
    }
    return Gradient({Hex(0xa0c8ff), Hex(0x4070d0), Hex(0x102060)}, Clamp01(ray.direction.y * 2.5f));
}

}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    const Camera camera{{2.2f, 2.4f, -5.5f}, {0.0f, 0.8f, 0.0f}, 0.45f};
    RenderView(canvas, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, camera,
               [](const Ray& ray) { return Trace(ray, 3); });
    PaintWindowFrame(canvas);
    PaintPageTitle(canvas, "CODE");
    return canvas;
}

}  // namespace art
