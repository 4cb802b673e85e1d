// The two effects that close the end part: the picture drained to grey, then
// the switch-off of the screen.
#pragma once

#include <cstdint>

#include "endpart/endpart.h"

namespace zp {

// How much each pixel of the 3x3 dot loses a step, [column][row].
extern const uint8_t kDotPattern[3][3];

// Entries 1 to 255 of the grey table become a ramp of greys, then the DAC.
void ShowGreyRamp(EndpartState& endpart);
// The grey table to DAC registers 0 to 254.
void SetGreyTable(const EndpartState& endpart);
// Flash, a line that shrinks to the centre, a dot that fades, black.
void SwitchOff();

}  // namespace zp
