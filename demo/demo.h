// The demo: its entry and the state that one run owns.
#pragma once

#include <cstdint>

#include "support/support.h"

namespace zp {

// 71 columns of 75 palette indices, stored column by column.
constexpr int kSmallPictureColumns = 71;
constexpr int kSmallPictureRows = 75;
constexpr int kSmallPictureBytes = kSmallPictureColumns * kSmallPictureRows;

// One letter of the big font, as stored in "Fontit.DAT": 24 columns of 43
// palette indices (0 transparent), then the last column and last row used.
struct GlyphRecord {
    uint8_t pixels[24 * 43];
    uint8_t lastColumn[2];  // W, low byte first
    uint8_t lastRow[2];     // H, low byte first
};
static_assert(sizeof(GlyphRecord) == 1036);

constexpr int kGlyphCount = 25;
constexpr int kPresentsBytes = 25'900;
static_assert(kGlyphCount * sizeof(GlyphRecord) == kPresentsBytes);

// The memory that is the glyph table or the presents picture, whichever was
// read into it last; so the font is loaded again before each use.
class GlyphMemory {
  public:
    // The glyph table: glyph k (1 to 25) at index k - 1.
    GlyphRecord* GlyphTable() { return reinterpret_cast<GlyphRecord*>(bytes_); }
    const GlyphRecord* GlyphTable() const { return reinterpret_cast<const GlyphRecord*>(bytes_); }
    // The presents picture: rows of 320 palette indices.
    uint8_t* PresentsPicture() { return bytes_; }
    const uint8_t* PresentsPicture() const { return bytes_; }

  private:
    alignas(GlyphRecord) uint8_t bytes_[kPresentsBytes]{};
};

// Five values whose meaning the title scene and the starfield each give
// (TitlePointView, StarView).
struct PointRecord {
    double values[5];
};
constexpr int kPointCount = 302;

// What the title's steps share besides the point table; set before use.
struct TitleMotion {
    double circleWidth;    // grows from 2.4162516 up to 4.0 while the points circle
    double circleHeight;   // 1.8
    uint8_t arrivalCount;  // arrivals over all frames of the fly-in
};

// What one run of the demo owns; the running order passes it to the scenes.
struct DemoState {
    uint8_t smallPicture[kSmallPictureBytes]{};
    GlyphMemory glyphs;
    // The title scene's points, then the starfield's stars.
    PointRecord pointTable[kPointCount]{};
    TitleMotion titleMotion{};
    uint32_t randomSeed = 0;  // never seeded: every run draws the same numbers
};

using DemoRun = ProgramRun<DemoState>;

// The program's pseudo-random generator: an integer 0 to n - 1.
uint16_t Random(DemoState& demo, uint16_t n);

// The program entry: runs the whole show and gives the exit status.
int DemoMain();

}  // namespace zp
