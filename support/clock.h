// The clock that times every scene: seconds from the time of day, the
// timed wait, and the Esc test that cuts waits and timed loops short.
#pragma once

namespace zp {

// Takes the time of day as the start time.
void StartClock();
// Seconds since StartClock, with the hundredths; a reading before the start
// counts as one a day later, so a wait across midnight still ends.
double ReadElapsed();
// Returns at the first reading strictly past the limit, or while Esc is held.
void WaitSeconds(double limit);
// True while the keyboard port holds the code of Esc going down.
bool EscDown();

}  // namespace zp
