// The PC as the form program reaches it: the text screen shown, the BIOS
// keyboard, and the disk the record is saved on. The form, its editor and
// its record see nothing else; a terminal (terminal.h) is one such machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "appform/text_screen.h"

namespace zp {

// One key as the BIOS enhanced keyboard read (interrupt 16h, function 10h)
// gives it: the character byte, 0 or E0h for an extended key, and the scan
// code.
struct BiosKey {
  std::uint8_t character;
  std::uint8_t scanCode;
};

// Ctrl-Break: the BIOS puts 0000h in the keyboard buffer.
inline constexpr BiosKey kCtrlBreakKey{0, 0};

class FormMachine {
 public:
  virtual ~FormMachine() = default;
  // Shows the 80×25 screen cell for cell, the cursor where it stands.
  virtual void ShowScreen(const TextScreen& screen) = 0;
  // Waits for the next key. May end the program (ProgramExit) when the
  // machine goes away under it.
  virtual BiosKey ReadKey() = 0;
  // Creates or replaces the named file in the current directory with the
  // bytes, whole or not at all. Returns why it failed, or "" when saved.
  virtual std::string SaveFile(const std::string& name, const void* bytes, std::size_t size) = 0;
};

}  // namespace zp
