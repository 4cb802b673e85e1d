// The end part: its entry and the state that one run owns.
#pragma once

#include "support/support.h"

namespace zp {

struct EndpartState {
    // The closing effects' own palette, all zero until the grey ramp.
    Palette greyTable{};
};

using EndpartRun = ProgramRun<EndpartState>;

// The program entry: runs the end part and gives the exit status.
int EndpartMain();

}  // namespace zp
