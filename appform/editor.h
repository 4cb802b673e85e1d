// The form's run: thirteen answers taken one after the other with a minimal
// line editor, saved as one record, and where to send it.
#pragma once

#include <cstdint>
#include <string>

#include "appform/machine.h"
#include "appform/record.h"
#include "appform/text_screen.h"

namespace zp {

// Everything one run of the form works on; a run starts with a fresh one.
struct FormRun {
  FormMachine& machine;
  TextScreen screen{};
  ApplicationRecord record{};
};

// Shows the screen as it stands and waits for a key: the character byte,
// or the scan code in its place for an extended key (character 0 or E0h).
std::uint8_t ReadKeyCode(FormRun& run);
// Edits one answer at the cursor until Enter, which returns it; Esc ends
// the program with "QX_BBS.APP NOT! saved.".
std::string EditField(FormRun& run, const std::string& prompt, int maxLength);
// Asks the thirteen fields in order, saves the record, reports.
void RunForm(FormRun& run);
// The whole program: the form's screen, then RunForm; gives the exit status
// it ended with.
int RunFormProgram(FormRun& run);
// The lines that say where to send the file.
void PrintContactText(TextScreen& screen);

}  // namespace zp
