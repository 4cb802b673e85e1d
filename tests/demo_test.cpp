// Whole runs of the demo on the headless machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "demo/demo.h"
#include "machine_fixture.h"

namespace {

pc::headless::Result RunDemo(const std::string& dataDirectory, bool escHeld = false) {
    pc::headless::Settings s;
    s.dataDirectory = dataDirectory;
    if (escHeld) s.esc.push_back({});
    return pc::headless::Run(zp::DemoMain, s);
}

}  // namespace

TEST(DemoSmallPicture, MissingOrShortEndsBeforeTheModeSet) {
    struct Case {
        const char* name;
        long bytes;  // negative: no file
        int status;
    } cases[] = {{"missing", -1, 2}, {"short", 5324, 100}, {"empty", 0, 100}};
    for (const Case& c : cases) {
        test::DataDirectory dir(c.name);
        if (c.bytes >= 0) dir.Write("DIXXO.DAT", std::vector<uint8_t>(static_cast<size_t>(c.bytes), 5));
        const auto r = RunDemo(dir.Path());
        EXPECT_EQ(r.exitStatus, c.status) << c.name;
        EXPECT_EQ(r.console, "FuCKa!\n");
        const std::regex report("Runtime error " + std::to_string(c.status) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
        EXPECT_TRUE(std::regex_match(r.errors, report)) << r.errors;
        EXPECT_EQ(test::CountEvents(r, "mode"), 0);
        EXPECT_EQ(test::CountEvents(r, "music"), 0);
        EXPECT_EQ(r.trace.back().substr(r.trace.back().find(' ')), " exit " + std::to_string(c.status));

        const auto again = RunDemo(dir.Path());
        EXPECT_EQ(again.errors, r.errors) << "the code location is stable";
    }
}

TEST(DemoRun, EscHeldFromTheStartRunsEveryFixedPartAndEndsWithStatus0) {
    const auto r = RunDemo(TEST_DATA_DIR, true);
    EXPECT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_EQ(r.console.substr(0, 7), "FuCKa!\n");
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(test::CountEvents(r, "mode 13h"), 3);  // start-up, the presents band, the starfield
    EXPECT_EQ(test::CountEvents(r, "delay 60"), 130);
    EXPECT_EQ(test::CountEvents(r, "volume"), 1 + 65 + 65);
    // The fixed parts: fifteen palette fades of 64 steps, the typing of "demo
    // called" and of the title, the greetings pages' fades and pauses.
    EXPECT_EQ(test::CountEvents(r, "delay 10"), 15 * 64);
    EXPECT_EQ(test::CountEvents(r, "delay 100"), 11 + 16);
    EXPECT_EQ(test::CountEvents(r, "delay 50"), 56);
    EXPECT_EQ(test::CountEvents(r, "delay 3000"), 2);
    double delays = 0;
    for (const std::string& line : r.trace)
        if (test::Event(line).rfind("delay ", 0) == 0) delays += std::stod(test::Event(line).substr(6)) / 1000;
    // Besides the delays only retrace-paced frames pass: the fades' steps, the
    // orbit's drop-in and spiral, a frame or so of each other scene; no wait
    // runs its length.
    const double fadeFrames = 15 * 64 * (1 / 70.086 - 0.010);
    EXPECT_GT(r.seconds, delays + fadeFrames);
    EXPECT_LT(r.seconds, delays + fadeFrames + 2.5);
    EXPECT_EQ(r.trace.back().substr(r.trace.back().find(' ')), " exit 0");
    // The text line comes before anything else is done; only the key is earlier.
    ASSERT_GE(r.trace.size(), 2u);
    EXPECT_EQ(r.trace[0], "0.000000 esc down");
    EXPECT_EQ(test::Event(r.trace[1]), "text \"FuCKa!\\n\"");
}

TEST(DemoMusic, AFailingModuleIsReportedInTextModeWithStatus1) {
    struct Case {
        const char* name;
        std::vector<uint8_t> module;  // empty: no file
        const char* message;
    } cases[] = {{"music-missing", {}, "Soundsystem error: File does not exist\n"},
                 {"music-broken", std::vector<uint8_t>(3000, 0x33), "Soundsystem error: Invalid module file\n"}};
    for (const Case& c : cases) {
        test::DataDirectory dir(c.name);
        dir.Write("DIXXO.DAT", std::vector<uint8_t>(5325, 0));
        if (!c.module.empty()) dir.Write("DEMO.S3M", c.module);
        const auto r = RunDemo(dir.Path());
        EXPECT_EQ(r.exitStatus, 1) << c.name;
        EXPECT_EQ(r.mode, pc::kModeText);
        const std::regex report(std::string("FuCKa!\nMemory avail: [0-9]+\n") + c.message);
        EXPECT_TRUE(std::regex_match(r.console, report)) << r.console;
    }
}

// The sound track's level, in windows of a tenth of a second.
TEST(DemoMusic, TheVolumeRisesOverTheFadeInAndFallsToSilence) {
    std::vector<double> level;
    double sum = 0;
    int count = 0;
    pc::headless::Settings s;
    s.dataDirectory = TEST_DATA_DIR;
    s.esc.push_back({});
    s.onSound = [&](const int16_t* samples, int frames) {
        for (int i = 0; i < 2 * frames; ++i) {
            sum += std::abs(static_cast<double>(samples[i]));
            if (++count == 2 * 4410) level.push_back(sum / count), sum = 0, count = 0;
        }
    };
    const auto r = pc::headless::Run(zp::DemoMain, s);
    ASSERT_EQ(r.exitStatus, 0);
    EXPECT_NEAR(level.size() / 10.0, r.seconds, 0.1) << "the sound track is as long as the run";
    EXPECT_LT(level[0], 1.0) << "silent at the start";
    double early = 0, late = 0;
    for (int i = 5; i < 15; ++i) early += level[i];
    for (int i = 28; i < 38; ++i) late += level[i];
    EXPECT_GT(late, 2 * early) << "louder as the fade-in goes on";
    const double loudest = *std::max_element(level.begin(), level.end());
    EXPECT_LT(level.back(), loudest / 30) << "down to the last step of the fade-out";
}
