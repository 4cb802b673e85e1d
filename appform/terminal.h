// The PC text screen and keyboard on a terminal: the 80×25 screen shown cell
// for cell in colour, keys read as the BIOS delivers them.
#pragma once

#include <cstdint>
#include <string>

#include "appform/text_screen.h"

namespace zp {

// Why the form cannot run here, or "": standard input and output must be a
// terminal of at least 80×25.
std::string CheckTerminal();
// Takes the terminal over; returns why it could not, or "".
std::string OpenTerminal();
// Gives the terminal back as it was found.
void CloseTerminal();
// Shows the screen, then waits for a key: the character byte (code page 437),
// or the PC scan code of an extended key. Ctrl+C is Ctrl-Break: it gives 0
// and leaves the break pending on the screen.
std::uint8_t ReadTerminalKey(TextScreen& screen);
// After CloseTerminal: writes the program's closing text on the terminal's
// normal screen, where the form's own screen has gone away with the program.
void PrintClosingText(const TextScreen& screen, int exitCode);

}  // namespace zp
