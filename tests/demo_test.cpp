// Whole runs of the demo on the headless machine.
#include <gtest/gtest.h>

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
    // The two music fades take 7.8 s; the waits end at once.
    EXPECT_GT(r.seconds, 7.8);
    EXPECT_EQ(r.trace.back().substr(r.trace.back().find(' ')), " exit 0");
    // The text line comes before anything else is done.
    EXPECT_NE(r.trace.front().find("text \"FuCKa!\\n\""), std::string::npos);
}
