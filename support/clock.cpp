/*
 * Measures scene time as the difference of two time-of-day readings held in the shared support
 * state, so every StartClock, including the one inside WaitSeconds, moves the origin for later
 * ReadElapsed calls.
 */
#include "support/clock.h"

#include "platform/pc.h"
#include "support/support.h"

namespace zp {

namespace {

constexpr double kSecondsPerDay = 86400.0;

double ReadSecondsSinceMidnight() {
    const pc::TimeOfDay t = pc::ReadTimeOfDay();
    const long whole = t.hour * 3600L + t.minute * 60L + t.second;
    return static_cast<double>(whole) + t.hundredths / 100.0;
}

}  // namespace

void StartClock() { Support().clockStart = ReadSecondsSinceMidnight(); }

double ReadElapsed() {
    SupportState& s = Support();
    s.clockLatest = ReadSecondsSinceMidnight();
    const double elapsed = s.clockLatest - s.clockStart;
    // Started at 86399.5 and read at 0.25, the difference is -86399.25; a day added gives 0.75.
    return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

void WaitSeconds(double limit) {
    StartClock();
    for (;;) {
        if (ReadElapsed() > limit) return;
        if (EscDown()) return;
    }
}

bool EscDown() { return pc::ReadKeyboardPort() == pc::kScanEscDown; }

}  // namespace zp
