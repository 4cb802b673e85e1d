/*
 * Tests the flashing typewriter text against a model of its result and against its timing.
 * AddLetter builds the expected pixels from the ROM font, Drawn reads the real ones back in the
 * same map form, and RunFlashType makes the run between them on a screen cleared to kBackground.
 * The timing tests watch the frames through onFrame, or compare a run with Esc held to a free one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "demo/flash_text.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;

namespace {

// The background must not be a colour that the tested text draws in, or Drawn would miss those
// pixels. It cannot be 0, because the ramp from 250 wraps to 0.
constexpr uint8_t kBackground = 7;

using Pixels = std::map<std::pair<int, int>, int>;  // (x, y) to colour

// The ramp of one 8x8 letter at (x, y), as the clip rectangle lets it show.
void AddLetter(Pixels& pixels, char ch, int x, int y, int colour) {
    // A glyph is eight bytes, one for each row. The mask keeps the index within the 128 characters
    // of the table.
    const uint8_t* glyph = pc::RomFont8x8() + (static_cast<uint8_t>(ch) & 0x7F) * 8;
    // Bit 80h is the leftmost column. Row r takes the colour plus r + 1, so colour 160 gives 161
    // to 168, and colour 250 gives 251 to 255 and then 0, 1 and 2. Only columns 1 to 318 and rows
    // 1 to 198 can show.
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
            if ((glyph[r] & (0x80 >> b)) && x + b >= 1 && x + b <= 318 && y + r >= 1 && y + r <= 198)
                pixels[{x + b, y + r}] = (colour + r + 1) & 0xFF;
}

Pixels Drawn(const std::vector<uint8_t>& video) {
    Pixels drawn;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (video[static_cast<size_t>(y * 320 + x)] != kBackground) drawn[{x, y}] = video[static_cast<size_t>(y * 320 + x)];
    return drawn;
}

pc::headless::Result RunFlashType(int16_t x, int16_t y, uint16_t colour, const Text& text,
                                  pc::headless::Settings settings = {}) {
    return test::RunOnMachine(
        [&] {
            SetVideoMode(kMode13h);
            ClearScreen(kBackground);
            FlashTypeText(x, y, colour, text);
        },
        settings);
}

}  // namespace

TEST(FlashTypeText, LetterIStandsAtXPlus9IInItsRamp) {
    struct Case {
        int x, y, colour;
        const char* text;
    } cases[] = {
        {100, 145, 160, "S   U   X    !"},
        {1, 180, 80, "BOiNG?? OH YEZ...BOINGBOINGBOING..."},
        {250, 30, 250, "AB"},  // the ramp wraps past 255
        {10, 10, 3, ""},
    };
    for (const Case& c : cases) {
        const auto r = RunFlashType(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                                    static_cast<uint16_t>(c.colour), c.text);
        Pixels expected;
        const std::string text = c.text;
        // Letters count from 1, so the first one stands at x + 9 and not at x. With 8 columns to a
        // letter and a step of 9, neighbours do not overlap.
        for (size_t i = 1; i <= text.size(); ++i)
            AddLetter(expected, text[i - 1], c.x + 9 * static_cast<int>(i), c.y, c.colour);
        EXPECT_EQ(Drawn(r.video), expected) << c.text;
    }
    // The fixed x of the spaced line: letters 1, 5, 9 and 14 at 109, 145, 181, 226.
    const auto r = RunFlashType(100, 145, 160, "S   U   X    !");
    std::vector<int> lefts;
    int lastRight = -10;
    for (int x = 0; x < 320; ++x) {
        bool any = false;
        for (int y = 145; y < 153; ++y) any |= r.video[static_cast<size_t>(y * 320 + x)] != kBackground;
        // A single empty column inside a glyph does not start a new letter; it takes at least two.
        // The start value of -10 lets even column 0 open the first group.
        if (any && x > lastRight + 2) lefts.push_back(x);
        if (any) lastRight = x;
    }
    ASSERT_EQ(lefts.size(), 4u);
    const int cells[4] = {109, 145, 181, 226};
    for (int k = 0; k < 4; ++k) {
        // A glyph may leave its first columns empty, so its left edge is only required to fall
        // within its cell of eight.
        EXPECT_GE(lefts[static_cast<size_t>(k)], cells[k]);
        EXPECT_LT(lefts[static_cast<size_t>(k)], cells[k] + 8);
    }
}

TEST(FlashTypeText, TheThirtyFifthLetterAtX316IsCutAtColumn318) {
    const char* lines[] = {"BOiNG?? OH YEZ...BOINGBOINGBOING...", "BOiNG?? OH YEZ...BOINGBOINGBOINGMMM"};
    for (const char* line : lines) {
        const auto r = RunFlashType(1, 180, 80, line);
        int inLastCell = 0;
        for (int y = 0; y < 200; ++y) {
            EXPECT_EQ(r.video[static_cast<size_t>(y * 320 + 319)], kBackground);
            for (int x = 316; x <= 318; ++x) inLastCell += r.video[static_cast<size_t>(y * 320 + x)] != kBackground;
        }
        // The 35th letter stands at 1 + 9 * 35 = 316, so only its columns 0 to 2 reach the screen,
        // at 316 to 318. The ink in those must match what was drawn; the rest is counted as cut.
        const uint8_t* glyph = pc::RomFont8x8() + static_cast<uint8_t>(line[34]) * 8;
        int wanted = 0, cut = 0;
        for (int row = 0; row < 8; ++row)
            for (int b = 0; b < 8; ++b)
                if (glyph[row] & (0x80 >> b)) (b <= 2 ? wanted : cut)++;
        EXPECT_EQ(inLastCell, wanted) << line;
        // The M must have ink beyond the edge, otherwise the check of column 319 would pass with
        // nothing to clip.
        if (line[34] == 'M') {
            EXPECT_GT(cut, 0) << "M passes column 318";
        }
    }
}

TEST(FlashTypeText, ALetterEveryTenthOfASecondFlashingInColour255) {
    const Text text = "S   U   X    !";
    // When each letter's cell first showed the flash and then the ramp.
    std::map<int, double> flashed, ramped;
    pc::headless::Settings s;
    s.onFrame = [&](const pc::Frame& f) {
        for (int i = 1; i <= static_cast<int>(text.size()); ++i) {
            bool flash = false, ramp = false;
            for (int y = 145; y < 153; ++y)
                for (int x = 100 + 9 * i; x < 108 + 9 * i; ++x) {
                    // The flash is colour 255, and the ramp of colour 160 covers 161 to 168, so
                    // one pixel is enough to tell the two phases apart.
                    const uint8_t c = f.pixels[y * 320 + x];
                    flash |= c == 255;
                    ramp |= c >= 161 && c <= 168;
                }
            // Only the first sighting is kept, so the times are those of the change and not of the
            // latest frame.
            if (flash && !flashed.count(i)) flashed[i] = f.seconds;
            if (ramp && !ramped.count(i)) ramped[i] = f.seconds;
        }
    };
    const auto r = RunFlashType(100, 145, 160, text, s);
    EXPECT_EQ(test::CountEvents(r, "delay"), 0) << "the waits are on the clock";
    const int visible[] = {1, 5, 9, 14};
    for (int i : visible) {
        ASSERT_TRUE(flashed.count(i)) << "letter " << i;
        if (i == 14) continue;  // the call returns before a frame shows the last ramp
        ASSERT_TRUE(ramped.count(i)) << "letter " << i;
        EXPECT_NEAR(ramped[i] - flashed[i], 0.1, 0.025) << "letter " << i;
        EXPECT_FALSE(flashed.count(i + 1)) << "a space draws nothing";
    }
    // Every letter, spaces too, takes one wait of a little over 0.1 s.
    EXPECT_NEAR(flashed[5] - flashed[1], 0.4, 0.06);
    // Letter 14 comes 13 waits after letter 1, spaces included.
    EXPECT_NEAR(flashed[14] - flashed[1], 1.3, 0.15);
    EXPECT_GT(r.seconds, 1.4);
    // Fourteen waits of 0.1 s make 1.4 s, and each may overrun by up to 0.012 s, which puts the
    // limit at 1.568 s.
    EXPECT_LT(r.seconds, 1.4 + 14 * 0.012);
    // No wait after the last letter: the call returns as its ramp is drawn.
    EXPECT_NEAR(r.seconds - flashed[14], 0.1, 0.025);
}

TEST(FlashTypeText, EscHeldTypesAtOnceWithTheSameResult) {
    const Text text = "BOiNG?? OH YEZ...BOINGBOINGBOING...";
    pc::headless::Settings s;
    s.esc.push_back({});
    const auto held = RunFlashType(1, 180, 80, text, s);
    const auto free = RunFlashType(1, 180, 80, text);
    // Esc may shorten the waits but must not skip any drawing, so the final screens have to be
    // identical.
    EXPECT_EQ(held.video, free.video);
    // The line has 35 letters, so the bound allows a millisecond for each, against more than 3.5 s
    // without the key.
    EXPECT_LT(held.seconds, 35 * 0.001) << "each wait ends after one reading of the clock";
    EXPECT_GT(free.seconds, 3.5);
}
