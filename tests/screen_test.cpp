/*
 * Checks the pixel, text, line, retrace and mode-set routines on the headless machine. The drawing
 * tests share a pattern: set mode 13h, clear to colour 7, draw in another colour, then read the
 * screen back, mostly as the set of pixels that are no longer 7. Expected glyph shapes come from
 * the ROM font's own bits, so placement and clipping are tested without a stored picture. The
 * retrace and mode tests instead look at what RunOnMachine returns after the program ends: elapsed
 * time, video memory and palette registers.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::RunOnMachine;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that differs from the background colour 7.
Pixels DrawnPixels() {
    // Anything drawn in colour 7 would go unseen here, so callers must draw in a different colour.
    Pixels drawn;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pc::Video()[static_cast<uint16_t>(y * 320 + x)] != 7) drawn.insert({x, y});
    return drawn;
}

// A glyph takes one byte per row, with the leftmost pixel in bit 7. Row 2 of 'A' (65) in the
// 16-row font is byte 65 * 16 + 2 = 1042, and b = 0 tests its 0x80 bit.
bool GlyphBit(const uint8_t* font, int rows, uint8_t ch, int r, int b) {
    return font[ch * rows + r] & (0x80 >> b);
}

}  // namespace

// The outermost columns and rows are refused, so (1,1) and (318,198) are the extreme accepted
// corners. The whole screen is counted because an unclipped (-1,5) would land at offset 1599,
// which is column 319 of row 4.
TEST(PutPixel, WritesOnlyInsideTheFrame) {
    struct Case {
        int x, y;
        bool written;
    } cases[] = {{0, 5, false},   {319, 5, false}, {5, 0, false},   {5, 199, false}, {-1, 5, false},
                 {5, -1, false},  {1, 1, true},    {318, 198, true}, {160, 100, true}};
    for (const Case& c : cases) {
        RunOnMachine([&] {
            pc::SetMode(pc::kMode13h);
            ClearScreen(7);
            PutPixel(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), 9);
            const Pixels drawn = DrawnPixels();
            EXPECT_EQ(drawn.size(), c.written ? 1u : 0u) << c.x << "," << c.y;
            if (c.written) {
                EXPECT_EQ(GetPixel(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), 9);
            }
        });
    }
}

TEST(ScreenColour, OnlyTheLowByteCounts) {
    RunOnMachine([] {
        pc::SetMode(pc::kMode13h);
        ClearScreen(0x1FF);
        // PutPixel refuses (0,0), so this reads what ClearScreen itself left there.
        EXPECT_EQ(GetPixel(0, 0), 0xFF);
        PutPixel(10, 10, 0x105);
        EXPECT_EQ(GetPixel(10, 10), 5);
    });
}

TEST(DrawText, FirstCharacterPlaces) {
    RunOnMachine([] {
        InitRomFont();
        pc::SetMode(pc::kMode13h);
        const uint8_t* tall = pc::RomFont8x16();
        const uint8_t* small = pc::RomFont8x8();

        ClearScreen(7);
        DrawText16(0, 20, 12, "A");
        Pixels expected;
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b)
                if (GlyphBit(tall, 16, 'A', r, b)) expected.insert({8 + b, 20 + r});
        // Without this, a font that reads as blank would let the comparison pass with nothing
        // drawn.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(DrawnPixels(), expected) << "DrawText16 starts 8 pixels right of x";

        ClearScreen(7);
        DrawText8(0, 0, 12, "A");
        expected.clear();
        // Drawn at (0,0), the glyph's first row and column fall on the screen edge, so the
        // expected shape starts at 1 in both directions.
        for (int r = 1; r < 8; ++r)
            for (int b = 1; b < 8; ++b)
                if (GlyphBit(small, 8, 'A', r, b)) expected.insert({b, r});
        EXPECT_EQ(DrawnPixels(), expected) << "DrawText8 starts at x; column 0 and row 0 are clipped";
    });
}

TEST(DrawText, SpacesAdvanceAndEmptyTextDrawsNothing) {
    RunOnMachine([] {
        InitRomFont();
        pc::SetMode(pc::kMode13h);
        ClearScreen(7);
        DrawText16(10, 10, 3, "");
        DrawText8(10, 40, 3, "");
        DrawText16(10, 60, 3, " ");
        DrawText8(10, 100, 3, " ");
        EXPECT_TRUE(DrawnPixels().empty());

        DrawText16(10, 60, 3, " A");
        DrawText8(10, 100, 3, " A");
        int minX16 = 999, minX8 = 999;
        // Row 90 separates the two texts: the tall one covers rows 60 to 75, the small one rows
        // 100 to 107. The start value 999 makes the upper bounds below fail if either text drew
        // nothing.
        for (const auto& [x, y] : DrawnPixels()) (y < 90 ? minX16 : minX8) = std::min(y < 90 ? minX16 : minX8, x);
        EXPECT_GE(minX16, 10 + 16);  // the A is character 2: x + 16
        EXPECT_LT(minX16, 10 + 24);
        EXPECT_GE(minX8, 10 + 8);
        EXPECT_LT(minX8, 10 + 16);
    });
}

TEST(DrawText8Shaded, RowColoursWrapPast255) {
    RunOnMachine([] {
        pc::SetMode(pc::kMode13h);
        ClearScreen(7);
        const uint8_t ch = 'M';
        DrawText8Shaded(20, 20, 250, "M");
        const uint8_t* small = pc::RomFont8x8();
        // Row r is drawn in base + 1 + r, cut to a byte: with base 250, row 4 gets 255 and row 5
        // gets 256, which becomes 0.
        const int expectedColour[8] = {251, 252, 253, 254, 255, 0, 1, 2};
        int checked = 0;
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) {
                const uint8_t got = GetPixel(static_cast<int16_t>(20 + b), static_cast<int16_t>(20 + r));
                if (GlyphBit(small, 8, ch, r, b)) {
                    EXPECT_EQ(got, expectedColour[r]) << "row " << r;
                    ++checked;
                } else {
                    EXPECT_EQ(got, 7);
                }
            }
        EXPECT_GT(checked, 0);
    });
}

// A line has as many pixels as its longer distance plus one: (300,10) to (10,150) spans 290
// columns and so has 291. The cases that start at (0,0) also show that DrawLine, unlike PutPixel,
// writes on the screen edge.
TEST(DrawLine, Cases) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels expected;  // empty: only the count and the end points are checked
        int count;
    } cases[] = {
        {50, 50, 50, 50, {{50, 50}}, 1},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}, 4},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}, 4},
        {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}, 4},
        {5, 20, 5, 17, {{5, 17}, {5, 18}, {5, 19}, {5, 20}}, 4},
        {20, 100, 300, 100, {}, 281},
        {300, 10, 10, 150, {}, 291},
        {10, 190, 40, 5, {}, 186},
    };
    for (const Case& c : cases) {
        RunOnMachine([&] {
            pc::SetMode(pc::kMode13h);
            ClearScreen(7);
            DrawLine(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
                     static_cast<int16_t>(c.y2), 255);
            const Pixels drawn = DrawnPixels();
            EXPECT_EQ(static_cast<int>(drawn.size()), c.count) << c.x1 << "," << c.y1;
            if (!c.expected.empty()) {
                EXPECT_EQ(drawn, c.expected);
            }
            // For the long lines, which list no pixels, this and the count are the only checks on
            // the shape.
            EXPECT_TRUE(drawn.count({c.x1, c.y1}) && drawn.count({c.x2, c.y2}));

            // Swapping the end points draws the same pixels.
            ClearScreen(7);
            DrawLine(static_cast<int16_t>(c.x2), static_cast<int16_t>(c.y2), static_cast<int16_t>(c.x1),
                     static_cast<int16_t>(c.y1), 255);
            EXPECT_EQ(DrawnPixels(), drawn);
        });
    }
}

// Equal times for one call and two show that the second call finds the retrace still on and does
// not wait for another.
TEST(WaitRetrace, TwoCallsInOneRetraceReturnAtOnce) {
    const auto once = RunOnMachine([] { WaitRetrace(); });
    const auto twice = RunOnMachine([] {
        WaitRetrace();
        WaitRetrace();
    });
    EXPECT_DOUBLE_EQ(once.seconds, twice.seconds);

    // The 1 ms delay outlasts the retrace, so the second wait runs to the next one. The whole run
    // then takes one frame, 1 / 70.086 s or about 14.27 ms.
    const auto apart = RunOnMachine([] {
        WaitRetrace();
        pc::Delay(1);
        WaitRetrace();
    });
    EXPECT_NEAR(apart.seconds, 1 / 70.086, 1e-6);
}

TEST(SetVideoMode, ClearsMemoryAndLoadsTheDefaultPalette) {
    const auto r = RunOnMachine([] {
        // A byte set beforehand makes the clearing visible; otherwise the zero checked below could
        // have been there from the start.
        pc::Video()[1234] = 9;
        SetVideoMode(kMode13h);
    });
    EXPECT_EQ(r.mode, pc::kMode13h);
    EXPECT_EQ(r.video[1234], 0);
    // Each entry is a register number and its red, green and blue, in the DAC's range of 0 to 63.
    // Register 40, for example, is compared with r.dac[120] to r.dac[122].
    const uint8_t expected[][4] = {{1, 0, 0, 42},  {6, 42, 21, 0},   {15, 63, 63, 63}, {16, 0, 0, 0},
                                   {31, 63, 63, 63}, {32, 0, 0, 63},  {40, 63, 0, 0},   {103, 45, 49, 63},
                                   {104, 0, 0, 28},  {176, 0, 0, 16}, {247, 11, 12, 16}, {255, 0, 0, 0}};
    for (const auto& e : expected)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(r.dac[e[0] * 3 + c], e[c + 1]) << "register " << int(e[0]);
}
