// The form as it stands on the text screen before the first answer.
#pragma once

#include <array>
#include <cstdint>

#include "appform/text_screen.h"

namespace zp {

constexpr std::uint8_t kWhite = 0x0F;      // white on black
constexpr std::uint8_t kLightGrey = 0x07;  // light grey on black
constexpr std::uint8_t kDarkGrey = 0x08;   // dark grey on black

// The whole 80×25 screen, character and attribute pairs, as the program
// carries it.
extern const std::array<std::uint8_t, kScreenBytes> FormScreen;

// Copies FormScreen over the whole text screen; the cursor stays put.
void ShowFormScreen(TextScreen& screen);

}  // namespace zp
