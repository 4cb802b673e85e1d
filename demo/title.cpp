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

// A title point's values in its PointRecord.
constexpr int kX = 0, kY = 1, kColour = 2, kAngle = 3;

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

bool InsidePointBounds(const PointRecord& p) {
    return p.values[kX] > 1 && p.values[kX] < 320 && p.values[kY] > 1 && p.values[kY] < 200;
}

void ErasePoint(const PointRecord& p) {
    const int32_t px = Round(p.values[kX]), py = Round(p.values[kY]);
    if (InsidePointBounds(p) && PointMayWrite(px, py))
        PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), 0);
}

void DrawPoint(const PointRecord& p) {
    const int32_t px = Round(p.values[kX]), py = Round(p.values[kY]);
    if (InsidePointBounds(p) && PointMayWrite(px, py))
        PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<uint16_t>(Round(p.values[kColour])));
}

// The circling erases only where PutPixel can write, and reads nothing elsewhere.
void EraseCirclingPoint(const PointRecord& p) {
    const int32_t px = Round(p.values[kX]), py = Round(p.values[kY]);
    if (InsideFrame(px, py) && PointMayWrite(px, py))
        PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), 0);
}

}  // namespace

TitleMotion& Title() { return Demo().titleMotion; }

void InitTitlePoints() {
    for (int i = 0; i < kTitlePoints; ++i) {
        double* v = Demo().pointTable[i].values;
        v[kX] = 50 * std::sin(i) - 60;
        v[kY] = 50 * std::cos(i) - 60;
        v[kColour] = i / 130.0 * 50 + 41;
        v[kAngle] = v[kY];
    }
}

void FlyInStep() {
    for (int i = 1; i < kTitlePoints; ++i) {
        PointRecord& p = Demo().pointTable[i];
        double* v = p.values;
        ErasePoint(p);
        v[kX] += std::sin(v[kAngle]);
        v[kY] += std::cos(v[kAngle]);
        v[kX] += 1.6;
        v[kY] += 1.2;
        v[kAngle] += kAngleStep;
        if (v[kY] > 150 && v[kX] > 130) ++Title().arrivalCount;
        DrawPoint(p);
    }
}

void FlyIn() {
    Title().arrivalCount = 0;
    for (;;) {
        WaitRetrace();
        FlyInStep();
        if (EscDown()) return;
        if (Title().arrivalCount > 10) return;
    }
}

void CircleStep() {
    for (int i = 0; i < kTitlePoints; ++i) {
        PointRecord& p = Demo().pointTable[i];
        double* v = p.values;
        EraseCirclingPoint(p);
        v[kX] += std::sin(v[kAngle]) * Title().circleWidth;
        v[kY] += std::cos(v[kAngle]) * Title().circleHeight;
        // The draw is made for every point, whatever the width.
        const bool widen = Random(10) == 1;
        if (widen && Title().circleWidth < kMaxCircleWidth) Title().circleWidth += kWidthStep;
        v[kAngle] += kAngleStep;
        DrawPoint(p);
    }
}

void TitleScene() {
    std::fill(std::begin(Demo().pointTable), std::end(Demo().pointTable), PointRecord{});
    FadeToBlack();
    LoadFont("Fontit.DAT");
    FadeInFromBlack(6);
    Typewrite(65, 10, "Thiz is a");
    Typewrite(74, 150, " TORVAX");
    InitTitlePoints();
    Title().circleWidth = 2.4162516;
    Title().circleHeight = 1.8;
    FlyIn();
    StartClock();
    for (;;) {
        WaitRetrace();
        CircleStep();
        if (EscDown()) return;
        if (ReadElapsed() > kCirclingSeconds) return;
    }
}

}  // namespace zp
