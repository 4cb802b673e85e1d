/*
 * Keeps the Ctrl-Break switch both in the support state and in the pc layer; WriteLine tests the
 * former, after its text is out.
 */
#include "support/console.h"

#include "platform/pc.h"

namespace zp {

namespace {
constexpr int kBreakExitStatus = 255;
}

void SetCtrlBreakCheck(bool on) {
    Support().breakCheck = on;
    pc::SetBreakCheck(on);
}

void WriteLine(const Text& text) {
    pc::WriteConsole(text + "\n");
    if (Support().breakCheck && pc::BreakPressed()) {
        pc::WriteConsole("^C\n");
        pc::ExitProgram(kBreakExitStatus);
    }
}

}  // namespace zp
