/*
 * Builds the empty form as an image of character and attribute pairs while compiling, and copies
 * it to the text screen on request. BuildFormScreen fills the image with blanks, then the Draw
 * functions put frame, logo and labels over them, all through 1-based columns and rows. The
 * brackets drawn here must agree with the answer positions and limits in RunForm, which are kept
 * separately.
 */
#include "appform/form_screen.h"

#include <string_view>

namespace zp {

namespace {

using Image = std::array<std::uint8_t, kScreenBytes>;

constexpr std::uint8_t kMiddleDot = 0xFA;

constexpr void PutCell(Image& image, int column, int row, std::uint8_t character, std::uint8_t attribute) {
  // Two bytes a cell, row after row: column 80 of row 1 is at 158, column 1 of row 2 at 160. A
  // column past 80 would therefore land in the next row.
  int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
  image[at] = character;
  image[at + 1] = attribute;
}

constexpr void PutText(Image& image, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char c : text) PutCell(image, column++, row, static_cast<std::uint8_t>(c), attribute);
}

// Both end columns are included, and only attributes change, so the characters must be in place
// first: a later PutCell would overwrite the colour.
constexpr void Recolor(Image& image, int firstColumn, int lastColumn, int row, std::uint8_t attribute) {
  for (int column = firstColumn; column <= lastColumn; ++column) {
    image[((row - 1) * kScreenColumns + (column - 1)) * 2 + 1] = attribute;
  }
}

// The frame's top and bottom lines, brightest at the corners.
constexpr void DrawFrameLines(Image& image) {
  PutCell(image, 1, 1, 0xDA, kWhite);
  for (int column = 2; column <= 79; ++column) PutCell(image, column, 1, 0xC4, kDarkGrey);
  PutCell(image, 80, 1, 0xBF, kWhite);
  // From the corner inwards the top line goes white to column 2, light grey to 5, then stays dark
  // grey until the same fading begins at 75.
  Recolor(image, 2, 2, 1, kWhite);
  Recolor(image, 79, 79, 1, kWhite);
  Recolor(image, 3, 5, 1, kLightGrey);
  Recolor(image, 75, 78, 1, kLightGrey);

  PutCell(image, 1, 23, 0xC0, kWhite);
  for (int column = 2; column <= 79; ++column) PutCell(image, column, 23, 0xC4, kDarkGrey);
  PutCell(image, 80, 23, 0xD9, kWhite);
  // Written over the finished line in columns 67 to 73; the recolouring then picks out the letters
  // at 68 and 69 and the digits at 71 and 72.
  PutText(image, 67, 23, "[QX'96]", kDarkGrey);
  Recolor(image, 68, 69, 23, kWhite);
  Recolor(image, 71, 72, 23, kWhite);
  Recolor(image, 2, 3, 23, kLightGrey);
  Recolor(image, 78, 79, 23, kLightGrey);
}

// No continuous sides: marks down the edges.
constexpr void DrawFrameMarks(Image& image) {
  for (int column : {1, 80}) {
    PutCell(image, column, 2, '|', kLightGrey);
    PutCell(image, column, 22, '|', kLightGrey);
    PutCell(image, column, 3, ':', kLightGrey);
    PutCell(image, column, 4, kMiddleDot, kDarkGrey);
    PutCell(image, column, 21, kMiddleDot, kDarkGrey);
  }
  // The last two dots have no partner on the opposite edge.
  PutCell(image, 80, 5, kMiddleDot, kDarkGrey);
  PutCell(image, 1, 20, kMiddleDot, kDarkGrey);
}

// The tag's two letters as block letters, four rows high.
constexpr void DrawLogo(Image& image) {
  // A hex escape takes in every hex digit after it, so a letter A to F or a digit must not
  // directly follow one in these strings.
  constexpr std::string_view q[4] = {"\xDB\xDF\xDF\xDB", "\xDB  \xDB", "\xDB \xDC\xDB", "\xDF\xDF\xDF\xDB"};
  constexpr std::string_view x[4] = {"\xDB  \xDB", "\xDF\xDC\xDC\xDF", "\xDC\xDF\xDF\xDC", "\xDB  \xDB"};
  for (int line = 0; line < 4; ++line) {
    PutText(image, 70, 2 + line, q[line], kWhite);
    PutText(image, 75, 2 + line, x[line], kWhite);
  }
}

constexpr void DrawLabels(Image& image) {
  PutText(image, 3, 2, "ZooPrank dist/support/HQ BBS?", kDarkGrey);
  Recolor(image, 3, 4, 2, kWhite);
  Recolor(image, 5, 6, 2, kLightGrey);

  PutText(image, 4, 4, "BBS Name:", kLightGrey);
  PutText(image, 14, 4, "[", kLightGrey);
  PutText(image, 4, 5, "Specialised to(mods,demos...?):", kLightGrey);
  PutText(image, 4, 7, "Number of nodes:", kLightGrey);
  PutText(image, 4, 9, "Node numbers:", kLightGrey);
  PutText(image, 4, 15, "Other dist sites:", kLightGrey);
  PutText(image, 4, 17, "Country:", kLightGrey);
  PutText(image, 13, 17, "[", kLightGrey);
  PutText(image, 4, 18, "City:", kLightGrey);
  PutText(image, 13, 18, "[", kLightGrey);
  PutText(image, 4, 19, "Where do you know ZooPrank?", kLightGrey);
  PutText(image, 4, 21, "Other:", kLightGrey);
  // Only the rows whose bracket stands below its label; rows 4, 17 and 18 have theirs beside the
  // label.
  for (int row : {6, 8, 16, 20, 22}) PutText(image, 4, row, "[", kLightGrey);
  constexpr std::string_view prefixes[5] = {"[#1:", "[#2:", "[#3:", "[#4:", "[#5:"};
  for (int node = 0; node < 5; ++node) PutText(image, 4, 10 + node, prefixes[node], kLightGrey);
  // One closing bracket for each of the thirteen answers.
  for (int row : {4, 6, 8, 10, 11, 12, 13, 14, 16, 17, 18, 20, 22}) PutText(image, 62, row, "]", kLightGrey);
}

// Only the fill has to come first: the four Draw functions touch separate cells.
constexpr Image BuildFormScreen() {
  Image image{};
  for (int at = 0; at < kScreenBytes; at += 2) {
    image[at] = ' ';
    image[at + 1] = kLightGrey;
  }
  DrawFrameLines(image);
  DrawFrameMarks(image);
  DrawLogo(image);
  DrawLabels(image);
  return image;
}

}  // namespace

// constinit makes the build fail if the image cannot be computed while compiling, so no start-up
// code has to run before it is used.
constinit const Image FormScreen = BuildFormScreen();

void ShowFormScreen(TextScreen& screen) { screen.cells = FormScreen; }

}  // namespace zp
