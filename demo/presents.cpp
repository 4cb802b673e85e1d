// The bouncing presents band. One step a frame: a fall speeds up by 0.1 until
// the band passes row 79, a rise takes the speed as upward and slows it by 0.2
// until it is below 1; five bounces, each lower than the last. Nothing is
// cleared between frames.
#include "demo/presents.h"

#include "demo/demo.h"
#include "platform/pc.h"
#include "support/clock.h"
#include "support/files.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr int kBounces = 5;
constexpr double kFallRow = 79;
constexpr double kFallPull = 0.1;
constexpr double kRiseBrake = 0.2;
constexpr double kRiseEndSpeed = 1;

}  // namespace

void LoadPresents(GlyphMemory& glyphs, const std::string& name) {
    ReadDataFile(name, 0, glyphs.PresentsPicture(), kPresentsBytes, ZP_HERE);
}

void ShowPresentsAt(const GlyphMemory& glyphs, int16_t row) {
    // The copy's 16-bit destination wraps inside the segment, as on the adapter.
    const uint16_t start = static_cast<uint16_t>(row * pc::kScreenWidth);
    const uint8_t* picture = glyphs.PresentsPicture();
    pc::VideoMemory& video = pc::Video();
    for (int i = 0; i < kPresentsShownBytes; ++i) video[static_cast<uint16_t>(start + i)] = picture[i];
}

void PresentsScene(GlyphMemory& glyphs) {
    SetVideoMode(kMode13h);
    ClearScreen(0);
    LoadPresents(glyphs, "presents.dat");
    ShowPalette(3);
    double position = 0, speed = 0;

    WaitRetrace();
    speed -= kRiseBrake;
    position -= speed;
    ShowPresentsAt(glyphs, static_cast<int16_t>(Round(position)));

    for (int bounce = 0; bounce < kBounces; ++bounce) {
        do {
            WaitRetrace();
            speed += kFallPull;
            position += speed;
            ShowPresentsAt(glyphs, static_cast<int16_t>(Round(position)));
        } while (!(EscDown() || position > kFallRow));
        do {
            WaitRetrace();
            speed -= kRiseBrake;
            position -= speed;
            ShowPresentsAt(glyphs, static_cast<int16_t>(Round(position)));
        } while (!(EscDown() || speed < kRiseEndSpeed));
    }
}

}  // namespace zp
