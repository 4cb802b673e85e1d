// GfX.PCX: the graphicians' page. In the window: a plasma, and a mirror
// sphere floating in front of it that reflects it.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

Rgb Plasma(float x, float y) {
    const float v = std::sin(x * 0.09f) + std::sin(y * 0.11f + x * 0.03f) + std::sin(std::sqrt(x * x + y * y) * 0.08f) +
                    std::sin((x - y) * 0.05f);
    const float t = v * 0.125f + 0.5f;
    return Gradient({Hex(0x200050), Hex(0xc01080), Hex(0xff8020), Hex(0xfff060), Hex(0x20c0a0), Hex(0x1030c0),
                     Hex(0x200050)},
                    t);
}

}  // namespace

Canvas PaintGfxPage() {
    Canvas canvas = PaintCreditBackdrop();
    const int width = kWindowRight - kWindowLeft + 1, height = kWindowBottom - kWindowTop + 1;
    const float cx = width * 0.56f, cy = height * 0.5f, radius = 34.0f;
    const Vec3 toLight = Normalize({-0.5f, -0.6f, 0.65f});  // screen axes: y down, z toward the viewer
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const float px = static_cast<float>(x) + i * 0.5f, py = static_cast<float>(y) + j * 0.5f;
                    const float dx = (px - cx) / radius, dy = (py - cy) * 1.2f / radius;
                    const float rr = dx * dx + dy * dy;
                    if (rr >= 1) {
                        // The sphere's shadow falls on the plasma down and to the right.
                        const float sx = dx - 0.35f, sy = dy - 0.35f;
                        const float shade = 1.0f - 0.5f * (1.0f - SmoothStep(0.8f, 1.15f, std::sqrt(sx * sx + sy * sy)));
                        sum = sum + Plasma(px, py) * shade;
                        continue;
                    }
                    const Vec3 n{dx, dy, std::sqrt(1 - rr)};
                    const Vec3 r = Reflect({0, 0, -1}, n);
                    // The reflection looks back at the plasma, magnified and bent.
                    Rgb colour = Plasma(px + r.x * 60.0f, py + r.y * 60.0f) * 0.75f;
                    colour = colour * (0.5f + 0.5f * Lambert(n, toLight));
                    colour = colour + Rgb{1, 1, 1} * Specular(n, toLight, {0, 0, 1}, 40);
                    sum = sum + colour;
                }
            At(canvas, kWindowLeft + x, kWindowTop + y) = Clamped(sum * 0.25f);
        }
    PaintWindowFrame(canvas);
    PaintPageTitle(canvas, "GFX");
    return canvas;
}

}  // namespace art
