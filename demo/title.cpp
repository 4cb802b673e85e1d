// The title with flying and circling points.
#include "demo/title.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "demo/demo.h"
#include "demo/typewriter.h"
#include "support/clock.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr uint8_t kLastTextColour = 41;
constexpr double kAngleStep = 0.05;
constexpr double kMaxCircleWidth = 4.0;
constexpr double kWidthStep = 0.001;
constexpr double kCirclingSeconds = 15.0;

// Points show only over colour 0 and the colours above the text's.
bool PointMayWrite(int32_t px, int32_t py) {
    const uint8_t colour = GetPixel(static_cast<int16_t>(px), static_cast<int16_t>(py));
    return colour == 0 || colour > kLastTextColour;
}

// Where PutPixel draws: 1 to 318 across, 1 to 198 down.
bool InsideFrame(int32_t px, int32_t py) { return px >= 1 && px <= 318 && py >= 1 && py <= 198; }

bool InsidePointBounds(const TitlePointView& p) { return p.x > 1 && p.x < 320 && p.y > 1 && p.y < 200; }

// Colour 0 at the point's rounded place, or its own colour, where the point
// may write; the fly-in tests its bounds first, the circling only where
// PutPixel draws, and reads nothing elsewhere.
void PlotPoint(const TitlePointView& p, bool inside, bool erase) {
    const int32_t px = Round(p.x), py = Round(p.y);
    if (inside && PointMayWrite(px, py))
        PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), erase ? 0 : static_cast<uint16_t>(Round(p.colour)));
}

void ErasePoint(const TitlePointView& p) { PlotPoint(p, InsidePointBounds(p), true); }
void DrawPoint(const TitlePointView& p) { PlotPoint(p, InsidePointBounds(p), false); }
void EraseCirclingPoint(const TitlePointView& p) { PlotPoint(p, InsideFrame(Round(p.x), Round(p.y)), true); }

}  // namespace

void InitTitlePoints(DemoState& demo) {
    for (int i = 0; i < kTitlePoints; ++i) {
        TitlePointView p(demo.pointTable[i]);
        p.x = 50 * std::sin(i) - 60;
        p.y = 50 * std::cos(i) - 60;
        p.colour = i / 130.0 * 50 + 41;
        p.angle = p.y;
    }
}

void FlyInStep(DemoState& demo) {
    for (int i = 1; i < kTitlePoints; ++i) {
        TitlePointView p(demo.pointTable[i]);
        ErasePoint(p);
        p.x += std::sin(p.angle);
        p.y += std::cos(p.angle);
        p.x += 1.6;
        p.y += 1.2;
        p.angle += kAngleStep;
        if (p.y > 150 && p.x > 130) ++demo.titleMotion.arrivalCount;
        DrawPoint(p);
    }
}

void FlyIn(DemoState& demo) {
    demo.titleMotion.arrivalCount = 0;
    for (;;) {
        WaitRetrace();
        FlyInStep(demo);
        if (EscDown()) return;
        if (demo.titleMotion.arrivalCount > 10) return;
    }
}

void CircleStep(DemoState& demo) {
    TitleMotion& motion = demo.titleMotion;
    for (int i = 0; i < kTitlePoints; ++i) {
        TitlePointView p(demo.pointTable[i]);
        EraseCirclingPoint(p);
        p.x += std::sin(p.angle) * motion.circleWidth;
        p.y += std::cos(p.angle) * motion.circleHeight;
        // The draw is made for every point, whatever the width.
        const bool widen = Random(demo, 10) == 1;
        if (widen && motion.circleWidth < kMaxCircleWidth) motion.circleWidth += kWidthStep;
        p.angle += kAngleStep;
        DrawPoint(p);
    }
}

void TitleScene(DemoState& demo) {
    std::fill(std::begin(demo.pointTable), std::end(demo.pointTable), PointRecord{});
    FadeToBlack();
    LoadFont(demo.glyphs, "Fontit.DAT");
    FadeInFromBlack(6);
    Typewrite(demo.glyphs, 65, 10, "Thiz is a");
    Typewrite(demo.glyphs, 74, 150, " TORVAX");
    InitTitlePoints(demo);
    demo.titleMotion.circleWidth = 2.4162516;
    demo.titleMotion.circleHeight = 1.8;
    FlyIn(demo);
    StartClock();
    for (;;) {
        WaitRetrace();
        CircleStep(demo);
        if (EscDown()) return;
        if (ReadElapsed() > kCirclingSeconds) return;
    }
}

}  // namespace zp
