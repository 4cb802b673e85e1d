/*
 * Loads 768-byte palettes from a data file and fades the DAC through the one shared working
 * palette. Each fade first reads the DAC into that buffer, overwriting what it held, then takes 64
 * steps of a retrace wait, a DAC write, a change of the bytes toward the level and a delay.
 */
#include "support/palette.h"

#include <algorithm>

#include "platform/pc.h"
#include "support/files.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr long kPaletteBytes = 768;
constexpr int kFadeStepDelayMs = 10;

uint8_t* Working() { return Support().workingPalette.bytes; }

}  // namespace

void LoadPalette(uint8_t n, Palette& destination) {
    // Palettes count from 1, so 3 starts at byte 1536; 0 reads the same block as 1.
    const long position = n > 1 ? (n - 1) * kPaletteBytes : 0;
    ReadDataFile("C00lpal.dat", position, destination.bytes, kPaletteBytes, ZP_HERE);
}

void SetPalette() { pc::WriteDacBlock(0, kDacRegisters, Working()); }

void GetPalette() { pc::ReadDacBlock(0, kDacRegisters, Working()); }

void ShowPalette(uint8_t n) {
    LoadPalette(n, Support().workingPalette);
    SetPalette();
}

// Toward black or from it, the bytes change before the DAC write.
void FadeToBlack() {
    GetPalette();
    uint8_t* p = Working();
    for (int level = 63; level >= 0; --level) {
        WaitRetrace();
        // A byte of 40 keeps its value down to level 40, then follows the level to 0.
        for (long i = 0; i < kPaletteBytes; ++i) p[i] = std::min<uint8_t>(p[i], static_cast<uint8_t>(level));
        SetPalette();
        pc::Delay(kFadeStepDelayMs);
    }
}

void FadeInFromBlack(uint8_t n) {
    Palette target;
    LoadPalette(n, target);
    GetPalette();
    uint8_t* p = Working();
    for (int level = 0; level <= 63; ++level) {
        WaitRetrace();
        // A byte follows the level until it reaches its target: from 0, a target of 20 stops
        // changing after level 20. Bytes already above their target are not lowered, so this needs
        // a dark start.
        for (long i = 0; i < kPaletteBytes; ++i)
            if (target.bytes[i] > p[i]) p[i] = static_cast<uint8_t>(level);
        SetPalette();
        pc::Delay(kFadeStepDelayMs);
    }
}

// Toward white or from it, the DAC write comes first: the first step shows the
// palette unchanged and the last change is never sent.
void FadeToWhite() {
    GetPalette();
    uint8_t* p = Working();
    for (int level = 0; level <= 63; ++level) {
        WaitRetrace();
        SetPalette();
        // The buffer ends at 63 throughout, but the last write sent bytes raised only to 62.
        for (long i = 0; i < kPaletteBytes; ++i) p[i] = std::max<uint8_t>(p[i], static_cast<uint8_t>(level));
        pc::Delay(kFadeStepDelayMs);
    }
}

void FadeInFromWhite(uint8_t n) {
    Palette target;
    LoadPalette(n, target);
    GetPalette();
    uint8_t* p = Working();
    for (int level = 63; level >= 0; --level) {
        WaitRetrace();
        SetPalette();
        // A higher byte with target 0 reaches 0 only in the buffer; the DAC is left at 1.
        for (long i = 0; i < kPaletteBytes; ++i)
            if (target.bytes[i] < p[i]) p[i] = static_cast<uint8_t>(level);
        pc::Delay(kFadeStepDelayMs);
    }
}

void BlankPalette() {
    std::fill_n(Working(), kPaletteBytes, 0);
    SetPalette();
}

}  // namespace zp
