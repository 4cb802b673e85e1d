// The orbiting small picture: it drops in right of the centre, circles the
// centre for five seconds while the view zooms out and in, then spirals into
// the centre. Frames are drawn over each other, so every move leaves a trail.
#include "demo/orbit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "demo/demo.h"
#include "demo/scenes.h"
#include "platform/pc.h"
#include "support/clock.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOrbitSeconds = 5.0;

// The small picture's byte at a column and row, held inside the picture
// whatever the rounding of the running sums gives.
uint8_t PictureByte(const DemoState& demo, int32_t column, int32_t row) {
    column = std::clamp(column, 0, kSmallPictureColumns - 1);
    row = std::clamp(row, 0, kSmallPictureRows - 1);
    return demo.smallPicture[kSmallPictureRows * column + row];
}

// The angle in degrees as the scene forms it, (360 - a) + 2a, in radians.
double OrbitAngle(int16_t a) { return ((360 - a) + 2 * a) * kPi / 180; }

// The picture 64 pixels square about (cx, cy), zoomed by r.
void DrawOrbitFrame(const DemoState& demo, int32_t cx, int32_t cy, int16_t r) {
    const auto zoomX = [r](int32_t x) { return static_cast<uint16_t>(ZoomX(static_cast<int16_t>(x), r)); };
    const auto zoomY = [r](int32_t y) { return static_cast<uint16_t>(ZoomY(static_cast<int16_t>(y), r)); };
    DrawPictureStretched(demo, zoomX(cx - 32), zoomY(cy - 32), zoomX(cx + 32), zoomY(cy + 32));
}

}  // namespace

void DrawPictureStretched(const DemoState& demo, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double du = 70.0 / (x2 - x1);
    const double dv = 74.0 / (y2 - y1);
    // Columns and rows past the screen's last never reach it, so drawing
    // stops there; every pixel before them keeps the sums it had.
    const int lastColumn = std::min(x2 - 1, pc::kScreenWidth - 1);
    const int lastRow = std::min<int>(y2, pc::kScreenHeight - 1);
    // u and v are running sums; the step is added before each column.
    double u = 0;
    for (int x = x1; x <= lastColumn; ++x) {
        u = u + du;
        double v = 0;
        for (int y = y1; y <= lastRow; ++y) {
            PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), PictureByte(demo, Round(u), Round(v)));
            v = v + dv;
        }
    }
}

// The shift is the share r/160 of the distance from the nearer screen edge;
// the expression is evaluated in the order written, which decides its rounding.
int16_t ZoomX(int16_t x, int16_t r) {
    if (x < 160) {
        const int32_t d = x;
        return static_cast<int16_t>(x + Round(r - (r / 100.0) * ((d / 160.0) * 100)));
    }
    const int32_t d = 320 - x;
    return static_cast<int16_t>(320 - (d + Round(r - (r / 100.0) * ((d / 160.0) * 100))));
}

// As ZoomX about row 100, with r scaled to the height and rounded first.
int16_t ZoomY(int16_t y, int16_t r) {
    const int32_t q = Round(r / 1.6);
    if (y < 100) return static_cast<int16_t>(y + Round(q - (q / 100.0) * y));
    const int32_t d = 200 - y;
    return static_cast<int16_t>(200 - (d + Round(q - (q / 100.0) * d)));
}

void OrbitScene(const DemoState& demo) {
    ClearScreen(0);

    // Every step of the scene waits for a retrace, so that one step shows per
    // display frame however fast the drawing is.

    // Drop-in: 60 x 65 pixels, two rows lower each step, nothing erased.
    for (int i = 1; i <= 35; ++i) {
        WaitRetrace();
        DrawPictureStretched(demo, 180, static_cast<uint16_t>(2 * i), 240, static_cast<uint16_t>(2 * i + 64));
    }

    // Orbit: round the centre, the zoom swinging between -2 and 82.
    int16_t a = 0;
    int16_t r = 0;
    bool growing = false;
    StartClock();
    for (;;) {
        WaitRetrace();
        a = static_cast<int16_t>(a + 3);
        r = static_cast<int16_t>(growing ? r + 2 : r - 2);
        if (a > 360) a = 0;
        if (r > 80) growing = false;
        if (r < 1) growing = true;
        const double theta = OrbitAngle(a);
        DrawOrbitFrame(demo, Round(50 * std::cos(theta) + 160), Round(50 * std::sin(theta) + 100), r);
        if (EscDown()) break;
        if (ReadElapsed() > kOrbitSeconds) break;
    }

    // Spiral: the radius falls and the zoom grows until the picture is a
    // few pixels at the centre; the keyboard is not looked at.
    int16_t rho = 50;
    while (r < 150) {
        WaitRetrace();
        rho = static_cast<int16_t>(rho - 1);
        const double theta = OrbitAngle(a);
        const int32_t cx = Round(rho * std::cos(theta) + 160);
        const int32_t cy = Round(rho * std::sin(theta) + 100);
        a = static_cast<int16_t>(a + 3);
        if (a > 360) a = 0;
        DrawOrbitFrame(demo, cx, cy, r);
        r = static_cast<int16_t>(r + 2);
    }

    ClearScreen(0);
}

}  // namespace zp
