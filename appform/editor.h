// The form's run: thirteen answers taken one after the other with a minimal
// line editor, saved as one record, and where to send it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "appform/record.h"
#include "appform/text_screen.h"

namespace zp {

// Everything one run of the form works on; a run starts with a fresh one.
struct FormRun {
  TextScreen screen;
  ApplicationRecord record{};
  // Waits for a key with the screen shown as it stands; gives the
  // character byte, or the PC scan code of an extended key.
  std::function<std::uint8_t(TextScreen&)> readKeyCode;
};

std::uint8_t ReadKeyCode(FormRun& run);
// Edits one answer at the cursor until Enter, which returns it; Esc ends
// the program with "QX_BBS.APP NOT! saved.".
std::string EditField(FormRun& run, const std::string& prompt, int maxLength);
// Asks the thirteen fields in order, saves the record, reports.
void RunForm(FormRun& run);
// The lines that say where to send the file.
void PrintContactText(TextScreen& screen);

}  // namespace zp
