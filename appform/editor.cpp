/*
 * Runs the form from its first screen to its exit status. RunForm asks one field at a time, puts
 * each answer in run.record before asking the next, and saves only after the last. Cursor, colours
 * and cells change in run.screen alone and become visible when ReadKeyCode shows it before
 * waiting. Ending early means throwing ProgramExit, which RunFormProgram turns into a status.
 */
#include "appform/editor.h"
#include "appform/form_screen.h"

namespace zp {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kBackspace = 8;

constexpr int kTypedColor = 10;  // light green
constexpr int kTextColor = 7;
constexpr int kTitleColor = 15;

void ClearForMessage(TextScreen& screen) {
  SetTextColor(screen, kTextColor);
  SetTextBackground(screen, 0);
  ClearScreen(screen);
}

[[noreturn]] void AbortForm(TextScreen& screen) {
  ClearForMessage(screen);
  WriteLine(screen, "QX_BBS.APP NOT! saved.");
  throw ProgramExit{0};
}

[[noreturn]] void ReportSaveFailure(TextScreen& screen, const std::string& reason) {
  ClearForMessage(screen);
  WriteLine(screen, "QX_BBS.APP NOT! saved.");
  WriteLine(screen, reason);
  throw ProgramExit{1};
}

std::string AskField(FormRun& run, int column, int row, int limit) {
  MoveCursor(run.screen, column, row);
  return EditField(run, "", limit);
}

}  // namespace

std::uint8_t ReadKeyCode(FormRun& run) {
  run.machine.ShowScreen(run.screen);
  const BiosKey key = run.machine.ReadKey();
  // The console's break check sees Ctrl-Break; the key itself reads as 0.
  if (key.character == kCtrlBreakKey.character && key.scanCode == kCtrlBreakKey.scanCode) {
    run.screen.breakPending = true;
  }
  if (key.character == 0x00 || key.character == 0xE0) return key.scanCode;
  return key.character;
}

std::string EditField(FormRun& run, const std::string& prompt, int maxLength) {
  TextScreen& screen = run.screen;
  const int row = screen.cursorRow;
  WriteText(screen, prompt);
  // Taken after the prompt is written, so Backspace cannot reach into the prompt.
  const int startColumn = screen.cursorColumn;
  std::string answer;
  std::uint8_t key = 0;
  do {
    key = ReadKeyCode(run);
    if (key == kBackspace) {
      if (screen.cursorColumn > startColumn && !answer.empty()) {
        answer.pop_back();
        // The blank moves the cursor on again, hence the second move back: with the cursor at 18
        // it steps to 17, the blank takes it to 18, and it returns to 17 for the next character.
        MoveCursor(screen, screen.cursorColumn - 1, row);
        WriteChar(screen, ' ');
        MoveCursor(screen, screen.cursorColumn - 1, row);
      }
    } else if (key != kEnter && key != kEsc) {
      // At the limit further characters are dropped; Backspace, Enter and Esc still work.
      if (static_cast<int>(answer.size()) < maxLength) {
        answer += static_cast<char>(key);
        WriteChar(screen, key);
      }
    }
  } while (key != kEnter && key != kEsc);
  if (key == kEsc) AbortForm(screen);
  return answer;
}

void RunForm(FormRun& run) {
  ApplicationRecord& record = run.record;
  SetTextColor(run.screen, kTypedColor);
  // Column plus limit is 61 for each field, so a full answer ends in column 60, clear of the "]"
  // at 62. The limit is the screen's, not the record's: NumberOfNodes takes 55 characters here and
  // StoreAnswer keeps the first 5.
  StoreAnswer(record.BbsName, AskField(run, 16, 4, 45));
  StoreAnswer(record.SpecialisedTo, AskField(run, 6, 6, 55));
  StoreAnswer(record.NumberOfNodes, AskField(run, 6, 8, 55));
  for (int node = 0; node < 5; ++node) StoreAnswer(record.NodeNumbers[node], AskField(run, 9, 10 + node, 52));
  StoreAnswer(record.OtherDistSites, AskField(run, 6, 16, 55));
  StoreAnswer(record.Country, AskField(run, 15, 17, 46));
  StoreAnswer(record.City, AskField(run, 15, 18, 46));
  StoreAnswer(record.WhereKnown, AskField(run, 6, 20, 55));
  StoreAnswer(record.Other, AskField(run, 6, 22, 55));

  std::string failure = SaveApplicationRecord(run.machine, record);
  if (!failure.empty()) ReportSaveFailure(run.screen, failure);

  // No key is read after this, so the closing text is not shown from here; main passes run.screen
  // to PrintClosingText.
  ClearForMessage(run.screen);
  SetTextColor(run.screen, kTitleColor);
  WriteLine(run.screen, "QX_BBS.APP saved.");
  SetTextColor(run.screen, kTextColor);
  WriteLine(run.screen, "");
  PrintContactText(run.screen);
}

void PrintContactText(TextScreen& screen) {
  WriteLine(screen, "send QX_BBS.APP to:");
  WriteLine(screen, "");
  WriteLine(screen, "  e-mail:");
  WriteLine(screen, "    zooprank@example.org or");
  WriteLine(screen, "    qx-sites@example.org");
  WriteLine(screen, "  or upload it to Lantern Hollow BBS to Kestrel...");
  WriteLine(screen, "  +1-555-0134 or");
  WriteLine(screen, "  contact us on irc...channel is #zooprank and");
  WriteLine(screen, "  our nick's are: Kestrel,Quasimodem,Fennec,Dotty");
  WriteLine(screen, "");
  WriteLine(screen, "now...-phuck off-");
}

// Esc gives 0 like a finished form, a failed save gives 1. Other exceptions pass through to main,
// which closes the terminal and reports them.
int RunFormProgram(FormRun& run) {
  try {
    ShowFormScreen(run.screen);
    RunForm(run);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

}  // namespace zp
