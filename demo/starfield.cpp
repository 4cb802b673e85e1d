// The starfield behind its caption.
#include "demo/starfield.h"

#include <cmath>

#include "demo/demo.h"
#include "support/clock.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

namespace {

// A star's values in its PointRecord; the third is not used.
constexpr int kX = 0, kY = 1, kDirection = 3, kSpeed = 4;

constexpr double kStartDirection = 30.0;
constexpr double kTurn = 0.1;
constexpr double kStarfieldSeconds = 10.0;

// Faster stars are brighter greys of the BIOS palette: 22 to 30.
uint16_t StarColour(double speed) { return static_cast<uint16_t>(2 * Round(speed) + 20); }

// Writes the colour at the star's rounded place unless the caption is there.
void PlotStar(double x, double y, uint16_t colour) {
    const int16_t px = static_cast<int16_t>(Round(x)), py = static_cast<int16_t>(Round(y));
    if (GetPixel(px, py) != kCaptionColour) PutPixel(px, py, colour);
}

void SetUpStars() {
    for (int i = kFirstStar; i <= kLastStar; ++i) {
        double* v = Demo().pointTable[i].values;
        v[kX] = Random(320);
        v[kY] = Random(200);
        v[kSpeed] = Random(5) + 1;
        v[kDirection] = kStartDirection;
    }
}

}  // namespace

void MoveStars(uint16_t frame) {
    for (int i = kFirstStar; i <= kLastStar; ++i) {
        double* v = Demo().pointTable[i].values;
        PlotStar(v[kX], v[kY], 0);
        v[kX] = v[kX] + (v[kSpeed] + 1) * std::sin(v[kDirection]);
        v[kY] = v[kY] + std::cos(v[kDirection]) * v[kSpeed] * 0.303;
        if (v[kX] > 319) v[kX] = 1;
        if (v[kY] > 199) v[kY] = 1;
        if (v[kX] < 1) v[kX] = 319;
        if (v[kY] < 1) v[kY] = 199;
        if (frame % 10 == 1) v[kX] = v[kX] + 1;
        PlotStar(v[kX], v[kY], StarColour(v[kSpeed]));
        if (frame % 5 == 1) v[kDirection] = v[kDirection] + kTurn;
    }
}

void StarfieldScene() {
    FadeInFromWhite(6);
    SetVideoMode(kMode13h);
    DrawText16(100, 100, kCaptionColour, "3D StaRs sUx");
    SetUpStars();
    uint16_t frame = 0;
    StartClock();
    for (;;) {
        WaitRetrace();
        MoveStars(frame);
        frame = static_cast<uint16_t>(frame + 1);
        if (EscDown()) return;
        if (ReadElapsed() > kStarfieldSeconds) return;
    }
}

}  // namespace zp
