// The live machine: the program on its own thread as the PC's processor, its
// screen in an SDL window, its sound on the sound card.
#pragma once

namespace pc::live {

using Program = int (*)();

// Runs the program to its end and gives its exit status. The window opens at
// the first switch to mode 13h. Without a display: one line on standard
// error and a non-zero status before the program starts.
int Run(const char* title, Program program);

}  // namespace pc::live
