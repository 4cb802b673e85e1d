// The headless machine's trace: every event at the virtual time it happened.
#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "machine_fixture.h"
#include "platform/pc.h"

namespace {

std::string Crc(const std::vector<uint8_t>& bytes) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08lX", crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    return hex;
}

}  // namespace

// Port writes are traced as one run at the time of the first write, with
// each byte as the DAC keeps it: its low six bits.
TEST(Trace, APortRunCarriesTheTimeOfItsFirstWriteAndTheMaskedLevels) {
    const auto r = test::RunOnMachine([] {
        pc::Delay(100);
        pc::OutPort(pc::kDacWriteIndexPort, 7);
        for (uint8_t level : {0xFF, 0x40, 0x15, 1, 2, 3}) pc::OutPort(pc::kDacDataPort, level);
        pc::WaitVerticalRetrace();
        pc::Delay(5);
    });
    const std::vector<std::string> expected = {
        "0.000000 delay 100",
        "0.100000 dacport 7 2 " + Crc({63, 0, 21, 1, 2, 3}),
        "0.114145 delay 5",
        "0.119145 exit 0",
    };
    EXPECT_EQ(r.trace, expected);
}

TEST(Trace, ScriptedInputAtItsOwnMoments) {
    pc::headless::Settings s;
    s.esc = {{0.05, 0.15}, {0.25, 0.30}};
    s.breakAt = 0.12;
    const auto r = test::RunOnMachine([] {
        for (int i = 0; i < 4; ++i) pc::Delay(100);
    }, s);
    const std::vector<std::string> expected = {
        "0.000000 delay 100", "0.050000 esc down", "0.100000 delay 100", "0.120000 break",
        "0.150000 esc up",    "0.200000 delay 100", "0.250000 esc down", "0.300000 esc up",
        "0.300000 delay 100", "0.400000 exit 0",
    };
    EXPECT_EQ(r.trace, expected);

    pc::headless::Settings held;
    held.esc = {{}};
    const auto whole = test::RunOnMachine([] { pc::Delay(10); }, held);
    EXPECT_EQ(whole.trace, (std::vector<std::string>{"0.000000 esc down", "0.000000 delay 10", "0.010000 exit 0"}));
}

// A program that throws something other than its exit leaves the machine
// that ran it the running one again.
TEST(Trace, AThrowingProgramLeavesTheOuterMachineRunning) {
    const auto r = test::RunOnMachine([] {
        pc::Delay(1);
        EXPECT_THROW(pc::headless::Run([]() -> int { throw std::runtime_error("broken"); }, {}),
                     std::runtime_error);
        pc::Delay(2);
    });
    EXPECT_EQ(r.trace, (std::vector<std::string>{"0.000000 delay 1", "0.001000 delay 2", "0.003000 exit 0"}));
}

// The trace's watcher sees every line as it is written, scripted input and
// the exit too, whether the result keeps them or not.
TEST(Trace, EveryLineReachesItsWatcherKeptOrNot) {
    for (const bool keep : {true, false}) {
        std::vector<std::string> seen;
        pc::headless::Settings s;
        s.keepTrace = keep;
        s.breakAt = 0.001;
        s.onTrace = [&seen](const std::string& line) { seen.push_back(line); };
        const auto r = test::RunOnMachine([] { pc::Delay(2); }, s);
        const std::vector<std::string> expected = {"0.000000 delay 2", "0.001000 break", "0.002000 exit 0"};
        EXPECT_EQ(seen, expected) << keep;
        EXPECT_EQ(r.trace, keep ? expected : std::vector<std::string>{}) << keep;
    }
}
