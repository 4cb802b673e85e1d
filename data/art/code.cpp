// CODE.PCX: the coders' page. In the window: a mirror sphere and two glossy
// ones on a checkerboard under a blue sky, the raytracer every coder wrote.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

struct Ball {
    Vec3 centre;
    float radius;
    Rgb colour;
    float mirror;
};

const Ball kBalls[] = {
    {{0.0f, 1.0f, 0.0f}, 1.0f, Hex(0xffffff), 0.9f},
    {{-1.9f, 0.55f, -0.9f}, 0.55f, Hex(0xe02020), 0.25f},
    {{1.7f, 0.45f, -1.3f}, 0.45f, Hex(0x20c040), 0.25f},
};
const Vec3 kLight = Normalize({-0.5f, 0.8f, -0.4f});

Rgb Trace(const Ray& ray, int depth) {
    float nearest = 1e9f;
    const Ball* hit = nullptr;
    for (const Ball& ball : kBalls) {
        const float t = HitSphere(ray, ball.centre, ball.radius);
        if (t > 0 && t < nearest) nearest = t, hit = &ball;
    }
    const float floorT = HitPlane(ray, 0.0f);
    if (floorT > 0 && floorT < nearest) {
        const Vec3 p = ray.origin + ray.direction * floorT;
        Rgb colour = Mix(Hex(0x201040), Hex(0xf0d040), Checker(p.x, p.z, 0.8f, 0.015f * floorT));
        for (const Ball& ball : kBalls)
            if (HitSphere(Ray{p, kLight}, ball.centre, ball.radius) > 0) colour = colour * 0.35f;
        if (depth > 0) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, {0, 1, 0})}, depth - 1), 0.2f);
        return Mix(colour, Hex(0x6080c0), SmoothStep(8.0f, 30.0f, floorT));
    }
    if (hit) {
        const Vec3 p = ray.origin + ray.direction * nearest;
        const Vec3 n = Normalize(p - hit->centre);
        Rgb colour = hit->colour * (0.15f + 0.85f * Lambert(n, kLight));
        if (depth > 0) colour = Mix(colour, Trace(Ray{p, Reflect(ray.direction, n)}, depth - 1), hit->mirror);
        return colour + Rgb{1, 1, 1} * Specular(n, kLight, ray.direction * -1.0f, 60);
    }
    return Gradient({Hex(0xa0c8ff), Hex(0x4070d0), Hex(0x102060)}, Clamp01(ray.direction.y * 2.5f));
}

}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    const int width = kWindowRight - kWindowLeft + 1, height = kWindowBottom - kWindowTop + 1;
    const Vec3 eye{2.2f, 2.4f, -5.5f}, target{0.0f, 0.8f, 0.0f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    sum = sum + Trace(CameraRay(eye, target, 0.45f, static_cast<float>(x) + i * 0.5f - 0.25f,
                                                static_cast<float>(y) + j * 0.5f - 0.25f, width, height),
                                      3);
            At(canvas, kWindowLeft + x, kWindowTop + y) = Clamped(sum * 0.25f);
        }
    PaintWindowFrame(canvas);
    PaintPageTitle(canvas, "CODE");
    return canvas;
}

}  // namespace art
