// GfX.PCX: the graphicians' page. In the window: a plasma, and a mirror
// sphere floating in front of it that reflects it.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr float kCentreX = kWindowWidth * 0.56f, kCentreY = kWindowHeight * 0.5f, kRadius = 34.0f;
const Vec3 kToLight = Normalize({-0.5f, -0.6f, 0.65f});  // screen axes: y down, z toward the viewer

Rgb Plasma(float x, float y) {
    const float v = std::sin(x * 0.09f) + std::sin(y * 0.11f + x * 0.03f) + std::sin(std::sqrt(x * x + y * y) * 0.08f) +
                    std::sin((x - y) * 0.05f);
    const float t = v * 0.125f + 0.5f;
    return Gradient({Hex(0x200050), Hex(0xc01080), Hex(0xff8020), Hex(0xfff060), Hex(0x20c0a0), Hex(0x1030c0),
                     Hex(0x200050)},
                    t);
}

// The window's colour at (px, py): the plasma, and the sphere in front of it.
Rgb WindowColour(float px, float py) {
    const float dx = (px - kCentreX) / kRadius, dy = (py - kCentreY) * 1.2f / kRadius;
    const float rr = dx * dx + dy * dy;
    if (rr >= 1) {
        // The sphere's shadow falls on the plasma down and to the right.
        const float sx = dx - 0.35f, sy = dy - 0.35f;
        const float shade = 1.0f - 0.5f * (1.0f - SmoothStep(0.8f, 1.15f, std::sqrt(sx * sx + sy * sy)));
        return Plasma(px, py) * shade;
    }
    const Vec3 n{dx, dy, std::sqrt(1 - rr)};
    const Vec3 r = Reflect({0, 0, -1}, n);
    // The reflection looks back at the plasma, magnified and bent.
    Rgb colour = Plasma(px + r.x * 60.0f, py + r.y * 60.0f) * 0.75f;
    colour = colour * (0.5f + 0.5f * Lambert(n, kToLight));
    return colour + Rgb{1, 1, 1} * Specular(n, kToLight, {0, 0, 1}, 40);
}

}  // namespace

Canvas PaintGfxPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintFourSamples(canvas, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, WindowColour);
    PaintWindowFrame(canvas);
    PaintPageTitle(canvas, "GFX");
    return canvas;
}

}  // namespace art
