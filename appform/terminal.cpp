#include "appform/terminal.h"

#include "appform/disk.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <iconv.h>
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

// Code page 437 shows glyphs for the control codes, which iconv does not map.
constexpr wchar_t kControlGlyphs[32] = {
    L' ',      L'\u263A', L'\u263B', L'\u2665', L'\u2666', L'\u2663', L'\u2660', L'\u2022',
    L'\u25D8', L'\u25CB', L'\u25D9', L'\u2642', L'\u2640', L'\u266A', L'\u266B', L'\u263C',
    L'\u25BA', L'\u25C4', L'\u2195', L'\u203C', L'\u00B6', L'\u00A7', L'\u25AC', L'\u21A8',
    L'\u2191', L'\u2193', L'\u2192', L'\u2190', L'\u221F', L'\u2194', L'\u25B2', L'\u25BC'};
constexpr wchar_t kHouseGlyph = L'\u2302';  // 7Fh

// Text colours 0 to 7 in the order of the PC, as curses numbers them.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kEscDelayMs = 25;
constexpr int kKeyPollMs = 100;  // how soon a signal is noticed while waiting

wchar_t glyphs[256];
int colorCount = 0;  // 16, 8, or 0 without colours
short pairOf[16][8];
short nextPair = 1;
bool alternateScreen = false;
bool terminalOpen = false;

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

void BuildGlyphs() {
  iconv_t convert = iconv_open("WCHAR_T", "CP437");
  for (int code = 0; code < 256; ++code) {
    glyphs[code] = L'?';
    if (code < 32) {
      glyphs[code] = kControlGlyphs[code];
    } else if (code == 0x7F) {
      glyphs[code] = kHouseGlyph;
    } else if (convert != reinterpret_cast<iconv_t>(-1)) {
      char in = static_cast<char>(code);
      wchar_t out = 0;
      char* inPointer = &in;
      char* outPointer = reinterpret_cast<char*>(&out);
      std::size_t inLeft = 1, outLeft = sizeof out;
      if (iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1)) {
        glyphs[code] = out;
      }
    }
  }
  if (convert != reinterpret_cast<iconv_t>(-1)) iconv_close(convert);
}

// The code page 437 byte of a typed character, or -1 where it has none.
int Cp437ByteOf(wchar_t typed) {
  for (int code = 0x80; code < 256; ++code) {
    if (glyphs[code] == typed) return code;
  }
  for (int code = 1; code < 0x80; ++code) {
    if (glyphs[code] == typed && (code < 32 || code == 0x7F)) return code;
  }
  return -1;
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
      wchar_t text[2] = {glyphs[CharAt(screen, column, row)], L'\0'};
      cchar_t cell;
      setcchar(&cell, text, style, pair, nullptr);
      mvadd_wch(row - 1, column - 1, &cell);  // fails harmlessly off a shrunk terminal
    }
  }
  move(screen.cursorRow - 1, screen.cursorColumn - 1);
  refresh();
}

// The PC key of a curses key code; nothing for a key the PC has not.
std::optional<BiosKey> PcKeyOf(wint_t key) {
  constexpr std::uint8_t kGrey = 0xE0;
  switch (key) {
    case KEY_UP: return BiosKey{kGrey, 0x48};
    case KEY_LEFT: return BiosKey{kGrey, 0x4B};
    case KEY_RIGHT: return BiosKey{kGrey, 0x4D};
    case KEY_DOWN: return BiosKey{kGrey, 0x50};
    case KEY_HOME: return BiosKey{kGrey, 0x47};
    case KEY_END: return BiosKey{kGrey, 0x4F};
    case KEY_PPAGE: return BiosKey{kGrey, 0x49};
    case KEY_NPAGE: return BiosKey{kGrey, 0x51};
    case KEY_IC: return BiosKey{kGrey, 0x52};
    case KEY_DC: return BiosKey{kGrey, 0x53};
    case KEY_F(11): return BiosKey{0, 0x85};
    case KEY_F(12): return BiosKey{0, 0x86};
    case KEY_BACKSPACE: return BiosKey{8, 0x0E};
    case KEY_ENTER: return BiosKey{13, 0xE0};
    default: break;
  }
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10))) {
    return BiosKey{0, static_cast<std::uint8_t>(0x3B + (key - KEY_F(1)))};
  }
  return std::nullopt;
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
  BuildGlyphs();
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
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  timeout(kKeyPollMs);
  if (has_colors() && start_color() == OK) colorCount = COLORS >= 16 ? 16 : 8;
  erase();
  return "";
}

void CloseTerminal() {
  if (!terminalOpen) return;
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
    wint_t key = 0;
    int kind = get_wch(&key);
    if (kind == ERR) continue;
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) DrawScreen(shown_);
      if (auto pcKey = PcKeyOf(key)) return *pcKey;
      continue;
    }
    if (key == 3) breakSignal = 1;  // Ctrl+C, seen as a byte in raw mode
    else if (key == 0) return BiosKey{0, 0x03};  // Ctrl+2 has no character byte
    else if (key == 127 || key == 8) return BiosKey{8, 0x0E};
    else if (key < 128) return BiosKey{static_cast<std::uint8_t>(key), 0};
    else if (int code = Cp437ByteOf(static_cast<wchar_t>(key)); code >= 0) return BiosKey{static_cast<std::uint8_t>(code), 0};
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
  for (int row = 1; row <= lastRow; ++row) {
    std::string line = ReadRow(screen, row);
    line.erase(line.find_last_not_of(' ') + 1);
    std::string shown;
    std::mbstate_t state{};
    for (char c : line) {
      char bytes[MB_LEN_MAX];
      std::size_t length = std::wcrtomb(bytes, glyphs[static_cast<std::uint8_t>(c)], &state);
      if (length == static_cast<std::size_t>(-1)) shown += '?';
      else shown.append(bytes, length);
    }
    std::puts(shown.c_str());
  }
  std::fflush(stdout);
}

}  // namespace zp
