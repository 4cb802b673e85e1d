// The palette file "C00lpal.dat", the working palette and the fades. The DAC
// is reached for registers 0 to 254 only: 255 keeps what a mode set or a
// picture's palette put there.
#pragma once

#include <cstdint>

#include "support/support.h"

namespace zp {

constexpr int kDacRegisters = 255;

// Palette n (1..43; 0 reads palette 1) of the palette file into destination.
void LoadPalette(uint8_t n, Palette& destination);
// The working palette to the DAC, and back.
void SetPalette();
void GetPalette();
// Palette n at once, without a retrace wait.
void ShowPalette(uint8_t n);
// 64 steps of retrace, DAC write and 10 ms each.
void FadeToBlack();
void FadeInFromBlack(uint8_t n);
void FadeToWhite();
void FadeInFromWhite(uint8_t n);
// Registers 0 to 254 black at once.
void BlankPalette();

}  // namespace zp
