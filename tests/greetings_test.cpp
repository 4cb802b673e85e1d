/*
 * Runs the greetings scene on a headless machine with a generated picture and palette file, and
 * checks the text table, the pixels of the frames and the time taken. The expected screens are
 * drawn from the table's lines over the same formula that fills the picture file, so text and
 * background can be told apart by colour alone. A frame hook follows three chosen pixels through
 * the run, and their colour histories are compared with joined ramps. The timing test works from
 * the machine's trace instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "demo/greetings.h"
#include "demo/scenes.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/palette.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;
using test::RunOnMachine;

namespace {

const std::string kHeader = "GREEtZ G0ES:";
const std::string kClosing = "<-\xFE" "PhUCk!\xFE" "->";

// A background in colours 110 to 189, clear of the text ramp 95 to 108.
uint8_t PictureByte(int x, int y) { return static_cast<uint8_t>(110 + (x * 3 + y) % 80); }

std::vector<uint8_t> PictureFile() {
    std::vector<uint8_t> b(128, 0);
    // The PCX header: run-length coding at 8 bits a pixel, the last column 319 and last row 199
    // counted from 0, and one plane of 320 bytes a row. Words are little-endian, so 319, which is
    // 13Fh, is stored as 3Fh, 01h.
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
    b[8] = 319 & 0xFF, b[9] = 319 >> 8;
    b[10] = 199;
    b[65] = 1;
    b[66] = 320 & 0xFF, b[67] = 320 >> 8;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) b.push_back(PictureByte(x, y));  // plain bytes, below C0h
    // In a PCX file the byte 12 announces the 256-colour palette that fills the last 768 bytes. It
    // is black here; the colours the timing test expects come from the palette file.
    b.push_back(12);
    b.insert(b.end(), 768, 0);
    return b;
}

std::vector<uint8_t> PaletteFile() {
    std::vector<uint8_t> file(8 * 768);
    // 768 * 5 is a multiple of 64, so without i / 768 the eight palettes would be identical. With
    // it, palette 5 at offset 4 * 768 starts with 4 where palette 1 starts with 0.
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>((i * 5 + i / 768) % 64);
    return file;
}

void WriteFixtures(const DataDirectory& dir) {
    dir.Write("TL_Pik.PCX", PictureFile());
    dir.Write("C00lpal.dat", PaletteFile());
}

// What the running order has done before the scene.
void RunScene() {
    DemoRun run;
    InitRomFont();
    SetVideoMode(kMode13h);
    BlankPalette();
    GreetingsScene();
}

struct Line {
    int16_t y;
    std::string text;
};

std::vector<Line> PageOne() {
    std::vector<Line> lines = {{1, kHeader}};
    // Entries 1 to 12 go to y 16 to 181; entry 1 is blank and leaves a gap below the header.
    for (int k = 1; k <= 12; ++k) lines.push_back({static_cast<int16_t>(15 * k + 1), kGreetingsTable[k]});
    return lines;
}

std::vector<Line> PageTwo() {
    std::vector<Line> lines;
    // Entries 13 to 24 take y 1 to 166, which leaves y 181 for the closing line, the same place as
    // page one's last line.
    for (int k = 0; k <= 11; ++k) lines.push_back({static_cast<int16_t>(15 * k + 1), kGreetingsTable[13 + k]});
    lines.push_back({181, kClosing});
    return lines;
}

// The picture with the lines over it in colour 108, x 213.
std::vector<uint8_t> PictureWith(const std::vector<Line>& lines) {
    std::vector<uint8_t> screen;
    RunOnMachine([&] {
        InitRomFont();
        SetVideoMode(kMode13h);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) pc::Video()[static_cast<uint16_t>(y * 320 + x)] = PictureByte(x, y);
        for (const Line& line : lines) DrawText16(213, line.y, 108, line.text);
        screen.assign(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes);
    });
    return screen;
}

// Works as a test for text because the picture starts at colour 110 and the text ramp ends at 108,
// so a glyph pixel can't equal the picture byte below it.
bool IsPicture(const std::vector<uint8_t>& screen, int i) { return screen[i] == PictureByte(i % 320, i / 320); }

// The first pixel in the rows that is a glyph pixel of one screen and not of the other.
int GlyphPixel(const std::vector<uint8_t>& in, const std::vector<uint8_t>& notIn, int top, int bottom) {
    // Both row bounds are included. A result of -1 means there is no such pixel, which the caller
    // has to check before using it as an index.
    for (int i = top * 320; i < (bottom + 1) * 320; ++i)
        if (!IsPicture(in, i) && IsPicture(notIn, i)) return i;
    return -1;
}

std::vector<int> Ramp(int from, int to) {
    std::vector<int> colours;
    // Both ends belong to the ramp, whichever way it runs: 108 to 95 gives 14 colours, 96 to 108
    // gives 13.
    for (int c = from;; c += from < to ? 1 : -1) {
        colours.push_back(c);
        if (c == to) return colours;
    }
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

TEST(GreetingsTable, HeaderBlankLineNamesAndClosingLine) {
    EXPECT_EQ(kGreetingsTable[0], kHeader);
    EXPECT_EQ(kGreetingsTable[1], std::string(12, ' '));
    EXPECT_EQ(kGreetingsTable[25], kClosing);
    for (int i = 2; i <= 24; ++i) {
        const std::string name = kGreetingsTable[i];
        // Finds the last character before the dots: a name stored as AB.... gives 1, and the part
        // up to there must hold no dot. An entry of dots alone gives npos and stops the test.
        const size_t end = name.find_last_not_of('.');
        ASSERT_NE(end, std::string::npos) << i;
        EXPECT_NE(name[0], ' ') << name;
        EXPECT_EQ(name.substr(0, end + 1).find('.'), std::string::npos) << name << ": padded on the right only";
    }
}

TEST(GreetingsScene, PagesAreRecolouredInPlaceAndEndInColour108) {
    DataDirectory dir("greetings-pages");
    WriteFixtures(dir);
    const std::vector<uint8_t> pageOne = PictureWith(PageOne()), pageTwo = PictureWith(PageTwo());
    // The scene does not restore the picture under page one, so the final screen holds the glyphs
    // of both pages on top of each other.
    std::vector<Line> both = PageOne();
    for (const Line& line : PageTwo()) both.push_back(line);
    const std::vector<uint8_t> expected = PictureWith(both);

    const int header = GlyphPixel(pageOne, pageTwo, 1, 16);
    const int closing = GlyphPixel(pageTwo, pageOne, 181, 196);
    // A pixel covered by glyphs of both pages goes through both pages' fades, while the header and
    // closing pixels go through one each.
    int shared = -1;
    for (int i = 0; i < pc::kScreenBytes && shared < 0; ++i)
        if (!IsPicture(pageOne, i) && !IsPicture(pageTwo, i)) shared = i;
    ASSERT_GE(header, 0);
    ASSERT_GE(closing, 0);
    ASSERT_GE(shared, 0);

    // From the frame that first shows the picture on: pixels outside the
    // glyphs keep it, glyph pixels show it or a colour of the text ramp.
    pc::headless::Settings settings = dir.Settings();
    bool pictureShown = false;
    int badFrames = 0;
    std::map<int, std::vector<int>> seen;  // the chosen pixels' colours, as they change
    settings.onFrame = [&](const pc::Frame& f) {
        // Frames before the picture is up are skipped. The two corners, colours 110 and 146, are
        // enough to recognise it, as they lie outside the text columns.
        if (!pictureShown) pictureShown = f.pixels[0] == PictureByte(0, 0) && f.pixels[63999] == PictureByte(319, 199);
        if (!pictureShown) return;
        for (int i = 0; i < pc::kScreenBytes; ++i) {
            const uint8_t p = f.pixels[i];
            const bool isPicture = p == PictureByte(i % 320, i / 320);
            if (!(isPicture || (!IsPicture(expected, i) && p >= 95 && p <= 108))) {
                ++badFrames;
                break;
            }
        }
        for (int at : {header, closing, shared}) {
            std::vector<int>& colours = seen[at];
            // Only changes are recorded, so a colour held over many frames, as in the 3 s pause,
            // counts once.
            if (colours.empty() || colours.back() != f.pixels[at]) colours.push_back(f.pixels[at]);
        }
    };
    const auto r = RunOnMachine(RunScene, settings);
    ASSERT_EQ(r.exitStatus, 0) << r.console;
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(badFrames, 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.video.begin()))
        << "header at y 1, closing line at y 181, both pages in colour 108, columns 221 to 316";
    for (int i = 0; i < pc::kScreenBytes; ++i) {
        if (!IsPicture(expected, i)) {
            // The text is 12 characters of 8 pixels, 96 columns from 221 to 316.
            ASSERT_TRUE(i % 320 >= 221 && i % 320 <= 316 && i / 320 >= 1 && i / 320 <= 196) << i;
        }
    }

    // Each page shows first in 108 and last in 95, and fades out back to 108.
    const auto from = [](int at) { return std::vector<int>{PictureByte(at % 320, at / 320)}; };
    // The way up starts at 96 because the 95 that ends the way down is already recorded, and a
    // repeated colour adds no entry.
    const std::vector<int> fade = Joined({Ramp(108, 95), Ramp(96, 108)});
    const std::vector<int> headerColours = Joined({from(header), fade});
    const std::vector<int> closingColours = Joined({from(closing), fade});
    // Page two starts in 108, where page one's fade left this pixel, so its first visible change
    // is to 107.
    const std::vector<int> sharedColours = Joined({from(shared), fade, Ramp(107, 95), Ramp(96, 108)});
    EXPECT_EQ(seen[header], headerColours) << "page one only";
    EXPECT_EQ(seen[closing], closingColours) << "page two only";
    EXPECT_EQ(seen[shared], sharedColours) << "both pages";
}

// Two fades of 14 steps a page, a retrace and 50 ms each, and 3 s between:
// about 2 x (0.7 + 3 + 0.7) seconds after the fade-in, with Esc or without.
TEST(GreetingsScene, TakesItsTimeWhetherOrNotEscIsHeld) {
    DataDirectory dir("greetings-timing");
    WriteFixtures(dir);
    const std::vector<uint8_t> palettes = PaletteFile();
    double seconds[2] = {};
    for (bool esc : {false, true}) {
        pc::headless::Settings settings = dir.Settings();
        if (esc) settings.esc.push_back({});
        const auto r = RunOnMachine(RunScene, settings);
        ASSERT_EQ(r.exitStatus, 0) << r.console;
        EXPECT_EQ(test::CountEvents(r, "delay 50"), 4 * 14);
        EXPECT_EQ(test::CountEvents(r, "delay 3000"), 2);
        EXPECT_EQ(test::CountEvents(r, "delay 10"), 64) << "the fade-in of palette 5";
        EXPECT_EQ(test::CountEvents(r, "dac"), 1 + 64) << "the blank palette and the fade-in, nothing else";
        // Palette 5 is the fifth block of the file. The comparison covers 765 bytes, colours 0 to
        // 254, and leaves colour 255 out.
        EXPECT_TRUE(std::equal(palettes.begin() + 4 * 768, palettes.begin() + 4 * 768 + 765, r.dac.begin()));

        double fadeEnd = 0;
        // Each match overwrites the one before, so the last 10 ms delay counts: its start time
        // plus its length is the end of the fade-in.
        for (const std::string& line : r.trace)
            if (test::Event(line) == "delay 10") fadeEnd = std::stod(line) + 0.010;
        const double after = r.seconds - fadeEnd;
        // 56 steps of 50 ms and two pauses of 3 s make 8.8 s. The upper bound adds at most one
        // retrace period a step, 56 / 70.086 or about 0.8 s.
        EXPECT_GE(after, 8.8) << esc;
        EXPECT_LE(after, 8.8 + 56 / 70.086) << esc;
        seconds[esc] = r.seconds;
    }
    // The times are compared exactly, so a run with Esc must match the other to the last bit.
    EXPECT_EQ(seconds[0], seconds[1]) << "Esc does not shorten the scene";
}
