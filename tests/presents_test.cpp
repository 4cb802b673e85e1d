#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <vector>

#include "demo/demo.h"
#include "demo/presents.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;

namespace {

// Band byte i is 1 + its row, so rows 0 to 54 read 1 to 55; the bytes past
// the shown 17,500 are 250, which must never reach the screen.
std::vector<uint8_t> RowCodedBand() {
    std::vector<uint8_t> band(25'900, 250);
    for (int i = 0; i < kPresentsShownBytes; ++i) band[static_cast<size_t>(i)] = static_cast<uint8_t>(1 + i / 320);
    return band;
}

std::vector<uint8_t> PaletteFile() {
    std::vector<uint8_t> file(768 * 8);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>((i * 3 + i / 768 * 7) % 64);
    return file;
}

// The screen row of the band's first byte: where column 0 reads 1 to 54 down
// 54 rows, as only the latest copy does; -1 when there is none.
int BandRow(const uint8_t* pixels) {
    for (int top = 0; top + 54 <= 200; ++top) {
        bool whole = true;
        for (int k = 0; k < 54 && whole; ++k) whole = pixels[(top + k) * 320] == 1 + k;
        if (whole) return top;
    }
    return -1;
}

struct SceneRun {
    pc::headless::Result result;
    // The band's row after every step: each displayed frame shows one, and
    // the scene returns right after its last copy, before a frame shows it.
    std::vector<int> rows;
    // Steps from the scene's length: the first at retrace 0, one a retrace.
    int steps = 0;
};

SceneRun RunScene(bool escHeld) {
    DataDirectory dir(escHeld ? "presents-esc" : "presents");
    dir.Write("presents.dat", RowCodedBand());
    dir.Write("C00lpal.dat", PaletteFile());
    SceneRun run;
    pc::headless::Settings s = dir.Settings();
    if (escHeld) s.esc.push_back({});
    s.onFrame = [&](const pc::Frame& f) { run.rows.push_back(BandRow(f.pixels)); };
    run.result = test::RunOnMachine([] {
        DemoRun demo;
        PresentsScene(demo.State().glyphs);
    }, s);
    run.rows.push_back(BandRow(run.result.video.data()));
    run.steps = Round(run.result.seconds * 70.086) + 1;
    return run;
}

// The rows where the band turned from rising to falling, or stopped rising.
std::vector<int> Turns(const std::vector<int>& rows) {
    std::vector<int> turns;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] < rows[i - 1] && (i + 1 == rows.size() || rows[i] <= rows[i + 1])) turns.push_back(rows[i]);
    return turns;
}

}  // namespace

TEST(ShowPresentsAt, CopiesTheShownBytesFromRowTimes320AndNothingElse) {
    struct Case {
        int16_t row;
        uint16_t start;
    } cases[] = {{0, 0}, {79, 79 * 320}, {82, 82 * 320}, {200, 64000}, {-1, 65216}, {205, 64}};
    const std::vector<uint8_t> band = RowCodedBand();
    for (const Case& c : cases) {
        DataDirectory dir("presents-copy");
        dir.Write("presents.dat", band);
        const auto r = test::RunOnMachine(
            [&] {
                DemoRun demo;
                LoadPresents(demo.State().glyphs, "presents.dat");
                std::fill_n(pc::Video().bytes, 65536, uint8_t{199});
                ShowPresentsAt(demo.State().glyphs, c.row);
            },
            dir.Settings());
        int changed = 0, wrong = 0;
        for (int offset = 0; offset < 65536; ++offset) {
            const int i = (offset - c.start + 65536) % 65536;  // byte of the band that belongs here
            const uint8_t expected = i < kPresentsShownBytes ? band[static_cast<size_t>(i)] : 199;
            changed += r.video[static_cast<size_t>(offset)] != 199;
            wrong += r.video[static_cast<size_t>(offset)] != expected;
        }
        EXPECT_EQ(changed, kPresentsShownBytes) << "row " << c.row;
        EXPECT_EQ(wrong, 0) << "row " << c.row;
    }
}

TEST(PresentsScene, WithEscHeldEachOfTheElevenLoopsEndsAfterOneFrame) {
    const SceneRun run = RunScene(true);
    EXPECT_EQ(run.result.exitStatus, 0) << run.result.errors;
    EXPECT_EQ(run.steps, 11);
    EXPECT_EQ(run.rows.size(), 11u) << "one step a frame";
    // 0.2, 0.1, 0.4, then a little up and down near the top.
    for (int row : run.rows) {
        EXPECT_GE(row, 0);
        EXPECT_LE(row, 1);
    }
}

TEST(PresentsScene, BouncesFiveTimesAndRestsNearRow79) {
    const SceneRun run = RunScene(false);
    const pc::headless::Result& r = run.result;
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_EQ(r.trace.empty() ? "" : test::Event(r.trace[0]), "mode 13h");
    EXPECT_NEAR(run.steps, 117, 2);
    EXPECT_EQ(run.rows.size(), static_cast<size_t>(run.steps)) << "one step a frame";
    EXPECT_EQ(run.rows.front(), 0);
    int lowest = 0;
    for (size_t i = 1; i < run.rows.size(); ++i) {
        EXPECT_LE(std::abs(run.rows[i] - run.rows[i - 1]), 4) << "step " << i;
        lowest = std::max(lowest, run.rows[i]);
    }
    EXPECT_EQ(lowest, 82) << "the first fall";
    const std::vector<int> turns = Turns(run.rows);
    const std::vector<int> expectedTurns = {45, 64, 73, 77, 79};
    ASSERT_EQ(turns.size(), expectedTurns.size());
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], expectedTurns[i], 1) << "turn " << i;

    // At rest: the band from row 79 with the 220 bytes of its 55th row, and
    // above and below it what the earlier frames left.
    const int rest = run.rows.back();
    EXPECT_NEAR(rest, 79, 1);
    for (int x = 0; x < 320; ++x) {
        const uint8_t last = r.video[static_cast<size_t>((rest + 54) * 320 + x)];
        if (x < 220) {
            EXPECT_EQ(last, 55) << x;
        } else {
            EXPECT_NE(last, 55) << x;
        }
    }
    EXPECT_NE(r.video[static_cast<size_t>((rest - 1) * 320)], 0) << "the trail of the earlier frames stays";
    EXPECT_NE(r.video[static_cast<size_t>((rest + 55) * 320)], 0) << "the trail of the earlier frames stays";
    for (uint8_t b : r.video) ASSERT_NE(b, 250) << "bytes past the shown part never reach the screen";
}

TEST(PresentsScene, MissingOrShortPictureEndsInGraphicsMode) {
    struct Case {
        const char* name;
        long bytes;  // negative: no file
        int status;
    } cases[] = {{"missing", -1, 2}, {"short", 25'899, 100}};
    for (const Case& c : cases) {
        DataDirectory dir(std::string("presents-") + c.name);
        if (c.bytes >= 0) dir.Write("presents.dat", std::vector<uint8_t>(static_cast<size_t>(c.bytes), 3));
        dir.Write("C00lpal.dat", PaletteFile());
        const auto r = test::RunOnMachine(
            [] {
                DemoRun demo;
                PresentsScene(demo.State().glyphs);
            },
            dir.Settings());
        EXPECT_EQ(r.exitStatus, c.status) << c.name;
        EXPECT_EQ(r.mode, pc::kMode13h) << c.name;
        const std::regex report("Runtime error " + std::to_string(c.status) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
        EXPECT_TRUE(std::regex_match(r.errors, report)) << r.errors;
        EXPECT_EQ(test::CountEvents(r, "dac"), 0) << "palette 3 comes after the picture";
    }
}
