// The live machine: the program on its own thread as the PC's processor, its
// screen in an SDL window, its sound on the sound card.
//
// The window opens at the first switch to mode 13h and closes at the switch
// back to text mode. Its own keys, which never reach the keyboard port:
//   Pause, P         pause the show (clock, retraces, music) and play on
//   Alt+Enter, F11   full screen at the desktop's resolution, and back
//   F10              pure nearest-neighbour scaling, and back to sharp
//                    (nearest-neighbour to a whole multiple, then linear)
//   F12              a still of the screen in the current directory,
//                    still-NNNN.png (320x200) and still-NNNN-1600x1200.png
// Ctrl+C and Ctrl+Break in the window, and Ctrl+C (SIGINT) on the terminal,
// press Ctrl-Break for the program; they do not stop it. Closing the window
// ends the program with status 0, SIGTERM with 143.
#pragma once

namespace pc::live {

using Program = int (*)();

// Reads the machine's options from the command line (--help prints them), then
// runs the program to its end and gives its exit status: 2 for an option it
// does not know, before the program starts. Without a display: one line on
// standard error and status 1 before the program starts.
int Run(const char* title, int argc, char** argv, Program program);

}  // namespace pc::live
