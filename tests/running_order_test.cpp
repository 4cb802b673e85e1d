// Whole runs of both programs against their running orders, with no key and
// with Esc held from the start.
#include <gtest/gtest.h>

#include "demo/demo.h"
#include "demo/scenes.h"
#include "demo/typewriter.h"
#include "endpart/credits.h"
#include "endpart/endpart.h"
#include "running_order_reference.h"

namespace {

// The colour is used for "flash" alone; every other kind goes through Typewrite, which takes none.
// DemoRun owns the state that holds the glyphs, and the font must be loaded into them before the
// typing starts.
void DrawDemoText(const test::TypedText& t) {
    zp::DemoRun run;
    const auto x = static_cast<int16_t>(t.x), y = static_cast<int16_t>(t.y);
    if (t.kind == "flash") {
        zp::FlashTypeText(x, y, static_cast<uint16_t>(t.colour), t.text);
    } else {
        zp::LoadFont(run.State().glyphs, "Fontit.DAT");
        zp::Typewrite(run.State().glyphs, x, y, t.text);
    }
}

// The kind is ignored: all text is typed the same way here.
void DrawEndpartText(const test::TypedText& t) {
    zp::TypeText16(static_cast<int16_t>(t.x), static_cast<int16_t>(t.y), static_cast<uint16_t>(t.colour), t.text);
}

// Both passes build their check afresh and differ only in escHeld. EXPECT_EQ, unlike ASSERT_EQ,
// lets the pass with Esc run even when the one without a key has already differed.
void ExpectRunningOrder(const char* name, pc::headless::Program program, test::TextDrawer draw) {
    for (bool esc : {false, true}) {
        test::RunningOrderCheck check;
        check.referenceFile = std::string(TEST_SOURCE_DIR) + "/running_orders/" + name + ".txt";
        check.dataDirectory = TEST_DATA_DIR;
        check.program = program;
        check.escHeld = esc;
        check.drawText = draw;
        EXPECT_EQ(test::FirstDifference(check), "") << name << (esc ? " with Esc held" : " with no key");
    }
}

}  // namespace

TEST(RunningOrder, Demo) { ExpectRunningOrder("demo", zp::DemoMain, DrawDemoText); }

TEST(RunningOrder, Endpart) { ExpectRunningOrder("endpart", zp::EndpartMain, DrawEndpartText); }
