// The run time's console layer: text lines and its Ctrl-Break check.
#pragma once

#include "support/support.h"

namespace zp {

// Switches the Ctrl-Break check off or on (on when a program starts).
void SetCtrlBreakCheck(bool on);
// Writes the text and a line end. With the check on and Ctrl-Break pressed,
// the console then writes "^C" and a line end and ends the program with 255.
void WriteLine(const Text& text);

}  // namespace zp
