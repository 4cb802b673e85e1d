#include "appform/terminal_keys.h"

#include <cstring>
#include <vector>

namespace zp {

namespace {

constexpr std::uint8_t kExtended = 0x00;  // character byte of an extended key
constexpr std::uint8_t kGrey = 0xE0;      // character byte of a grey editing key

// Scan codes of the US keyboard's keys, unshifted and shifted.
struct KeyRow {
  const char* plain;
  const char* shifted;
  std::uint8_t firstScanCode;
};
constexpr KeyRow kKeyRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

// The scan code of the key that types an ASCII character, or 0.
std::uint8_t ScanCodeOfAscii(std::uint8_t character) {
  switch (character) {
    case 0x1B: return 0x01;
    case 0x08: case 0x7F: return 0x0E;
    case 0x09: return 0x0F;
    case 0x0D: case 0x0A: return 0x1C;
    case ' ': return 0x39;
    case 0x00: return 0x03;  // Ctrl+2
    case 0x1C: return 0x2B;  // Ctrl+Backslash
    case 0x1D: return 0x1B;  // Ctrl+]
    case 0x1E: return 0x07;  // Ctrl+6
    case 0x1F: return 0x0C;  // Ctrl+-
    default: break;
  }
  if (character >= 0x01 && character <= 0x1A) character = static_cast<std::uint8_t>('a' + character - 1);
  if (character == 0 || character >= 0x80) return 0;
  for (const KeyRow& row : kKeyRows) {
    for (const char* keys : {row.plain, row.shifted}) {
      if (const char* at = std::strchr(keys, character)) {
        return static_cast<std::uint8_t>(row.firstScanCode + (at - keys));
      }
    }
  }
  return 0;
}

// The grey editing keys and the function keys: their scan codes plain (or
// with Shift), with Ctrl and with Alt. Shift changes only the function keys.
struct ExtendedKey {
  std::uint8_t plain, shift, ctrl, alt;
  bool grey;
};
constexpr ExtendedKey kUp{0x48, 0x48, 0x8D, 0x98, true}, kDown{0x50, 0x50, 0x91, 0xA0, true},
    kRight{0x4D, 0x4D, 0x74, 0x9D, true}, kLeft{0x4B, 0x4B, 0x73, 0x9B, true},
    kHome{0x47, 0x47, 0x77, 0x97, true}, kEnd{0x4F, 0x4F, 0x75, 0x9F, true},
    kInsert{0x52, 0x52, 0x92, 0xA2, true}, kDelete{0x53, 0x53, 0x93, 0xA3, true},
    kPageUp{0x49, 0x49, 0x84, 0x99, true}, kPageDown{0x51, 0x51, 0x76, 0xA1, true},
    kCentre{0x4C, 0x4C, 0x8F, 0x00, false};

constexpr ExtendedKey FunctionKey(int number) {  // F1 to F12
  if (number <= 10) {
    auto n = static_cast<std::uint8_t>(number - 1);
    return {static_cast<std::uint8_t>(0x3B + n), static_cast<std::uint8_t>(0x54 + n),
            static_cast<std::uint8_t>(0x5E + n), static_cast<std::uint8_t>(0x68 + n), false};
  }
  auto n = static_cast<std::uint8_t>(number - 11);
  return {static_cast<std::uint8_t>(0x85 + n), static_cast<std::uint8_t>(0x87 + n),
          static_cast<std::uint8_t>(0x89 + n), static_cast<std::uint8_t>(0x8B + n), false};
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
std::optional<BiosKey> WithModifier(const ExtendedKey& key, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  // The BIOS looks at Alt first, then Ctrl, then Shift.
  if (bits & (2 | 8)) {
    if (key.alt == 0) return std::nullopt;
    return BiosKey{kExtended, key.alt};
  }
  std::uint8_t character = key.grey ? kGrey : kExtended;
  if (bits & 4) return BiosKey{character, key.ctrl};
  if (bits & 1) return BiosKey{character, key.shift};
  return BiosKey{character, key.plain};
}

// An extended key with no modifier held.
constexpr BiosKey PlainKey(const ExtendedKey& key) { return {key.grey ? kGrey : kExtended, key.plain}; }

constexpr BiosKey kShiftTab{kExtended, 0x0F};
constexpr BiosKey kKeypadEnter{0x0D, 0xE0};

// A digit of the keypad with Num Lock on.
constexpr BiosKey KeypadDigit(int digit) {
  constexpr std::uint8_t kDigitScanCodes[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  return {static_cast<std::uint8_t>('0' + digit), kDigitScanCodes[digit]};
}

// A keypad key with Num Lock on: what it types and its scan code.
std::optional<BiosKey> KeypadKey(char final) {
  switch (final) {
    case 'M': return kKeypadEnter;
    case 'o': return BiosKey{'/', 0xE0};
    case 'j': return BiosKey{'*', 0x37};
    case 'm': return BiosKey{'-', 0x4A};
    case 'k': return BiosKey{'+', 0x4E};
    case 'n': return BiosKey{'.', 0x53};
    default: break;
  }
  if (final >= 'p' && final <= 'y') return KeypadDigit(final - 'p');
  return std::nullopt;
}

// Esc and a character: the character's key held with Alt.
std::optional<BiosKey> AltKey(std::uint8_t character) {
  switch (character) {
    case 0x09: return BiosKey{kExtended, 0xA5};
    case 0x0D: return BiosKey{kExtended, 0x1C};
    case ' ': return BiosKey{' ', 0x39};
    default: break;
  }
  std::uint8_t scanCode = ScanCodeOfAscii(character);
  if (scanCode == 0) return std::nullopt;
  if (scanCode >= 0x02 && scanCode <= 0x0D) scanCode = static_cast<std::uint8_t>(scanCode + 0x76);  // the digit row
  return BiosKey{kExtended, scanCode};
}

// The numbers of a parameter string "1;5", empty ones as 1.
std::vector<int> ParametersOf(const std::string& text) {
  std::vector<int> numbers{1};
  bool empty = true;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(1);
      empty = true;
    } else if (c >= '0' && c <= '9') {
      if (empty) numbers.back() = 0;
      empty = false;
      if (numbers.back() < 10000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return {};  // private or intermediate bytes: no key of ours
    }
  }
  return numbers;
}

// The key of the number before "~", VT220 style.
std::optional<ExtendedKey> TildeKey(int number) {
  switch (number) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11);
    case 23: case 24: return FunctionKey(number - 12);
    default: return std::nullopt;
  }
}

std::optional<ExtendedKey> LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': return kCentre;
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1);
    default: return std::nullopt;
  }
}

// The keys a terminal's terminfo entry may give sequences for, by their
// capability names, as the keys come with no modifier held.
struct KeyCapability {
  const char* name;
  BiosKey key;
};
constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", PlainKey(kUp)},     {"kcud1", PlainKey(kDown)},   {"kcub1", PlainKey(kLeft)},
    {"kcuf1", PlainKey(kRight)},  {"khome", PlainKey(kHome)},   {"kend", PlainKey(kEnd)},
    {"kpp", PlainKey(kPageUp)},   {"knp", PlainKey(kPageDown)}, {"kich1", PlainKey(kInsert)},
    {"kdch1", PlainKey(kDelete)}, {"kcbt", kShiftTab},          {"kent", kKeypadEnter},
    {"ka1", KeypadDigit(7)},      {"ka3", KeypadDigit(9)},      {"kb2", KeypadDigit(5)},
    {"kc1", KeypadDigit(1)},      {"kc3", KeypadDigit(3)},
    {"kf1", PlainKey(FunctionKey(1))},   {"kf2", PlainKey(FunctionKey(2))},   {"kf3", PlainKey(FunctionKey(3))},
    {"kf4", PlainKey(FunctionKey(4))},   {"kf5", PlainKey(FunctionKey(5))},   {"kf6", PlainKey(FunctionKey(6))},
    {"kf7", PlainKey(FunctionKey(7))},   {"kf8", PlainKey(FunctionKey(8))},   {"kf9", PlainKey(FunctionKey(9))},
    {"kf10", PlainKey(FunctionKey(10))}, {"kf11", PlainKey(FunctionKey(11))}, {"kf12", PlainKey(FunctionKey(12))}};

}  // namespace

TerminalKeyTable TerminalKeyTableOf(std::string (*sequenceOf)(const char* capability)) {
  TerminalKeyTable table;
  for (const KeyCapability& capability : kKeyCapabilities) {
    const std::string sequence = sequenceOf(capability.name);
    if (sequence.size() < 2 || static_cast<std::uint8_t>(sequence[0]) != kEscByte) continue;
    table.emplace(sequence, capability.key);
  }
  return table;
}

BiosKey KeyOfCharacter(std::uint8_t character) { return {character, ScanCodeOfAscii(character)}; }

bool IsWholeSequence(const std::string& sequence) {
  if (sequence.size() < 2) return false;
  if (sequence[1] != '[' && sequence[1] != 'O') return true;
  if (sequence.size() == 2) return false;
  if (sequence[1] == '[' && sequence[2] == '[') return sequence.size() >= 4;  // the Linux console's F1 to F5
  // Parameter and intermediate bytes run on to a final byte; anything else
  // ends the sequence too, which then stands for no key.
  auto last = static_cast<unsigned char>(sequence.back());
  return sequence.size() > 2 && !(last >= 0x20 && last <= 0x3F);
}

std::optional<BiosKey> KeyOfSequence(const std::string& sequence, const TerminalKeyTable& table) {
  if (auto known = table.find(sequence); known != table.end()) return known->second;
  if (sequence.size() < 2 || static_cast<std::uint8_t>(sequence[0]) != kEscByte) return std::nullopt;
  if (sequence.size() == 2) return AltKey(static_cast<std::uint8_t>(sequence[1]));
  const char introducer = sequence[1];
  const char final = sequence.back();
  if (introducer == '[' && sequence[2] == '[') {
    if (sequence.size() == 4 && final >= 'A' && final <= 'E') return WithModifier(FunctionKey(final - 'A' + 1), 1);
    return std::nullopt;
  }
  if (introducer != '[' && introducer != 'O') return std::nullopt;
  std::vector<int> parameters = ParametersOf(sequence.substr(2, sequence.size() - 3));
  if (parameters.empty() || parameters.size() > 2) return std::nullopt;
  const int modifier = parameters.size() == 2 ? parameters[1] : 1;
  if (introducer == 'O') {
    if (auto keypad = KeypadKey(final)) return keypad;
    // Some terminals put the modifier straight after Esc O.
    int oModifier = parameters.size() == 1 && parameters[0] > 1 ? parameters[0] : modifier;
    if (auto key = LetterKey(final)) return WithModifier(*key, oModifier);
    return std::nullopt;
  }
  if (final == 'Z' && parameters.size() == 1) return kShiftTab;
  if (final == '~') {
    if (auto key = TildeKey(parameters[0])) return WithModifier(*key, modifier);
    return std::nullopt;
  }
  if (auto key = LetterKey(final)) return WithModifier(*key, modifier);
  return std::nullopt;
}

}  // namespace zp
