// The form screen as the program carries it, and the text screen it is
// written on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "appform/form_screen.h"
#include "appform/text_screen.h"

namespace {

using zp::kDarkGrey;
using zp::kLightGrey;
using zp::kWhite;

// Each call builds a new screen, so no test sees cells or a cursor left by another.
zp::TextScreen FormOnScreen() {
  zp::TextScreen screen;
  zp::ShowFormScreen(screen);
  return screen;
}

// Each case is read back as text and then cell by cell for its attribute, so a colour that starts
// one column early or late fails even where the letters are right: "Zo" must be white in columns 3
// and 4, and "oP" light grey from column 5.
TEST(AppformFormScreen, TextsStandWhereTheFormPutsThem) {
  struct Case {
    int column, row;
    const char* text;
    std::uint8_t attribute;
  } cases[] = {
      {3, 2, "Zo", kWhite},  {5, 2, "oP", kLightGrey}, {7, 2, "rank dist/support/HQ BBS?", kDarkGrey},
      {4, 4, "BBS Name:", kLightGrey},  {14, 4, "[", kLightGrey},
      {4, 5, "Specialised to(mods,demos...?):", kLightGrey},
      {4, 7, "Number of nodes:", kLightGrey},  {4, 9, "Node numbers:", kLightGrey},
      {4, 10, "[#1:", kLightGrey},  {4, 14, "[#5:", kLightGrey},
      {4, 15, "Other dist sites:", kLightGrey},
      {4, 17, "Country:", kLightGrey},  {13, 17, "[", kLightGrey},
      {4, 18, "City:", kLightGrey},  {13, 18, "[", kLightGrey},
      {4, 19, "Where do you know ZooPrank?", kLightGrey},  {4, 21, "Other:", kLightGrey},
      {67, 23, "[", kDarkGrey},  {68, 23, "QX", kWhite},  {70, 23, "'", kDarkGrey},
      {71, 23, "96", kWhite},  {73, 23, "]", kDarkGrey},
      {1, 2, "|", kLightGrey},  {80, 22, "|", kLightGrey},  {1, 3, ":", kLightGrey},
      {80, 3, ":", kLightGrey},  {1, 4, "\xFA", kDarkGrey},  {80, 5, "\xFA", kDarkGrey},
      {1, 20, "\xFA", kDarkGrey},  {80, 21, "\xFA", kDarkGrey},
      {1, 1, "\xDA\xC4", kWhite},  {3, 1, "\xC4\xC4\xC4", kLightGrey},  {6, 1, "\xC4", kDarkGrey},
      {74, 1, "\xC4", kDarkGrey},  {75, 1, "\xC4\xC4\xC4\xC4", kLightGrey},  {79, 1, "\xC4\xBF", kWhite},
      {1, 23, "\xC0", kWhite},  {2, 23, "\xC4\xC4", kLightGrey},  {4, 23, "\xC4", kDarkGrey},
      {74, 23, "\xC4\xC4\xC4\xC4", kDarkGrey},  {78, 23, "\xC4\xC4", kLightGrey},  {80, 23, "\xD9", kWhite},
  };
  const zp::TextScreen screen = FormOnScreen();
  for (const Case& c : cases) {
    std::string text = c.text;
    // Columns count from 1 and the last one is inclusive: "BBS Name:" has 9 characters from column
    // 4, so it ends at 4 + 9 - 1 = 12.
    int last = c.column + static_cast<int>(text.size()) - 1;
    EXPECT_EQ(zp::ReadRow(screen, c.row, c.column, last), text) << c.column << "," << c.row;
    for (int column = c.column; column <= last; ++column) {
      EXPECT_EQ(zp::AttributeAt(screen, column, c.row), c.attribute) << column << "," << c.row;
    }
  }
}

TEST(AppformFormScreen, EveryInputAreaIsBlankUpToItsClosingBracket) {
  // Column where typing starts, and the rows of that kind of field.
  struct Area {
    // The opening mark stands two columns to the left, with one blank between it and the typing.
    int firstColumn;
    std::vector<int> rows;
  } areas[] = {{16, {4}}, {6, {6, 8, 16, 20, 22}}, {9, {10, 11, 12, 13, 14}}, {15, {17, 18}}};
  const zp::TextScreen screen = FormOnScreen();
  for (const Area& area : areas) {
    for (int row : area.rows) {
      std::uint8_t opening = zp::CharAt(screen, area.firstColumn - 2, row);
      // The numbered node rows open with the colon of "[#1:" in column 7, which is 9 - 2; the
      // other rows open with a bracket.
      EXPECT_TRUE(opening == '[' || opening == ':') << row;
      // The blanks run from the column before the typing through 61. For the area at 16 that is
      // columns 15 to 61, or 62 - 16 + 1 = 47 spaces.
      EXPECT_EQ(zp::ReadRow(screen, row, area.firstColumn - 1, 61), std::string(62 - area.firstColumn + 1, ' '))
          << row;
      EXPECT_EQ(zp::CharAt(screen, 62, row), ']') << row;
    }
  }
}

TEST(AppformFormScreen, LogoIsWhiteBlocksAndOnlyThreeAttributesOccur) {
  const zp::TextScreen screen = FormOnScreen();
  const std::set<std::uint8_t> blocks = {0xDB, 0xDF, 0xDC, ' '};
  int inked = 0;
  for (int row = 2; row <= 5; ++row) {
    // Column 74 is left out here because it is the gap between two groups of four columns, and
    // must be blank on every row.
    for (int column : {70, 71, 72, 73, 75, 76, 77, 78}) {
      std::uint8_t c = zp::CharAt(screen, column, row);
      EXPECT_TRUE(blocks.count(c)) << column << "," << row;
      if (c != ' ') {
        ++inked;
        EXPECT_EQ(zp::AttributeAt(screen, column, row), kWhite);
      }
    }
    EXPECT_EQ(zp::CharAt(screen, 74, row), ' ');
  }
  // The loops visit 4 rows of 8 columns, 32 cells, so more than half must be inked. Without this
  // an entirely blank logo would pass.
  EXPECT_GT(inked, 16);

  std::set<std::uint8_t> attributes;
  // Attributes sit at the odd offsets, each after its character, so the walk starts at 1 and steps
  // by 2.
  for (int at = 1; at < zp::kScreenBytes; at += 2) attributes.insert(zp::FormScreen[at]);
  EXPECT_EQ(attributes, (std::set<std::uint8_t>{kWhite, kLightGrey, kDarkGrey}));
  // The form ends at row 23; the two rows of 80 below it must stay blank.
  EXPECT_EQ(zp::ReadRow(screen, 24) + zp::ReadRow(screen, 25), std::string(160, ' '));
}

TEST(AppformFormScreen, ShowingItLeavesTheCursor) {
  zp::TextScreen screen;
  zp::MoveCursor(screen, 33, 12);
  zp::ShowFormScreen(screen);
  EXPECT_EQ(screen.cursorColumn, 33);
  EXPECT_EQ(screen.cursorRow, 12);
  // The cells must match the stored form byte for byte, attributes included.
  EXPECT_TRUE(std::equal(screen.cells.begin(), screen.cells.end(), zp::FormScreen.begin()));
}

TEST(AppformTextScreen, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  zp::TextScreen screen;
  zp::SetTextColor(screen, 10);
  zp::ClearScreen(screen);
  zp::MoveCursor(screen, 79, 25);
  // "a" and "b" fill columns 79 and 80 of row 25. "c" then needs a new row, so the screen scrolls:
  // "ab" moves up to row 24 and "c" lands in column 1 of the emptied bottom row.
  zp::WriteText(screen, "abc");
  EXPECT_EQ(zp::ReadRow(screen, 24, 79, 80), "ab");
  EXPECT_EQ(zp::ReadRow(screen, 25, 1, 2), "c ");
  EXPECT_EQ(screen.cursorColumn, 2);
  EXPECT_EQ(screen.cursorRow, 25);
  EXPECT_EQ(zp::AttributeAt(screen, 1, 25), 0x0A);

  // Each coordinate is clamped on its own: 200 becomes 80 and -4 becomes 1.
  zp::MoveCursor(screen, 200, -4);
  EXPECT_EQ(screen.cursorColumn, 80);
  EXPECT_EQ(screen.cursorRow, 1);
}

TEST(AppformTextScreen, PendingBreakWritesCaretCAndEnds) {
  zp::TextScreen screen;
  zp::ClearScreen(screen);
  zp::MoveCursor(screen, 10, 3);
  screen.breakPending = true;
  try {
    zp::WriteChar(screen, 'x');
    FAIL() << "the write did not end the program";
  } catch (const zp::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  // The screen outlives the exception, so what was written before the throw can still be read: the
  // "x" is absent, and the cursor has gone to the start of the next row.
  EXPECT_EQ(zp::ReadRow(screen, 3, 10, 12), "^C ");
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_EQ(screen.cursorRow, 4);
}

}  // namespace
