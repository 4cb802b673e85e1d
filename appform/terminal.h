// The form's PC on a terminal: the 80×25 screen shown cell for cell in
// colour, keys read as the BIOS delivers them, the record saved on the disk.
#pragma once

#include <string>

#include "appform/machine.h"

namespace zp {

// Why the form cannot run here, or "": standard input and output must be a
// terminal of at least 80×25.
std::string CheckTerminal();
// Takes the terminal over; returns why it could not, or "".
std::string OpenTerminal();
// Gives the terminal back as it was found.
void CloseTerminal();
// After CloseTerminal: writes the program's closing text on the terminal's
// normal screen, where the form's own screen has gone away with the program.
void PrintClosingText(const TextScreen& screen, int exitCode);

// The open terminal and the current directory. Ctrl+C is Ctrl-Break; a
// terminal that hangs up or a SIGTERM ends the program with 128 + signal.
class TerminalMachine : public FormMachine {
 public:
  void ShowScreen(const TextScreen& screen) override;
  BiosKey ReadKey() override;
  std::string SaveFile(const std::string& name, const void* bytes, std::size_t size) override;

 private:
  TextScreen shown_;  // drawn again when the terminal changes size
};

}  // namespace zp
