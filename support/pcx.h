// The PCX picture loader: a 320x200 picture, version 5, 8 bits, one plane,
// run-length encoded, with its 256-colour palette at the end of the file.
#pragma once

#include <cstdint>

#include "support/support.h"

namespace zp {

// The first 128 bytes of a PCX file, as stored.
struct PcxHeaderRecord {
    uint8_t manufacturer;  // 10
    uint8_t version;       // 5
    uint8_t encoding;
    uint8_t bitsPerPixel;  // 8
    uint16_t xMin, yMin, xMax, yMax;
    uint8_t unused1[53];
    uint8_t planes;        // 1
    uint16_t bytesPerLine;
    uint8_t unused2[60];
};

// Decodes the picture into memory and copies it to the screen in one block.
// switchMode sets mode 13h first; filePalette writes the file's palette to
// all 256 DAC registers through the ports. A file that cannot be opened or
// is no such picture ends the program with a message.
void LoadPcx(const Text& name, bool switchMode, bool filePalette);

}  // namespace zp
