/*
 * Keeps the picture of the text screen in memory as character and attribute pairs. Text passes
 * from WriteLine through WriteText and WriteChar to PutChar, which fills one cell and steps the
 * cursor; WriteLineEnd takes over at the right edge and scrolls once the bottom row is reached.
 * PutChar indexes the cells without a check, so it relies on the cursor staying within 1 to 80 and
 * 1 to 25, which MoveCursor and the line end keep up.
 */
#include "appform/text_screen.h"

#include <algorithm>

namespace zp {

const char32_t kControlGlyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

namespace {

// Columns and rows count from 1, and a cell takes two bytes: column 80 of row 25 gives (24 * 80 +
// 79) * 2 = 3998, with its attribute in the last byte, 3999.
int CellOffset(int column, int row) { return ((row - 1) * kScreenColumns + (column - 1)) * 2; }

void ScrollUp(TextScreen& screen) {
  const int rowBytes = kScreenColumns * 2;
  std::copy(screen.cells.begin() + rowBytes, screen.cells.end(), screen.cells.begin());
  for (int column = 1; column <= kScreenColumns; ++column) {
    int at = CellOffset(column, kScreenRows);
    screen.cells[at] = ' ';
    screen.cells[at + 1] = screen.attribute;
  }
}

void PutChar(TextScreen& screen, std::uint8_t character) {
  int at = CellOffset(screen.cursorColumn, screen.cursorRow);
  screen.cells[at] = character;
  screen.cells[at + 1] = screen.attribute;
  // Wrapping happens as soon as column 80 is filled, not at the next character, so a character in
  // the bottom right cell scrolls the screen at once.
  if (++screen.cursorColumn > kScreenColumns) WriteLineEnd(screen);
}

}  // namespace

void MoveCursor(TextScreen& screen, int column, int row) {
  screen.cursorColumn = std::clamp(column, 1, kScreenColumns);
  screen.cursorRow = std::clamp(row, 1, kScreenRows);
}

void SetTextColor(TextScreen& screen, int color) {
  screen.attribute = static_cast<std::uint8_t>((screen.attribute & 0xF0) | (color & 0x0F));
}

void SetTextBackground(TextScreen& screen, int color) {
  // Only three bits of the colour count, so the attribute's top bit ends up clear: 07h with colour
  // 1 becomes 17h, and so it does with colour 9.
  screen.attribute = static_cast<std::uint8_t>((screen.attribute & 0x0F) | ((color & 0x07) << 4));
}

void ClearScreen(TextScreen& screen) {
  for (int at = 0; at < kScreenBytes; at += 2) {
    screen.cells[at] = ' ';
    screen.cells[at + 1] = screen.attribute;
  }
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
  screen.cleared = true;
}

void WriteChar(TextScreen& screen, std::uint8_t character) {
  if (screen.breakPending) {
    // Cleared before the throw, so that text written after the unwinding does not end the program
    // a second time.
    screen.breakPending = false;
    PutChar(screen, '^');
    PutChar(screen, 'C');
    WriteLineEnd(screen);
    throw ProgramExit{255};
  }
  PutChar(screen, character);
}

void WriteText(TextScreen& screen, const std::string& text) {
  for (char c : text) WriteChar(screen, static_cast<std::uint8_t>(c));
}

void WriteLineEnd(TextScreen& screen) {
  screen.cursorColumn = 1;
  if (screen.cursorRow < kScreenRows) {
    ++screen.cursorRow;
  } else {
    ScrollUp(screen);
  }
}

void WriteLine(TextScreen& screen, const std::string& text) {
  WriteText(screen, text);
  WriteLineEnd(screen);
}

std::uint8_t CharAt(const TextScreen& screen, int column, int row) {
  return screen.cells[CellOffset(std::clamp(column, 1, kScreenColumns), std::clamp(row, 1, kScreenRows))];
}

std::uint8_t AttributeAt(const TextScreen& screen, int column, int row) {
  return screen.cells[CellOffset(std::clamp(column, 1, kScreenColumns), std::clamp(row, 1, kScreenRows)) + 1];
}

std::string ReadRow(const TextScreen& screen, int row, int firstColumn, int lastColumn) {
  std::string text;
  // Columns off the screen are skipped, while CharAt clamps the row; a first column past the last
  // gives an empty string.
  for (int column = std::max(firstColumn, 1); column <= std::min(lastColumn, kScreenColumns); ++column) {
    text += static_cast<char>(CharAt(screen, column, row));
  }
  return text;
}

}  // namespace zp
