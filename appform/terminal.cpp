#include "appform/terminal.h"

#include "appform/disk.h"
#include "appform/terminal_glyphs.h"
#include "appform/terminal_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>

namespace zp {

namespace {

// Text colours 0 to 7 in the order of the PC, as curses numbers them.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kKeyPollMs = 100;  // how soon a signal is noticed while waiting
// A terminal sends a key's sequence in one write: Esc with nothing after it
// this soon is the Esc key, and a sequence that stops for this long is cut.
constexpr int kEscFollowMs = 30;
constexpr int kSequenceGapMs = 200;
constexpr std::size_t kLongestSequence = 32;

int colorCount = 0;  // 16, 8, or 0 without colours
short pairOf[16][8];
short nextPair = 1;
bool alternateScreen = false;
bool terminalOpen = false;
TerminalKeyTable terminalKeys;
std::string keypadOff;

volatile std::sig_atomic_t breakSignal = 0;
volatile std::sig_atomic_t quitSignal = 0;

void CatchBreak(int) { breakSignal = 1; }
void CatchQuit(int signal) { quitSignal = signal; }

void CatchSignals() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = CatchBreak;
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = CatchQuit;
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
}

// The curses colour pair and attribute of a PC attribute byte.
void StyleOf(std::uint8_t attribute, short& pair, attr_t& style) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  pair = 0;
  style = A_NORMAL;
  if (colorCount == 0) {
    if (foreground == 8) style = A_DIM;
    if (foreground > 8) style = A_BOLD;
    return;
  }
  if (colorCount < 16 && foreground >= 8) style = A_BOLD;
  short& known = pairOf[foreground][background];
  if (known == 0 && nextPair < COLOR_PAIRS) {
    short shownForeground = kCursesColor[foreground & 7];
    if (colorCount >= 16 && foreground >= 8) shownForeground = static_cast<short>(shownForeground + 8);
    init_pair(nextPair, shownForeground, kCursesColor[background]);
    known = nextPair++;
  }
  pair = known;
}

void DrawScreen(const TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      short pair = 0;
      attr_t style = A_NORMAL;
      StyleOf(AttributeAt(screen, column, row), pair, style);
      wchar_t text[2] = {static_cast<wchar_t>(GlyphOf(CharAt(screen, column, row))), L'\0'};
      cchar_t cell;
      setcchar(&cell, text, style, pair, nullptr);
      mvadd_wch(row - 1, column - 1, &cell);  // fails harmlessly off a shrunk terminal
    }
  }
  move(screen.cursorRow - 1, screen.cursorColumn - 1);
  refresh();
}

// The terminal's own string of a capability, or "".
std::string CapabilityString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// The next character within waitMs: OK, KEY_CODE_YES for a curses event,
// or ERR when none came.
int ReadCharacter(int waitMs, wint_t& typed) {
  timeout(waitMs);
  return get_wch(&typed);
}

// The PC key of a character typed on the terminal; nothing for one that
// code page 437 has not.
std::optional<BiosKey> KeyOfTyped(wint_t typed) {
  if (typed == 127) return KeyOfCharacter(8);  // Backspace, as most terminals send it
  if (typed < 128) return KeyOfCharacter(static_cast<std::uint8_t>(typed));
  int code = Cp437ByteOf(static_cast<char32_t>(typed));
  if (code < 0) return std::nullopt;
  return BiosKey{static_cast<std::uint8_t>(code), 0};
}

// After an Esc byte: the Esc key when nothing follows at once, else the key
// of the whole sequence, or nothing for a sequence of no PC key. Its bytes
// are never typed as text.
std::optional<BiosKey> ReadEscapeSequence() {
  constexpr BiosKey kEscKey{kEscByte, 0x01};
  std::string sequence(1, static_cast<char>(kEscByte));
  wint_t next = 0;
  int kind = ReadCharacter(kEscFollowMs, next);
  if (kind == ERR) return kEscKey;
  if (kind == KEY_CODE_YES || next == kEscByte) {
    // Another key starts: this Esc stood alone.
    if (kind == OK) unget_wch(static_cast<wchar_t>(next));
    else ungetch(static_cast<int>(next));
    return kEscKey;
  }
  if (next >= 128) return std::nullopt;  // Alt with a character the PC keyboard has not
  sequence += static_cast<char>(next);
  while (!IsWholeSequence(sequence)) {
    kind = ReadCharacter(kSequenceGapMs, next);
    if (kind != OK || next >= 128 || next == kEscByte) {
      if (kind == OK) unget_wch(static_cast<wchar_t>(next));
      // Esc and "[" or "O" and nothing more: that key with Alt.
      return sequence.size() == 2 ? KeyOfSequence(sequence) : std::nullopt;
    }
    if (sequence.size() < kLongestSequence) sequence += static_cast<char>(next);
    else sequence.back() = static_cast<char>(next);  // too long for any key: read on to its end
  }
  if (sequence.size() >= kLongestSequence) return std::nullopt;
  return KeyOfSequence(sequence, terminalKeys);
}

// The terminal's own sequence for the colours of a PC attribute, as the
// form's cells show them; the background is left alone where it is black.
std::string ColourOf(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  std::string sequence;
  const bool bright = foreground >= 8;
  if (colorCount == 0) {
    if (foreground == 8) return CapabilityString("dim");
    return bright ? CapabilityString("bold") : "";
  }
  if (bright && colorCount < 16) sequence += CapabilityString("bold");
  const std::string setForeground = CapabilityString("setaf");
  const std::string setBackground = CapabilityString("setab");
  int shown = kCursesColor[foreground & 7] + (bright && colorCount >= 16 ? 8 : 0);
  if (!setForeground.empty()) sequence += tiparm(setForeground.c_str(), shown);
  if (background != 0 && !setBackground.empty()) sequence += tiparm(setBackground.c_str(), kCursesColor[background]);
  return sequence;
}

std::string SizeProblem(int columns, int rows) {
  return "appform: the terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
         ", the form needs at least 80x25";
}

}  // namespace

std::string CheckTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return "appform: needs a terminal on standard input and output";
  }
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      (size.ws_col < kScreenColumns || size.ws_row < kScreenRows)) {
    return SizeProblem(size.ws_col, size.ws_row);
  }
  return "";
}

std::string OpenTerminal() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  CatchSignals();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* type = std::getenv("TERM");
    return std::string("appform: cannot use the terminal type \"") + (type ? type : "") + "\"";
  }
  if (COLS < kScreenColumns || LINES < kScreenRows) {
    std::string problem = SizeProblem(COLS, LINES);
    endwin();
    return problem;
  }
  terminalOpen = true;
  const char* enterAlternate = tigetstr("smcup");
  alternateScreen = enterAlternate != nullptr && enterAlternate != reinterpret_cast<char*>(-1) && *enterAlternate;
  raw();
  noecho();
  nonl();
  // Keys are decoded here, not by curses, so that a sequence its table
  // lacks is never taken for Esc and letters. The keypad is switched to
  // its own sequences, as curses would.
  keypad(stdscr, FALSE);
  terminalKeys = TerminalKeyTableOf(CapabilityString);
  keypadOff = CapabilityString("rmkx");
  if (has_colors() && start_color() == OK) colorCount = COLORS >= 16 ? 16 : 8;
  erase();
  refresh();  // the terminal set up by curses first, then its keypad
  if (std::string keypadOn = CapabilityString("smkx"); !keypadOn.empty()) putp(keypadOn.c_str());
  std::fflush(stdout);
  return "";
}

void CloseTerminal() {
  if (!terminalOpen) return;
  if (!keypadOff.empty()) putp(keypadOff.c_str());
  endwin();
  terminalOpen = false;
}

void TerminalMachine::ShowScreen(const TextScreen& screen) {
  shown_ = screen;
  DrawScreen(shown_);
}

BiosKey TerminalMachine::ReadKey() {
  for (;;) {
    if (quitSignal != 0) throw ProgramExit{128 + quitSignal};
    if (breakSignal != 0) {
      breakSignal = 0;
      return kCtrlBreakKey;
    }
    wint_t typed = 0;
    int kind = ReadCharacter(kKeyPollMs, typed);
    if (kind == ERR) continue;
    if (kind == KEY_CODE_YES) {
      if (typed == KEY_RESIZE) DrawScreen(shown_);
      continue;
    }
    if (typed == 3) {
      breakSignal = 1;  // Ctrl+C, seen as a byte in raw mode
    } else if (typed == kEscByte) {
      if (std::optional<BiosKey> key = ReadEscapeSequence()) return *key;
    } else if (std::optional<BiosKey> key = KeyOfTyped(typed)) {
      return *key;
    }
  }
}

std::string TerminalMachine::SaveFile(const std::string& name, const void* bytes, std::size_t size) {
  return ReplaceFile(name, bytes, size);
}

void PrintClosingText(const TextScreen& screen, int exitCode) {
  if (!alternateScreen) return;
  if (!screen.cleared) {
    if (exitCode == 255) std::fputs("^C\n", stdout);
    return;
  }
  int lastRow = screen.cursorColumn == 1 ? screen.cursorRow - 1 : screen.cursorRow;
  const std::string reset = CapabilityString("sgr0");
  for (int row = 1; row <= lastRow; ++row) {
    int lastColumn = kScreenColumns;
    while (lastColumn > 0 && CharAt(screen, lastColumn, row) == ' ') --lastColumn;
    std::string shown;
    std::mbstate_t state{};
    int shownAttribute = -1;
    for (int column = 1; column <= lastColumn; ++column) {
      const std::uint8_t attribute = AttributeAt(screen, column, row);
      if (attribute != shownAttribute) {
        shown += reset + ColourOf(attribute);
        shownAttribute = attribute;
      }
      char bytes[MB_LEN_MAX];
      std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(GlyphOf(CharAt(screen, column, row))), &state);
      if (length == static_cast<std::size_t>(-1)) shown += '?';
      else shown.append(bytes, length);
    }
    if (shownAttribute >= 0) shown += reset;
    std::puts(shown.c_str());
  }
  std::fflush(stdout);
}

}  // namespace zp
