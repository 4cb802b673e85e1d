// The 80×25 colour text screen as the form program sees it: character and
// attribute pairs, a cursor and a current colour, written to as the run
// time's console does it. The terminal shows it; nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zp {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenBytes = kScreenColumns * kScreenRows * 2;

// Ends the program: unwinds to its entry with the exit status.
struct ProgramExit {
  int code;
};

struct TextScreen {
  // Row by row from the top left, each cell a code page 437 character byte
  // followed by its attribute (background in the high nibble).
  std::array<std::uint8_t, kScreenBytes> cells{};
  int cursorColumn = 1;  // 1 to 80
  int cursorRow = 1;     // 1 to 25
  std::uint8_t attribute = 0x07;
  // Set by the keyboard when Ctrl-Break has been pressed; the next
  // character written ends the program.
  bool breakPending = false;
  // True once the screen has been cleared, so that what it holds from the
  // top down is the program's closing text.
  bool cleared = false;
};

// Code page 437 shows glyphs for the control codes 00h-1Fh and for 7Fh,
// which iconv does not map; a terminal shows these.
extern const char32_t kControlGlyphs[32];
constexpr char32_t kHouseGlyph = U'\u2302';  // 7Fh

// Places the cursor; positions off the screen are clamped onto it.
void MoveCursor(TextScreen& screen, int column, int row);
void SetTextColor(TextScreen& screen, int color);
void SetTextBackground(TextScreen& screen, int color);
// Fills the screen with blanks in the current colour, cursor to the top left.
void ClearScreen(TextScreen& screen);
// Puts the byte at the cursor in the current colour and moves right,
// wrapping at the right edge and scrolling at the bottom. With Ctrl-Break
// pending it writes "^C" and a line end instead and ends the program with 255.
void WriteChar(TextScreen& screen, std::uint8_t character);
void WriteText(TextScreen& screen, const std::string& text);
// Cursor to the start of the next row, scrolling at the bottom.
void WriteLineEnd(TextScreen& screen);
void WriteLine(TextScreen& screen, const std::string& text);

std::uint8_t CharAt(const TextScreen& screen, int column, int row);
std::uint8_t AttributeAt(const TextScreen& screen, int column, int row);
// The characters of one row from column to column, for reading it back.
std::string ReadRow(const TextScreen& screen, int row, int firstColumn = 1, int lastColumn = kScreenColumns);

}  // namespace zp
