// The starfield behind its caption.
#include "demo/starfield.h"

#include <cmath>

#include "demo/demo.h"
#include "support/clock.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

namespace {

// In radians, not degrees: sin(30) is about -0.99 and cos(30) about 0.15, so the stars set off to
// the left and slightly down.
constexpr double kStartDirection = 30.0;
constexpr double kTurn = 0.1;
constexpr double kStarfieldSeconds = 10.0;

// Faster stars are brighter greys of the BIOS palette: 22 to 30.
uint16_t StarColour(double speed) { return static_cast<uint16_t>(2 * Round(speed) + 20); }

// Writes the colour at the star's rounded place unless the caption is there.
void PlotStar(double x, double y, uint16_t colour) {
    const int16_t px = static_cast<int16_t>(Round(x)), py = static_cast<int16_t>(Round(y));
    // Erasing passes through the same test, so neither a star nor its removal damages the caption.
    // Star colours end at 30 and are never taken for caption pixels.
    if (GetPixel(px, py) != kCaptionColour) PutPixel(px, py, colour);
}

void SetUpStars(DemoState& demo) {
    for (int i = kFirstStar; i <= kLastStar; ++i) {
        StarView s(demo.pointTable[i]);
        s.x = Random(demo, 320);
        s.y = Random(demo, 200);
        s.speed = Random(demo, 5) + 1;
        s.direction = kStartDirection;
    }
}

}  // namespace

void MoveStars(DemoState& demo, uint16_t frame) {
    for (int i = kFirstStar; i <= kLastStar; ++i) {
        StarView s(demo.pointTable[i]);
        // Erase before x and y change, for the old place is stored nowhere else.
        PlotStar(s.x, s.y, 0);
        s.x = s.x + (s.speed + 1) * std::sin(s.direction);
        s.y = s.y + std::cos(s.direction) * s.speed * 0.303;
        // Each wrap lands on a value the later tests let stand: x 322 becomes 1, which is not
        // below 1.
        if (s.x > 319) s.x = 1;
        if (s.y > 199) s.y = 1;
        if (s.x < 1) s.x = 319;
        if (s.y < 1) s.y = 199;
        if (frame % 10 == 1) s.x = s.x + 1;
        PlotStar(s.x, s.y, StarColour(s.speed));
        if (frame % 5 == 1) s.direction = s.direction + kTurn;
    }
}

void StarfieldScene(DemoState& demo) {
    FadeInFromWhite(6);
    SetVideoMode(kMode13h);
    // Drawn after the mode set, which empties the screen, and before the first star, whose pixel
    // test needs it there.
    DrawText16(100, 100, kCaptionColour, "3D StaRs sUx");
    SetUpStars(demo);
    uint16_t frame = 0;
    StartClock();
    for (;;) {
        WaitRetrace();
        MoveStars(demo, frame);
        frame = static_cast<uint16_t>(frame + 1);
        if (EscDown()) return;
        if (ReadElapsed() > kStarfieldSeconds) return;
    }
}

}  // namespace zp
