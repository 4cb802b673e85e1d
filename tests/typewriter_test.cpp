/*
 * Checks the typewriter from character to pixel, using fonts built in memory whose pixels, colours
 * and extents are known. A drawing test writes its font into a DataDirectory, RunWithFont loads it
 * on a headless machine and runs the drawing, and the result gives the final screen, the trace and
 * the elapsed time to compare. The font file must be there before the run, since LoadFont ends the
 * program without it. Glyphs count from 1 in the helpers here, with 0 for no glyph, while the
 * loaded GlyphTable counts from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <vector>

#include "demo/demo.h"
#include "demo/typewriter.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;

namespace {

// 24 columns of 43 pixels are 1032 bytes, followed by two 16-bit extents.
constexpr int kRecordBytes = 1036;
// Not 0, so that a transparent pixel wrongly drawn as colour 0 would show up against it.
constexpr uint8_t kBackground = 7;

// A record's pixel (column i, row j) and its last column and row.
void SetPixel(std::vector<uint8_t>& file, int glyph, int i, int j, uint8_t p) {
    // Pixels run down each column: glyph 2, column 1, row 2 is byte 1036 + 43 + 2 = 1081.
    file[static_cast<size_t>((glyph - 1) * kRecordBytes + i * 43 + j)] = p;
}
void SetExtent(std::vector<uint8_t>& file, int glyph, uint16_t lastColumn, uint16_t lastRow) {
    uint8_t* r = file.data() + (glyph - 1) * kRecordBytes;
    // Both extents are stored low byte first, and each is the last index, one less than the size.
    r[1032] = lastColumn & 0xFF, r[1033] = lastColumn >> 8;
    r[1034] = lastRow & 0xFF, r[1035] = lastRow >> 8;
}

// Glyph k a solid block in colour k, W = (k - 1) mod 24 and H = 10 + k, with
// bytes set beyond its extent too, which must never be drawn.
std::vector<uint8_t> BlockFont() {
    std::vector<uint8_t> file(25 * kRecordBytes);
    for (int k = 1; k <= 25; ++k) {
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 43; ++j) SetPixel(file, k, i, j, static_cast<uint8_t>(k));
        // The widths start over after glyph 24: glyph 24 has last column 23, and glyph 25 has 0, a
        // single column.
        SetExtent(file, k, static_cast<uint16_t>((k - 1) % 24), static_cast<uint16_t>(10 + k));
    }
    return file;
}

// The body runs after the screen is filled with the background and the font is loaded, so whatever
// differs from kBackground in the result was drawn by the body. The settings must come from the
// directory that holds the font.
pc::headless::Result RunWithFont(const std::function<void(const GlyphMemory&)>& body,
                                 pc::headless::Settings settings) {
    return test::RunOnMachine(
        [&] {
            DemoRun run;
            SetVideoMode(kMode13h);
            ClearScreen(kBackground);
            LoadFont(run.State().glyphs, "Fontit.DAT");
            body(run.State().glyphs);
        },
        settings);
}

struct Segment {
    int start, width, colour;
    bool operator==(const Segment&) const = default;
};

// Lets a failed comparison print its segments readably.
std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "{" << s.start << "," << s.width << "," << s.colour << "}";
}

// Runs of one colour other than the background along a screen row.
std::vector<Segment> Segments(const std::vector<uint8_t>& video, int y) {
    std::vector<Segment> runs;
    for (int x = 0; x < 320; ++x) {
        const uint8_t c = video[static_cast<size_t>(y * 320 + x)];
        if (c == kBackground) continue;
        // A run goes on only if it touches the previous pixel. The two l's of "called" share
        // colour 12 but stay separate, as columns 126 to 128 between them are background.
        if (!runs.empty() && runs.back().colour == c && runs.back().start + runs.back().width == x)
            ++runs.back().width;
        else
            runs.push_back({x, 1, c});
    }
    return runs;
}

}  // namespace

// Letters after W move down by one, so X is 23 and Z is 25, and both cases share a glyph. The last
// row holds the characters just outside A to Z and a to z, plus two bytes above 127, which are
// negative where char is signed; all of them must give 0.
TEST(GlyphIndex, LettersWithoutW) {
    struct Case {
        const char* text;
        std::vector<int> glyphs;
    } cases[] = {
        {"demo called", {4, 5, 13, 15, 0, 3, 1, 12, 12, 5, 4}},
        {" TORVAX", {0, 20, 15, 18, 22, 1, 23}},
        {"AVXYZ avxyz", {1, 22, 23, 24, 25, 0, 1, 22, 23, 24, 25}},
        {"Ww09!.@[`{\x80\xE1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const char* p = c.text; *p; ++p) got.push_back(GlyphIndex(*p));
        EXPECT_EQ(got, c.glyphs) << c.text;
    }
}

TEST(Typewrite, PenMovesByLastColumnPlusFourAndFifteenForASpace) {
    DataDirectory dir("typewrite-pen");
    dir.Write("Fontit.DAT", BlockFont());
    // For "demo called" the pen starts at 40; d has last column 3, so e begins at 40 + 3 + 4 = 47.
    // The o at 71 has last column 14 and ends at 89, and the space brings c to 104.
    struct Case {
        const char* text;
        int x;
        std::vector<Segment> row;  // the letters' top row, left to right
    } cases[] = {
        {"demo called", 40,
         {{40, 4, 4}, {47, 5, 5}, {55, 13, 13}, {71, 15, 15},
          {104, 3, 3}, {110, 1, 1}, {114, 12, 12}, {129, 12, 12}, {144, 5, 5}, {152, 4, 4}}},
        {" ab", 10, {{25, 1, 1}, {29, 2, 2}}},
        // No glyph: the pen moves on as for a space and nothing is drawn.
        {"aWb", 10, {{10, 1, 1}, {29, 2, 2}}},
        {"a1!b", 10, {{10, 1, 1}, {44, 2, 2}}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        const auto r = RunWithFont(
            [&](const GlyphMemory& g) { Typewrite(g, static_cast<int16_t>(c.x), 80, c.text); }, dir.Settings());
        EXPECT_EQ(r.exitStatus, 0) << r.errors;
        EXPECT_EQ(Segments(r.video, 80), c.row) << c.text;
        // The row above must be empty, which shows that y is the letters' top row.
        EXPECT_EQ(Segments(r.video, 79), std::vector<Segment>{}) << c.text;
    }
}

TEST(Typewrite, EveryCharacterTakes100Milliseconds) {
    DataDirectory dir("typewrite-time");
    dir.Write("Fontit.DAT", BlockFont());
    struct Case {
        const char* text;
        int delays;
    } cases[] = {{"demo called", 11}, {" TORVAX", 7}, {"W1 !", 4}, {"", 0}};
    // Spaces and characters without a glyph wait as long as letters: "W1 !" draws nothing and
    // still takes 0.4 seconds.
    for (const Case& c : cases) {
        const auto r = RunWithFont([&](const GlyphMemory& g) { Typewrite(g, 40, 80, c.text); }, dir.Settings());
        EXPECT_EQ(test::CountEvents(r, "delay 100"), c.delays) << c.text;
        // Counting the delays without their length as well shows that there are none of another
        // length.
        EXPECT_EQ(test::CountEvents(r, "delay"), c.delays) << c.text;
        // The tolerance is far below one delay, so a missing or an additional one cannot hide in
        // it.
        EXPECT_NEAR(r.seconds, c.delays * 0.1, 0.015) << c.text;
    }
}

TEST(Typewrite, EachLetterFlashesInColour255FirstAndEscChangesNothing) {
    DataDirectory dir("typewrite-flash");
    dir.Write("Fontit.DAT", BlockFont());
    for (bool esc : {false, true}) {
        std::vector<int> shown;  // colour of the first letter's corner, frame by frame
        pc::headless::Settings s = dir.Settings();
        if (esc) s.esc.push_back({});
        // The pixel at (40, 80) is the top left corner of "d". The "b" starts at column 47 and
        // leaves it alone.
        s.onFrame = [&](const pc::Frame& f) { shown.push_back(f.pixels[80 * 320 + 40]); };
        const auto r = RunWithFont([](const GlyphMemory& g) { Typewrite(g, 40, 80, "db"); }, s);
        // Seven frames a letter: the flash of "d" for the first 100 ms, then its colour 4.
        ASSERT_GE(shown.size(), 13u);
        EXPECT_EQ(shown[2], 255);
        EXPECT_EQ(shown[5], 255);
        EXPECT_EQ(shown[9], 4);
        EXPECT_EQ(shown.back(), 4);
        EXPECT_EQ(test::CountEvents(r, "delay 100"), 2) << "Esc " << esc;
    }
}

TEST(DrawGlyph, OwnOrSingleColourWithinItsExtentAndTheClipRectangle) {
    std::vector<uint8_t> file(25 * kRecordBytes);
    // Glyph 1 a full 24 x 43 with transparent holes; glyph 2 only 6 x 8 of a
    // full record; glyph 3 claims an extent larger than its record.
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 43; ++j) {
            SetPixel(file, 1, i, j, (i + j) % 5 == 0 ? 0 : static_cast<uint8_t>(1 + (i * 43 + j) % 200));
            SetPixel(file, 2, i, j, 9);
            SetPixel(file, 3, i, j, 11);
        }
    SetExtent(file, 1, 23, 42);
    SetExtent(file, 2, 5, 7);
    // Claims 65536 columns and 257 rows. Drawing must stop at the record's own 24 x 43, or it
    // would run on into other records.
    SetExtent(file, 3, 0xFFFF, 0x0100);
    DataDirectory dir("draw-glyph");
    dir.Write("Fontit.DAT", file);

    struct Case {
        // columns and rows are the size expected on the screen before clipping, 0 by 0 for the
        // numbers 0 and 26, which have no glyph.
        int glyph, x, y;
        bool single;
        int columns, rows;
    } cases[] = {
        {1, 20, 30, false, 24, 43}, {1, 20, 30, true, 24, 43},  {2, 100, 100, false, 6, 8},
        {1, 300, 160, false, 24, 43}, {1, -5, -7, true, 24, 43}, {3, 50, 50, false, 24, 43},
        {1, 400, 20, false, 24, 43},  {0, 50, 50, true, 0, 0},   {26, 50, 50, true, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = RunWithFont(
            [&](const GlyphMemory& g) {
                // The colour 0x1F0 does not fit a pixel, so a drawing in a single colour must show
                // its low byte, 0xF0.
                DrawGlyph(g, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<uint8_t>(c.glyph), 0x1F0,
                          c.single);
            },
            dir.Settings());
        int drawn = 0, wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int i = x - c.x, j = y - c.y;
                const bool inside = i >= 0 && i < c.columns && j >= 0 && j < c.rows;
                // For glyphs 0 and 26 inside is never true, so no offset outside the file is read.
                const uint8_t p = inside ? file[static_cast<size_t>((c.glyph - 1) * kRecordBytes + i * 43 + j)] : 0;
                const bool clipped = x < 1 || x > 318 || y < 1 || y > 198;
                // A hole stays background in single colour too. The clip rectangle leaves a border
                // one pixel wide on all four sides.
                const int expected = p == 0 || clipped ? kBackground : c.single ? 0xF0 : p;
                const uint8_t got = r.video[static_cast<size_t>(y * 320 + x)];
                drawn += got != kBackground;
                wrong += got != expected;
            }
        EXPECT_EQ(wrong, 0) << "glyph " << c.glyph << " at " << c.x << "," << c.y;
        // Here the glyph reaches column 323 and row 202. It must be cut at the clip edge, not
        // dropped as a whole.
        if (c.x == 300) {
            EXPECT_GT(drawn, 0);  // cut at column 318 and row 198
        }
    }
}

TEST(LoadFont, ReadsTwentyFiveRecordsOrEndsWithARunTimeError) {
    // 25 records of 1036 bytes are 25900. One byte less is an error, while anything beyond that is
    // ignored.
    struct Case {
        const char* name;
        long bytes;  // negative: no file
        int status;
    } cases[] = {{"missing", -1, 2}, {"empty", 0, 100}, {"short", 25899, 100}, {"exact", 25900, 0}, {"long", 27000, 0}};
    for (const Case& c : cases) {
        DataDirectory dir(std::string("font-") + c.name);
        std::vector<uint8_t> file(static_cast<size_t>(c.bytes < 0 ? 0 : c.bytes));
        // i * 13 alone repeats every 256 bytes; adding i / 256 makes data shifted by a whole block
        // differ.
        for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 13 + i / 256);
        if (c.bytes >= 0) dir.Write("Fontit.DAT", file);
        // Stays false when LoadFont ends the program, because the comparison after it is then
        // never reached.
        bool same = false;
        const auto r = test::RunOnMachine(
            [&] {
                DemoRun run;
                LoadFont(run.State().glyphs, "Fontit.DAT");
                const auto* table = reinterpret_cast<const uint8_t*>(run.State().glyphs.GlyphTable());
                same = std::equal(table, table + 25900, file.begin());
            },
            dir.Settings());
        EXPECT_EQ(r.exitStatus, c.status) << c.name;
        EXPECT_EQ(same, c.status == 0) << c.name;
        if (c.status != 0) {
            const std::regex report("Runtime error " + std::to_string(c.status) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
            EXPECT_TRUE(std::regex_match(r.errors, report)) << r.errors;
        }
    }
}

TEST(PrepareTypewriter, ShowsPalette1AndLoadsTheFont) {
    DataDirectory dir("prepare-typewriter");
    std::vector<uint8_t> palettes(768 * 8);
    for (size_t i = 0; i < palettes.size(); ++i) palettes[i] = static_cast<uint8_t>((i * 5 + i / 768) % 64);
    dir.Write("C00lpal.dat", palettes);
    dir.Write("Fontit.DAT", BlockFont());
    // A value the font does not hold for Z, so the final 0 must have been read from the loaded
    // table.
    uint16_t lastColumnOfZ = 99;
    const auto r = test::RunOnMachine(
        [&] {
            DemoRun run;
            SetVideoMode(kMode13h);
            PrepareTypewriter(run.State().glyphs);
            // Index 24 is glyph 25, whose last column BlockFont sets to (25 - 1) mod 24 = 0.
            const GlyphRecord& z = run.State().glyphs.GlyphTable()[24];
            lastColumnOfZ = static_cast<uint16_t>(z.lastColumn[0] | z.lastColumn[1] << 8);
        },
        dir.Settings());
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    // The first palette of the file, compared for colours 0 to 254, which are 765 bytes.
    EXPECT_TRUE(std::equal(r.dac.begin(), r.dac.begin() + 765, palettes.begin()));
    EXPECT_EQ(lastColumnOfZ, 0);
}
