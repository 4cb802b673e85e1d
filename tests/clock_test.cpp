/*
 * Checks the waits, the Esc test and the elapsed time on the headless machine, whose seconds are
 * virtual, so the bounds can be tight. At builds the settings from a time of day and the spans in
 * which Esc is down, RunOnMachine runs the body, and the result's seconds tell how long it took.
 * ReadElapsed measures from the latest StartClock, so the bodies that use it start the clock
 * first.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/clock.h"

using namespace zp;
using test::RunOnMachine;

namespace {

pc::headless::Settings At(pc::TimeOfDay start, std::vector<pc::headless::EscSpan> esc = {}) {
    pc::headless::Settings s;
    s.startTime = start;
    s.esc = std::move(esc);
    return s;
}

}  // namespace

TEST(WaitSeconds, EndsAtTheFirstReadingStrictlyPastTheLimit) {
    struct Case {
        pc::TimeOfDay start;
        double limit;
        double endsAfter, endsBy;  // virtual seconds
    } cases[] = {
        {{10, 0, 0, 0}, 4.0, 4.01, 4.0101},     // 4.00 elapsed is not enough
        {{10, 0, 0, 37}, 0.0, 0.01, 0.0101},    // the clock must move on from the start
        {{10, 0, 0, 0}, -1.0, 0.0, 0.001},      // one reading is enough
        {{23, 59, 59, 0}, 2.0, 2.01, 2.0101},   // across midnight
        {{23, 59, 59, 99}, 0.5, 0.51, 0.5101},
    };
    // The limits are tested from both sides: a wait of 4.0 s must take at least 4.01 s, one
    // hundredth more than asked, and at most 4.0101 s.
    for (const Case& c : cases) {
        const auto r = RunOnMachine([&] { WaitSeconds(c.limit); }, At(c.start));
        EXPECT_GE(r.seconds, c.endsAfter) << c.limit;
        EXPECT_LE(r.seconds, c.endsBy) << c.limit;
    }
}

TEST(WaitSeconds, EscHeldEndsAfterOneReading) {
    const auto r = RunOnMachine([] { WaitSeconds(15.0); }, At({10, 0, 0, 0}, {{0, 100}}));
    EXPECT_LT(r.seconds, 0.001);

    // Esc goes down in the middle of the wait here, so the wait must look at the key again and
    // again, not just at its start.
    const auto later = RunOnMachine([] { WaitSeconds(15.0); }, At({10, 0, 0, 0}, {{3.0, 100}}));
    EXPECT_NEAR(later.seconds, 3.0, 0.001);
}

TEST(EscDown, FollowsTheLastScanCode) {
    RunOnMachine(
        [] {
            // Esc is down from 0.5 to 0.6 s, and the three checks fall at about 0, 0.55 and 0.65
            // s.
            EXPECT_FALSE(EscDown());
            pc::Delay(550);
            EXPECT_TRUE(EscDown());
            pc::Delay(100);
            // Released: the port holds 81h, so a wait that reads it now goes on.
            EXPECT_FALSE(EscDown());
            EXPECT_EQ(pc::ReadKeyboardPort(), pc::kScanEscUp);
        },
        At({10, 0, 0, 0}, {{0.5, 0.6}}));
}

TEST(ReadElapsed, MeasuresFromTheLastStart) {
    RunOnMachine(
        [] {
            StartClock();
            EXPECT_EQ(ReadElapsed(), 0.0);  // the same hundredth
            pc::Delay(250);
            EXPECT_NEAR(ReadElapsed(), 0.25, 1e-9);
            pc::Delay(250);
            EXPECT_NEAR(ReadElapsed(), 0.50, 1e-9);
            // The readings before this grew from 0.25 to 0.50, so reading does not restart the
            // measurement; only StartClock does.
            StartClock();
            EXPECT_EQ(ReadElapsed(), 0.0);
        },
        At({8, 30, 15, 0}));
}

TEST(ReadElapsed, ADayBoundaryCountsAsOneDayLater) {
    RunOnMachine(
        [] {
            // The clock goes from 23:59:59.00 to 00:00:00.50, a difference of -86398.5 s; adding
            // the 86400 s of a day gives 1.5.
            StartClock();
            pc::Delay(1500);
            EXPECT_NEAR(ReadElapsed(), 1.5, 1e-9);
        },
        At({23, 59, 59, 0}));
}
