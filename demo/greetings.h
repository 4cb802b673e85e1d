// Two pages of greetings over a picture, faded in and out by redrawing the
// text through a run of palette colours.
#pragma once

#include <cstdint>

namespace zp {

// The greetings table: 26 lines of 12 characters, entry k at index k - 1.
constexpr int kGreetingsEntries = 26;
constexpr int kGreetingsLength = 12;
extern const char* const kGreetingsTable[kGreetingsEntries];

// Entries first to last (1 to 26) as one page, line k of the page at
// y = 15k + 1, redrawn in colours 108 down to 95, a retrace and 50 ms each.
void FadeInGreetingsPage(int16_t first, int16_t last);
// The same in colours 95 up to 108.
void FadeOutGreetingsPage(int16_t first, int16_t last);

}  // namespace zp
