// What a terminal sends for each key, as the PC keyboard gives it: the
// character byte and scan code, and the byte the form stores for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "appform/editor.h"
#include "appform/terminal_glyphs.h"
#include "appform/terminal_keys.h"

namespace {

// The byte ReadKeyCode gives for a key.
int KeyCode(const zp::BiosKey& key) {
  return key.character == 0x00 || key.character == 0xE0 ? key.scanCode : key.character;
}

struct Sequence {
  const char* name;
  std::string bytes;
  int character, scanCode;  // -1: the PC has no such key, it is dropped
};

void ExpectKeys(const Sequence* begin, const Sequence* end, const zp::TerminalKeyTable& table = {}) {
  for (const Sequence* s = begin; s != end; ++s) {
    EXPECT_TRUE(zp::IsWholeSequence(s->bytes)) << s->name;
    std::optional<zp::BiosKey> key = zp::KeyOfSequence(s->bytes, table);
    if (s->character < 0) {
      EXPECT_FALSE(key.has_value()) << s->name;
      continue;
    }
    ASSERT_TRUE(key.has_value()) << s->name;
    EXPECT_EQ(key->character, s->character) << s->name;
    EXPECT_EQ(key->scanCode, s->scanCode) << s->name;
  }
}

TEST(AppformTerminalKeys, SequencesGiveThePcKeys) {
  const Sequence sequences[] = {
      // The keypad in application mode, with Num Lock on as on the PC.
      {"keypad Enter", "\eOM", 0x0D, 0xE0},
      {"keypad 0", "\eOp", '0', 0x52},
      {"keypad 5", "\eOu", '5', 0x4C},
      {"keypad 9", "\eOy", '9', 0x49},
      {"keypad .", "\eOn", '.', 0x53},
      {"keypad +", "\eOk", '+', 0x4E},
      {"keypad -", "\eOm", '-', 0x4A},
      {"keypad *", "\eOj", '*', 0x37},
      {"keypad /", "\eOo", '/', 0xE0},
      // Alt and a character: the PC's extended key with the key's scan code.
      {"Alt+A", "\ea", 0, 0x1E},
      {"Alt+Shift+A", "\eA", 0, 0x1E},
      {"Alt+Z", "\ez", 0, 0x2C},
      {"Alt+1", "\e1", 0, 0x78},
      {"Alt+0", "\e0", 0, 0x81},
      {"Alt+=", "\e=", 0, 0x83},
      {"Alt+;", "\e;", 0, 0x27},
      {"Alt+Backspace", "\e\x7f", 0, 0x0E},
      {"Alt+Enter", "\e\r", 0, 0x1C},
      {"Alt+Tab", "\e\t", 0, 0xA5},
      {"Alt+Ctrl+A", "\e\x01", 0, 0x1E},
      {"Alt+Space", "\e ", ' ', 0x39},
      // Grey keys in both cursor modes, and with Shift, Ctrl and Alt.
      {"Up", "\e[A", 0xE0, 0x48},
      {"Up, application mode", "\eOA", 0xE0, 0x48},
      {"Left", "\e[D", 0xE0, 0x4B},
      {"Shift+Up", "\e[1;2A", 0xE0, 0x48},
      {"Shift+Right", "\e[1;2C", 0xE0, 0x4D},
      {"Ctrl+Left", "\e[1;5D", 0xE0, 0x73},
      {"Ctrl+Right", "\e[1;5C", 0xE0, 0x74},
      {"Ctrl+Shift+Right", "\e[1;6C", 0xE0, 0x74},
      {"Ctrl+Up", "\e[1;5A", 0xE0, 0x8D},
      {"Alt+Down", "\e[1;3B", 0, 0xA0},
      {"Home", "\e[H", 0xE0, 0x47},
      {"End, application mode", "\eOF", 0xE0, 0x4F},
      {"Home, VT220", "\e[1~", 0xE0, 0x47},
      {"Insert", "\e[2~", 0xE0, 0x52},
      {"Delete", "\e[3~", 0xE0, 0x53},
      {"Ctrl+Delete", "\e[3;5~", 0xE0, 0x93},
      {"Page Up", "\e[5~", 0xE0, 0x49},
      {"Ctrl+Page Down", "\e[6;5~", 0xE0, 0x76},
      {"Alt+Page Up", "\e[5;3~", 0, 0x99},
      {"Shift+Tab", "\e[Z", 0, 0x0F},
      {"keypad 5, Num Lock off", "\e[E", 0, 0x4C},
      // Function keys, alone and with each modifier; Alt wins over Ctrl.
      {"F1", "\eOP", 0, 0x3B},
      {"F4", "\eOS", 0, 0x3E},
      {"F5", "\e[15~", 0, 0x3F},
      {"F6", "\e[17~", 0, 0x40},
      {"F10", "\e[21~", 0, 0x44},
      {"F11", "\e[23~", 0, 0x85},
      {"F12", "\e[24~", 0, 0x86},
      {"F1, VT220", "\e[11~", 0, 0x3B},
      {"F1, Linux console", "\e[[A", 0, 0x3B},
      {"Shift+F1", "\e[1;2P", 0, 0x54},
      {"Shift+F1, modifier after Esc O", "\eO2P", 0, 0x54},
      {"Shift+F10", "\e[21;2~", 0, 0x5D},
      {"Shift+F12", "\e[24;2~", 0, 0x88},
      {"Ctrl+F1", "\e[1;5P", 0, 0x5E},
      {"Ctrl+F5", "\e[15;5~", 0, 0x62},
      {"Ctrl+F12", "\e[24;5~", 0, 0x8A},
      {"Alt+F1", "\e[1;3P", 0, 0x68},
      {"Alt+F10", "\e[21;3~", 0, 0x71},
      {"Alt+F11", "\e[23;3~", 0, 0x8B},
      {"Ctrl+Alt+F2", "\e[1;7Q", 0, 0x69},
      // Keys the PC has not, and sequences that are no key: dropped whole.
      {"F13", "\e[25~", -1, -1},
      {"keypad =", "\eOX", -1, -1},
      {"Alt+keypad 5, Num Lock off", "\e[1;3E", -1, -1},
      {"Alt+é", "\e\xc3", -1, -1},
      {"focus in", "\e[I", -1, -1},
      {"a private sequence", "\e[?1;2c", -1, -1},
      {"three parameters", "\e[1;2;3A", -1, -1},
      {"an unknown number", "\e[99~", -1, -1},
      {"mouse", "\e[<0;10;5M", -1, -1},
  };
  ExpectKeys(std::begin(sequences), std::end(sequences));
  // Esc and "[" with nothing after it in time: Alt+[.
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\e[")), 0x1A);
  // The bytes the form stores for the keys a terminal user reaches for.
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\eOM")), 0x0D);
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\ea")), 0x1E);
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\e[Z")), 0x0F);
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\e[1;5D")), 0x73);
  EXPECT_EQ(KeyCode(*zp::KeyOfSequence("\e[1;2P")), 0x54);
}

TEST(AppformTerminalKeys, TheTerminalsOwnTableComesFirst) {
  // rxvt's Shift+F1 is its F11 sequence; its Ctrl+Left a key of its own.
  const zp::TerminalKeyTable rxvt = {{"\e[23~", {0, 0x54}}, {"\eOd", {0xE0, 0x73}}};
  const Sequence sequences[] = {
      {"Shift+F1, rxvt", "\e[23~", 0, 0x54},
      {"Ctrl+Left, rxvt", "\eOd", 0xE0, 0x73},
      {"Up, not in the table", "\e[A", 0xE0, 0x48},
  };
  ExpectKeys(std::begin(sequences), std::end(sequences), rxvt);
}

// A terminal's terminfo entry as the table reads it: rxvt's keys, one of
// them a sequence without Esc and one no more than Esc.
std::string RxvtCapability(const char* name) {
  const std::string n = name;
  if (n == "kcuu1") return "\e[A";
  if (n == "khome") return "\e[7~";
  if (n == "ka1") return "\eOw";
  if (n == "kent") return "\eOM";
  if (n == "kcbt") return "\e[Z";
  if (n == "kf1") return "\e[11~";
  if (n == "kf12") return "\e[24~";
  if (n == "kdch1") return "\x7f";
  if (n == "kend") return "\e";
  return "";
}

TEST(AppformTerminalKeys, TheTerminalsCapabilitiesGiveItsTable) {
  const zp::TerminalKeyTable table = zp::TerminalKeyTableOf(RxvtCapability);
  const zp::TerminalKeyTable expected = {{"\e[A", {0xE0, 0x48}}, {"\e[7~", {0xE0, 0x47}}, {"\eOw", {'7', 0x47}},
                                         {"\eOM", {0x0D, 0xE0}}, {"\e[Z", {0x00, 0x0F}},  {"\e[11~", {0, 0x3B}},
                                         {"\e[24~", {0, 0x86}}};
  ASSERT_EQ(table.size(), expected.size());
  for (const auto& [sequence, key] : expected) {
    ASSERT_EQ(table.count(sequence), 1u) << sequence.substr(1);
    EXPECT_EQ(table.at(sequence).character, key.character) << sequence.substr(1);
    EXPECT_EQ(table.at(sequence).scanCode, key.scanCode) << sequence.substr(1);
  }
}

TEST(AppformTerminalKeys, ASequenceRunsToItsFinalByte) {
  struct Case {
    std::string bytes;
    bool whole;
  } const cases[] = {{"\e", false},       {"\e[", false},       {"\eO", false},    {"\e[1", false},
                     {"\e[1;", false},    {"\e[1;5", false},    {"\e[1;5D", true}, {"\e[[", false},
                     {"\e[[A", true},     {"\eO2", false},      {"\eO2P", true},   {"\ea", true},
                     {"\e[<0;10;5", false}, {"\e[1\x01", true}};
  for (const Case& c : cases) EXPECT_EQ(zp::IsWholeSequence(c.bytes), c.whole) << c.bytes.substr(1);
}

TEST(AppformTerminalKeys, CharactersCarryTheScanCodeOfTheirKey) {
  struct Case {
    std::uint8_t character, scanCode;
  } const cases[] = {{'a', 0x1E}, {'A', 0x1E}, {'1', 0x02}, {'!', 0x02}, {'=', 0x0D}, {'+', 0x0D},
                     {'/', 0x35}, {'?', 0x35}, {' ', 0x39}, {'\\', 0x2B}, {'`', 0x29}, {'~', 0x29},
                     {13, 0x1C},  {8, 0x0E},   {9, 0x0F},   {27, 0x01},   {1, 0x1E},   {26, 0x2C},
                     {0, 0x03},   {0x82, 0x00}};
  for (const Case& c : cases) {
    const zp::BiosKey key = zp::KeyOfCharacter(c.character);
    EXPECT_EQ(key.character, c.character);
    EXPECT_EQ(key.scanCode, c.scanCode) << int(c.character);
  }
  // Ctrl+2 types no character: the form stores its scan code.
  EXPECT_EQ(KeyCode(zp::KeyOfCharacter(0)), 0x03);
}

// What the terminal shows for a byte, and the byte of what is typed there.
TEST(AppformTerminalGlyphs, CodePage437ShowsAndTypesBothWays) {
  struct Case {
    std::uint8_t code;
    char32_t shown;
  } const cases[] = {{0x01, U'\u263A'}, {0x7F, U'\u2302'}, {'A', U'A'},       {0x81, U'\u00FC'},
                     {0x8F, U'\u00C5'}, {0xB3, U'\u2502'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}};
  for (const Case& c : cases) EXPECT_EQ(zp::GlyphOf(c.code), c.shown) << int(c.code);
  for (int code = 0x80; code < 256; ++code)
    EXPECT_EQ(zp::Cp437ByteOf(zp::GlyphOf(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_EQ(zp::Cp437ByteOf(U'\u263A'), 0x01);
  EXPECT_EQ(zp::Cp437ByteOf(U'\u20AC'), -1) << "the euro sign is not in code page 437";
}

}  // namespace
