/*
 * Tests the end part's text and closing effects one at a time, then its whole run, on the headless
 * machine. The single effects run inside RunOnMachine and are judged by the final video memory,
 * the colour registers, the virtual time, or a frame copied by the onFrame hook while the effect
 * is under way. The whole runs go through EndpartMain and are judged by exit status, console text
 * and counts of traced events. The text tests call InitRomFont and set mode 13h before they draw.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "endpart/closing_effects.h"
#include "endpart/credits.h"
#include "endpart/endpart.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/palette.h"
#include "support/screen.h"

using namespace zp;
using test::RunOnMachine;

namespace {

const char kTagline[] = "ZOOPRANK - Puhtaampi ja kuivempi tunne joka päivä arsessasi...\n";

// Every pixel of the screen that is not colour 0, as (x, y, colour).
std::vector<std::tuple<int, int, int>> DrawnPixels(const uint8_t* pixels) {
    // The screen is 320 by 200, so offset 32175 is column 175 of row 100. Pixels are listed in row
    // order, so two lists are equal exactly when the two screens are.
    std::vector<std::tuple<int, int, int>> drawn;
    for (int p = 0; p < 64000; ++p)
        if (pixels[p]) drawn.emplace_back(p % 320, p / 320, pixels[p]);
    return drawn;
}

pc::headless::Result RunEndpart(pc::headless::Settings s) { return pc::headless::Run(EndpartMain, s); }

}  // namespace

TEST(TypeText16, LettersStandTenApartAndFlashInColourPlusTen) {
    std::vector<uint8_t> flashFrame;
    pc::headless::Settings s;
    s.onFrame = [&](const pc::Frame& f) {
        // The empty test keeps the first frame past 0.05 s. Each letter takes about 0.12 s, so
        // that moment lies within the wait of the first one.
        if (flashFrame.empty() && f.seconds > 0.05) flashFrame.assign(f.pixels, f.pixels + 64000);
    };
    const auto typed = RunOnMachine(
        [] {
            EndpartRun run;
            InitRomFont();
            SetVideoMode(kMode13h);
            TypeText16(5, 30, 250, "Ab");
        },
        s);
    const auto drawn = RunOnMachine([] {
        InitRomFont();
        SetVideoMode(kMode13h);
        DrawText16(15, 30, 250, "A");  // letter 1 at x + 10, its pixels from x + 18
        DrawText16(25, 30, 250, "b");
    });
    EXPECT_EQ(DrawnPixels(typed.video.data()), DrawnPixels(drawn.video.data()));
    EXPECT_NEAR(typed.seconds, 2 * 0.12, 0.02);

    // While the first letter waits it shows in (250 + 10) mod 256.
    ASSERT_FALSE(flashFrame.empty());
    const auto flash = DrawnPixels(flashFrame.data());
    ASSERT_FALSE(flash.empty());
    // Only the A can be on the screen yet: its eight columns run from 5 + 18 = 23 to 30, while the
    // b would start at 33.
    for (const auto& [x, y, colour] : flash) {
        EXPECT_EQ(colour, 4);
        EXPECT_GE(x, 23);
        EXPECT_LE(x, 30);
    }
}

// Letter 13 of " BoLT-HeAVeR " would cover columns 308 to 315; it is a blank,
// so the R, letter 12, is the last thing drawn.
TEST(TypeText16, TheLastMemberTextEndsInsideTheScreen) {
    const auto r = RunOnMachine(
        [] {
            EndpartRun run;
            InitRomFont();
            SetVideoMode(kMode13h);
            TypeText16(170, 170, 120, kMemberList[7]);
        },
        [] {
            pc::headless::Settings s;
            s.esc.push_back({});
            return s;
        }());
    // If nothing were drawn, maxX would stay 0 and fail the lower bound below.
    int maxX = 0, maxY = 0, minY = 999;
    for (const auto& [x, y, colour] : DrawnPixels(r.video.data())) {
        EXPECT_EQ(colour, 120);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y), minY = std::min(minY, y);
    }
    // Letter 12 stands at 170 + 120 = 290 with its pixels 8 to 15 columns further on, so the
    // rightmost one must lie between 298 and 305. Letter 13 would start at 308.
    EXPECT_LE(maxX, 170 + 10 * 12 + 15);
    EXPECT_GE(maxX, 170 + 10 * 12 + 8);
    EXPECT_GE(minY, 170);
    EXPECT_LE(maxY, 185);
}

TEST(ShowGreyRamp, SamplesAndRegister255) {
    const auto r = RunOnMachine([] {
        EndpartRun run;
        SetVideoMode(kMode13h);
        // The VGA takes the register number once and then red, green and blue in three writes to
        // the data port. Register 255 gets values that are no grey, so a ramp that overwrote it
        // would show.
        pc::OutPort(pc::kDacWriteIndexPort, 255);
        for (uint8_t c : {9, 8, 7}) pc::OutPort(pc::kDacDataPort, c);
        Support().workingPalette.bytes[30] = 17;
        ShowGreyRamp(run.State());
        EXPECT_EQ(Support().workingPalette.bytes[30], 17) << "the working palette is not touched";
    });
    // The samples agree with i * 63 / 255 rounded to the nearest whole number: 2 gives 0.49 and so
    // 0, 3 gives 0.74 and so 1, 254 gives 62.75 and so 63. Cutting off the fraction would fail at
    // 3.
    const int samples[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {128, 32}, {170, 42}, {254, 63}};
    for (const auto& [i, g] : samples)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(r.dac[i * 3 + c], g) << "register " << i;
    // Register 255 starts at byte 255 * 3 = 765.
    EXPECT_EQ(r.dac[765], 9);
    EXPECT_EQ(r.dac[766], 8);
    EXPECT_EQ(r.dac[767], 7);
}

TEST(SwitchOff, TheLineShrinksToTheDotWhichFades) {
    std::vector<uint8_t> beforeClear;
    pc::headless::Settings s;
    s.onFrame = [&](const pc::Frame& f) {
        // Each frame replaces the one before, so what remains is the last frame before the end at
        // 0.860 s.
        if (f.seconds < 0.86) beforeClear.assign(f.pixels, f.pixels + 64000);
    };
    const auto r = RunOnMachine(
        [] {
            EndpartRun run;
            SetVideoMode(kMode13h);
            SwitchOff();
        },
        s);
    EXPECT_NEAR(r.seconds, 0.860, 0.001);
    EXPECT_TRUE(DrawnPixels(r.video.data()).empty()) << "a black screen at the end";

    // The last frame before the final clear: the faded dot, nothing else.
    ASSERT_FALSE(beforeClear.empty());
    const int dot[3][3] = {{15, 115, 15}, {115, 175, 115}, {15, 115, 15}};
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 3; ++a) EXPECT_EQ(beforeClear[(99 + b) * 320 + 159 + a], dot[b][a]);
    // None of the nine values of the dot is 0, so a count of nine leaves no room for another
    // pixel.
    EXPECT_EQ(DrawnPixels(beforeClear.data()).size(), 9u);
}

TEST(EndpartRun, EscHeldRunsTheFixedPartsAndPrintsTheTagline) {
    pc::headless::Settings s;
    s.dataDirectory = TEST_DATA_DIR;
    // A default span holds Esc down from the start, which cuts the waits short and leaves the
    // parts of fixed length to be counted.
    s.esc.push_back({});
    const auto r = RunEndpart(s);
    EXPECT_EQ(r.exitStatus, 0) << r.console << r.errors;
    EXPECT_EQ(r.console, kTagline);
    EXPECT_EQ(test::CountEvents(r, "delay 60"), 130);
    EXPECT_EQ(test::CountEvents(r, "delay 10"), 64 * 7 + 1);  // seven fades and the switch-off
    EXPECT_EQ(test::CountEvents(r, "delay 2"), 140);
    EXPECT_EQ(test::CountEvents(r, "delay 20"), 20);
    EXPECT_EQ(test::CountEvents(r, "mode 3"), 1);
    EXPECT_EQ(r.mode, pc::kModeText);
}

TEST(EndpartRun, CtrlBreakLetsTheRunFinishThenEndsWith255) {
    pc::headless::Settings s;
    s.dataDirectory = TEST_DATA_DIR;
    s.esc.push_back({});
    s.breakAt = 2.0;
    const auto r = RunEndpart(s);
    EXPECT_EQ(r.exitStatus, 255);
    // The tagline stands before ^C, which shows that the break at 2 s did not cut the run off but
    // took effect after its last output.
    EXPECT_EQ(r.console, std::string(kTagline) + "^C\n");
}

TEST(EndpartRun, AMissingSecondPictureEndsAfterPageOne) {
    test::DataDirectory dir("endpart-no-gfx");
    // Every data file but this one is copied, so the run gets as far as the second picture and
    // fails there for no other reason.
    for (const auto& entry : std::filesystem::directory_iterator(TEST_DATA_DIR))
        if (entry.path().filename() != "GfX.PCX")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename());
    pc::headless::Settings s = dir.Settings();
    s.esc.push_back({});
    const auto r = RunEndpart(s);
    EXPECT_EQ(r.exitStatus, 1);
    // The whole console text is compared, so this also shows that the tagline is not printed after
    // the failure.
    EXPECT_EQ(r.console, "GfX.PCX not found.\n");
    // Page 1 was faded in and out before.
    EXPECT_EQ(test::CountEvents(r, "delay 10"), 64 * 2);
    EXPECT_EQ(test::CountEvents(r, "open GfX.PCX"), 1);
}
