/*
 * Turns the palette into greys so that the picture on screen loses its colours, then plays a
 * screen being switched off. The ramp has to be in the DAC before the switch-off, because the dot
 * fades by lowering its pixels' colour numbers, and these are brightness levels only under that
 * ramp.
 */
#include "endpart/closing_effects.h"

#include "platform/pc.h"
#include "support/palette.h"
#include "support/screen.h"

namespace zp {

const uint8_t kDotPattern[3][3] = {
    {15, 7, 15},
    {7, 4, 7},
    {15, 7, 15},
};

void ShowGreyRamp(EndpartState& endpart) {
    uint8_t* grey = endpart.greyTable.bytes;
    for (int i = 1; i <= 255; ++i) {
        // Scales 1..255 to the DAC's 0..63: i = 128 gives 31.6, stored as 32.
        const uint8_t g = static_cast<uint8_t>(Round(i * 63.0 / 255.0));
        grey[i * 3] = grey[i * 3 + 1] = grey[i * 3 + 2] = g;
    }
    SetGreyTable(endpart);
}

void SetGreyTable(const EndpartState& endpart) { pc::WriteDacBlock(0, kDacRegisters, endpart.greyTable.bytes); }

void SwitchOff() {
    // 1, 2: a flash of colour 255.
    ClearScreen(255);
    pc::Delay(170);
    ClearScreen(0);
    pc::Delay(10);

    // 3, 4: a line across the middle with an end pixel at each side.
    DrawLine(20, 100, 300, 100, 255);
    PutPixel(19, 100, 170);
    PutPixel(301, 100, 170);

    // 5: erased from both ends, leaving columns 159 to 161.
    for (int16_t i = 1; i <= 140; ++i) {
        // Step 1 removes the end pixels at 19 and 301, step 140 columns 158 and 162.
        PutPixel(static_cast<int16_t>(18 + i), 100, 0);
        PutPixel(static_cast<int16_t>(302 - i), 100, 0);
        pc::Delay(2);
    }

    // 6: the dot.
    for (int16_t a = 1; a <= 3; ++a)
        for (int16_t b = 1; b <= 3; ++b)
            if (kDotPattern[a - 1][b - 1] != 0) PutPixel(static_cast<int16_t>(158 + a), static_cast<int16_t>(98 + b), 255);

    // 7: the dot fades, the corners first.
    for (int step = 0; step < 20; ++step) {
        for (int16_t a = 1; a <= 3; ++a)
            for (int16_t b = 1; b <= 3; ++b) {
                const int16_t x = static_cast<int16_t>(158 + a), y = static_cast<int16_t>(98 + b);
                const int p = kDotPattern[a - 1][b - 1];
                const int v = GetPixel(x, y);
                // The screen itself holds the state of the fade. In 20 steps the centre falls from
                // 255 to 175; a corner stops at 15 after 16 steps, as 15 - 15 is not above 5.
                if (v - p > 5) PutPixel(x, y, static_cast<uint16_t>(v - p));
            }
        pc::Delay(20);
    }

    // 8.
    ClearScreen(0);
}

}  // namespace zp
