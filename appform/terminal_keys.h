// The keys of a terminal as the PC keyboard gives them: plain characters,
// and the escape sequences that terminals send for the other keys (xterm's
// and the VT220's, with xterm's modifier parameter, and whatever the
// terminal's own key table says). Plain code, so that every terminal the
// form runs on decodes keys the same way.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "appform/machine.h"

namespace zp {

constexpr std::uint8_t kEscByte = 0x1B;

// A terminal's own sequences for PC keys, matched before the common ones.
using TerminalKeyTable = std::map<std::string, BiosKey>;

// The table of a terminal's key capabilities (terminfo's kcuu1, kf1, ka1 and
// the like): sequenceOf gives the sequence the terminal sends for one, or
// "" where it has none. Sequences that do not start with Esc are left out.
TerminalKeyTable TerminalKeyTableOf(std::string (*sequenceOf)(const char* capability));

// The PC key of a character byte (code page 437) as a US keyboard gives
// it: the byte with the scan code of its key, or scan code 0 for a byte
// that is typed some other way.
BiosKey KeyOfCharacter(std::uint8_t character);

// True once sequence (starting with Esc) is a whole key's sequence; while
// false, more bytes belong to it.
bool IsWholeSequence(const std::string& sequence);

// The PC key of a whole sequence: Esc and one character is that character
// with Alt; Esc [ and Esc O start the keys of the PC's grey and function
// keys and of the keypad (with Num Lock on). Nothing for a sequence of a
// key the PC has not, or one no terminal sends.
std::optional<BiosKey> KeyOfSequence(const std::string& sequence, const TerminalKeyTable& table = {});

}  // namespace zp
