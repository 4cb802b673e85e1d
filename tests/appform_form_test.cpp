// The field editor and whole runs of the form, with scripted keys, and the
// record file they leave.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "appform/disk.h"
#include "appform/editor.h"
#include "appform/form_screen.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kEnter = 13, kEsc = 27, kBackspace = 8;

// The form's PC with keys from a script and the disk of the terminal. A
// byte is a key typing it; 0 is Ctrl-Break.
class ScriptedMachine : public zp::FormMachine {
 public:
  explicit ScriptedMachine(const Bytes& keys) {
    // Scan code 0 will do for scripted bytes, because the editor looks at the scan code only when
    // the character is 0x00 or 0xE0. Tests that need extended keys use the other constructor.
    for (std::uint8_t key : keys) keys_.push_back(key == 0 ? zp::kCtrlBreakKey : zp::BiosKey{key, 0});
  }
  explicit ScriptedMachine(const std::vector<zp::BiosKey>& keys) : keys_(keys.begin(), keys.end()) {}
  void ShowScreen(const zp::TextScreen& screen) override { ++shown; shownCursorColumn = screen.cursorColumn; }
  zp::BiosKey ReadKey() override {
    // Throwing here makes a form that wants more input than planned fail its test instead of
    // waiting for a key. It also lets a test stop the form halfway and look at the screen.
    if (keys_.empty()) throw std::runtime_error("the form asked for more keys than scripted");
    zp::BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::string SaveFile(const std::string& name, const void* bytes, std::size_t size) override {
    // This writes to the real disk under a relative name, so tests that reach a save need the
    // working directory that AppformRun sets up.
    return zp::ReplaceFile(name, bytes, size);
  }
  int shown = 0;
  int shownCursorColumn = 0;

 private:
  std::deque<zp::BiosKey> keys_;
};

// One run of the form over its own scripted machine.
struct ScriptedForm {
  // The form is drawn before any key is read, so a test can call EditField alone and still find
  // the brackets around the field.
  explicit ScriptedForm(const Bytes& keys) : machine(keys) { zp::ShowFormScreen(run.screen); }
  explicit ScriptedForm(const std::vector<zp::BiosKey>& keys) : machine(keys) { zp::ShowFormScreen(run.screen); }
  // Declared before run, which is initialised from it: members are constructed in the order of
  // their declaration.
  ScriptedMachine machine;
  zp::FormRun run{machine};
};

Bytes Keys(const std::string& typed) { return Bytes(typed.begin(), typed.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes keys;
  for (const Bytes& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Each answer followed by Enter.
Bytes Answers(const std::vector<std::string>& answers) {
  Bytes keys;
  for (const std::string& answer : answers) {
    keys.insert(keys.end(), answer.begin(), answer.end());
    keys.push_back(kEnter);
  }
  return keys;
}

int ExitCodeOf(zp::FormRun& run) {
  try {
    zp::RunForm(run);
  } catch (const zp::ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

// Each test runs in a fresh directory of its own.
class AppformRun : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    directory_ = fs::temp_directory_path() /
                 ("appform-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left, since the directory name depends on the
    // test name alone and is the same every time.
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }
  void TearDown() override {
    // Step out before deleting, so that the process is not left in a removed directory and the
    // next SetUp can still ask for the current path.
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }
  static Bytes ReadSaved() {
    // A missing file reads as zero bytes, the same as an empty one; Entries tells the two apart.
    std::ifstream in("QX_BBS.APP", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Directory iteration has no fixed order, so callers compare the result with a single name or
  // with an empty list.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path previous_, directory_;
};

// Backspace stops at the start column, and keys beyond the limit are dropped without ending the
// input. With limit 3, "abcde" leaves "abc", backspace takes the c, f fills the gap and g is
// dropped, which gives "abf".
TEST(AppformEditField, EditsTheAnswerAtTheCursor) {
  struct Case {
    const char* name;
    Bytes keys;
    int maxLength;
    std::string answer;
    std::string shown;  // eight columns from the start column
  } cases[] = {
      {"backspace at the start column", {kBackspace, kBackspace, 'a', kEnter}, 10, "a", "a       "},
      {"backspace after typing", {'a', 'b', kBackspace, 'c', kBackspace, kBackspace, kBackspace, 'd', kEnter},
       10, "d", "d       "},
      {"full answer drops keys but not backspace", {'a', 'b', 'c', 'd', 'e', kBackspace, 'f', 'g', kEnter}, 3,
       "abf", "abf     "},
      {"control characters are stored", {1, 10, 26, 7, kEnter}, 10, "\x01\x0a\x1a\x07", "\x01\x0a\x1a\x07    "},
      {"code page 437 bytes", {0x82, 0xE1, kEnter}, 10, "\x82\xE1", "\x82\xE1      "},
  };
  for (const Case& c : cases) {
    ScriptedForm form(c.keys);
    zp::FormRun& run = form.run;
    zp::SetTextColor(run.screen, 10);
    zp::MoveCursor(run.screen, 20, 6);
    EXPECT_EQ(zp::EditField(run, "", c.maxLength), c.answer) << c.name;
    EXPECT_EQ(zp::ReadRow(run.screen, 6, 20, 27), c.shown) << c.name;
    // Each stored byte takes one cell, control characters included, so even a line feed moves the
    // cursor one column and not to another row.
    EXPECT_EQ(run.screen.cursorColumn, 20 + static_cast<int>(c.answer.size())) << c.name;
    EXPECT_EQ(zp::AttributeAt(run.screen, 20, 6), c.answer.empty() ? zp::kLightGrey : 0x0A) << c.name;
  }
}

TEST(AppformEditField, ExtendedKeysArriveAsTheirScanCodes) {
  // Left arrow (grey and keypad), F1, Up; a character byte is kept as it is.
  ScriptedForm form(std::vector<zp::BiosKey>{{0xE0, 0x4B}, {0x00, 0x4B}, {0x00, 0x3B}, {0xE0, 0x48}, {'a', 0x1E}, {0x0D, 0xE0}});
  zp::FormRun& run = form.run;
  zp::MoveCursor(run.screen, 20, 6);
  // Scan codes 0x4B, 0x3B and 0x48 are the characters K, ; and H, and they are stored as such. The
  // last key carries character 0x0D and ends the field whatever its scan code.
  EXPECT_EQ(zp::EditField(run, "", 10), "KK;Ha");
  EXPECT_EQ(form.machine.shown, 6);  // the screen is shown before each key
  // The last showing comes before Enter is read, with five characters typed: 20 + 5 = 25.
  EXPECT_EQ(form.machine.shownCursorColumn, 25);
}

TEST(AppformEditField, PromptIsWrittenButIsNoPartOfTheAnswer) {
  ScriptedForm form({kBackspace, 'x', kBackspace, kBackspace, 'y', kEnter});
  zp::FormRun& run = form.run;
  zp::MoveCursor(run.screen, 6, 6);
  EXPECT_EQ(zp::EditField(run, "> ", 5), "y");
  // The prompt fills columns 6 and 7, so the answer starts at column 8. The surplus backspaces
  // stop there and leave the prompt standing.
  EXPECT_EQ(zp::ReadRow(run.screen, 6, 4, 10), "[ > y  ");
}

TEST(AppformEditField, FullAnswerReachesColumnSixtyAndLeavesTheBracket) {
  ScriptedForm form(Answers({std::string(60, 'n')}));
  zp::FormRun& run = form.run;
  zp::MoveCursor(run.screen, 6, 8);
  EXPECT_EQ(zp::EditField(run, "", 55), std::string(55, 'n'));
  // Of the 60 keys, 55 are kept and fill columns 6 to 60; the blank at 61 and the bracket at 62
  // must survive the five dropped ones.
  EXPECT_EQ(zp::ReadRow(run.screen, 8, 4, 62), "[ " + std::string(55, 'n') + " ]");
}

TEST_F(AppformRun, FieldsAreStoredAtTheirOffsetsCutToCapacity) {
  // Order on the form, offset and capacity in the record, input limit.
  struct Field {
    // A field is a length byte followed by its capacity in characters, and the fields lie end to
    // end: 512 + 1 + 5 = 518 is where the fourth begins, and 1297 + 1 + 255 = 1553 is the record
    // size.
    int offset, capacity, limit;
  } fields[13] = {{0, 255, 45},   {256, 255, 55}, {512, 5, 55},    {518, 40, 52},  {559, 40, 52},
                  {600, 40, 52},  {641, 40, 52},  {682, 40, 52},   {723, 255, 55}, {979, 30, 46},
                  {1010, 30, 46}, {1041, 255, 55}, {1297, 255, 55}};
  std::vector<std::string> typed;
  // 70 characters exceed every input limit, and a letter per field makes text that lands in the
  // wrong field show up.
  for (int i = 0; i < 13; ++i) typed.push_back(std::string(70, static_cast<char>('a' + i)));
  ScriptedForm form(Answers(typed));
  zp::FormRun& run = form.run;
  ASSERT_EQ(ExitCodeOf(run), 0);

  const Bytes saved = ReadSaved();
  ASSERT_EQ(saved.size(), 1553u);
  Bytes expected(1553, 0);
  for (int i = 0; i < 13; ++i) {
    // The smaller bound wins: the first field keeps 45 of its 255, while the third accepts 55 on
    // the screen but stores 5.
    int kept = std::min(fields[i].capacity, fields[i].limit);
    expected[fields[i].offset] = static_cast<std::uint8_t>(kept);
    std::fill_n(expected.begin() + fields[i].offset + 1, kept, static_cast<std::uint8_t>('a' + i));
  }
  // Comparing field by field first names the field that differs; the whole comparison below would
  // not.
  for (int i = 0; i < 13; ++i) {
    int end = fields[i].offset + 1 + fields[i].capacity;
    EXPECT_TRUE(std::equal(saved.begin() + fields[i].offset, saved.begin() + end, expected.begin() + fields[i].offset))
        << "field " << i + 1;
  }
  EXPECT_EQ(saved, expected);
  // The save must leave no temporary file beside the record.
  EXPECT_EQ(Entries(), std::vector<std::string>{"QX_BBS.APP"});
}

TEST_F(AppformRun, EmptyAnswersGiveAZeroRecordAndTheContactText) {
  ScriptedForm form(Answers(std::vector<std::string>(13, "")));
  zp::FormRun& run = form.run;
  ASSERT_EQ(ExitCodeOf(run), 0);
  EXPECT_EQ(ReadSaved(), Bytes(1553, 0));

  const zp::TextScreen& screen = run.screen;
  EXPECT_EQ(zp::ReadRow(screen, 1, 1, 17), "QX_BBS.APP saved.");
  EXPECT_EQ(zp::AttributeAt(screen, 1, 1), zp::kWhite);
  EXPECT_EQ(zp::ReadRow(screen, 2), std::string(80, ' '));
  EXPECT_EQ(zp::ReadRow(screen, 3, 1, 19), "send QX_BBS.APP to:");
  EXPECT_EQ(zp::AttributeAt(screen, 1, 3), zp::kLightGrey);
  EXPECT_EQ(zp::ReadRow(screen, 5, 1, 9), "  e-mail:");
  EXPECT_EQ(zp::ReadRow(screen, 8, 1, 18), "  or upload it to ");
  EXPECT_EQ(zp::ReadRow(screen, 10, 1, 33), "  contact us on irc...channel is ");
  EXPECT_EQ(zp::ReadRow(screen, 11, 1, 18), "  our nick's are: ");
  EXPECT_EQ(zp::ReadRow(screen, 13, 1, 17), "now...-phuck off-");
  EXPECT_EQ(screen.cursorRow, 14);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST_F(AppformRun, TypedAnswersShowInLightGreenOnTheForm) {
  ScriptedForm form(Answers({"Dusk", "mods", std::string(55, '9')}));
  zp::FormRun& run = form.run;
  // ExitCodeOf catches only ProgramExit, so the script's exception arrives here, and the form's
  // screen can still be read as it stood when the keys ran out.
  EXPECT_THROW(ExitCodeOf(run), std::runtime_error);  // the script ends in the fourth field
  EXPECT_EQ(zp::ReadRow(run.screen, 4, 14, 20), "[ Dusk ");
  EXPECT_EQ(zp::AttributeAt(run.screen, 16, 4), 0x0A);
  EXPECT_EQ(zp::ReadRow(run.screen, 8, 6, 60), std::string(55, '9'));
  EXPECT_EQ(run.screen.cursorColumn, 9);
  EXPECT_EQ(run.screen.cursorRow, 10);
}

TEST_F(AppformRun, EscInAnyFieldSavesNothing) {
  for (int field = 1; field <= 13; ++field) {
    // An earlier record is put in place for each field, so the test sees that Esc leaves it
    // untouched and does not merely skip creating one.
    std::ofstream("QX_BBS.APP") << "earlier";
    Bytes keys = Answers(std::vector<std::string>(field - 1, "x"));
    keys.push_back('y');
    keys.push_back(kEsc);
    ScriptedForm form(keys);
    zp::FormRun& run = form.run;
    EXPECT_EQ(ExitCodeOf(run), 0) << field;
    EXPECT_EQ(ReadSaved(), Keys("earlier")) << field;
    EXPECT_EQ(zp::ReadRow(run.screen, 1, 1, 23), "QX_BBS.APP NOT! saved. ") << field;
    EXPECT_EQ(zp::AttributeAt(run.screen, 1, 1), zp::kLightGrey);
    EXPECT_EQ(run.screen.cursorRow, 2);
    fs::remove("QX_BBS.APP");
  }
  // With no earlier record, Esc must not create a file either.
  ScriptedForm form(Bytes{kEsc});
  zp::FormRun& run = form.run;
  EXPECT_EQ(ExitCodeOf(run), 0);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(AppformRun, SecondRunReplacesTheFirst) {
  ScriptedForm firstForm(Answers(std::vector<std::string>(13, "first run answer")));
  zp::FormRun& first = firstForm.run;
  ASSERT_EQ(ExitCodeOf(first), 0);
  ScriptedForm secondForm(Join({Answers({"Two"}), Answers(std::vector<std::string>(12, ""))}));
  zp::FormRun& second = secondForm.run;
  ASSERT_EQ(ExitCodeOf(second), 0);
  Bytes expected(1553, 0);
  // The length byte 3, then "Two", and zeros everywhere else: nothing of the longer first answers
  // may remain in the record.
  expected[0] = 3;
  std::copy_n("Two", 3, expected.begin() + 1);
  EXPECT_EQ(ReadSaved(), expected);
  EXPECT_EQ(Entries(), std::vector<std::string>{"QX_BBS.APP"});
}

TEST_F(AppformRun, FailedSaveSaysWhyAndEndsWithOne) {
  fs::create_directory("QX_BBS.APP");  // nothing can be renamed over it
  ScriptedForm form(Answers(std::vector<std::string>(13, "lost")));
  zp::FormRun& run = form.run;
  EXPECT_EQ(ExitCodeOf(run), 1);
  EXPECT_EQ(zp::ReadRow(run.screen, 1, 1, 23), "QX_BBS.APP NOT! saved. ");
  // The reason's wording is left open; the test asks only that row 2 is not blank.
  EXPECT_NE(zp::ReadRow(run.screen, 2, 1, 20), std::string(20, ' '));
  EXPECT_EQ(run.screen.cursorRow, 3);
  // The directory is still the only entry, so the failed save has also removed its temporary file.
  EXPECT_EQ(Entries(), std::vector<std::string>{"QX_BBS.APP"});
  EXPECT_TRUE(fs::is_directory("QX_BBS.APP"));
}

TEST_F(AppformRun, CtrlBreakEndsAtTheNextCharacterWritten) {
  // Nine empty answers lead to the tenth field, whose limit is 46. Filling it means that further
  // keys write nothing, so a pending Ctrl-Break has to wait: the dropped d does not trigger it,
  // but the blank written by the backspace at column 60 does.
  const Bytes nineEmpty = Answers(std::vector<std::string>(9, ""));
  const Bytes fullCountry = Keys(std::string(46, 'c'));
  struct Case {
    const char* name;
    Bytes keys;
    int caretColumn, caretRow;  // where "^C" lands
  } cases[] = {
      {"echoed at once", Join({Keys("ab"), {0}}), 18, 4},
      {"answer full: at the backspace's blank", Join({nineEmpty, fullCountry, {0, 'd', kBackspace}}), 60, 17},
      {"answer full, then Esc: on the cleared screen", Join({nineEmpty, fullCountry, {0, kEsc}}), 1, 1},
  };
  for (const Case& c : cases) {
    ScriptedForm form(c.keys);
    zp::FormRun& run = form.run;
    // Ending by Ctrl-Break gives 255, which keeps it apart from Esc with 0 and a failed save with
    // 1.
    EXPECT_EQ(ExitCodeOf(run), 255) << c.name;
    EXPECT_EQ(zp::ReadRow(run.screen, c.caretRow, c.caretColumn, c.caretColumn + 1), "^C") << c.name;
    EXPECT_EQ(run.screen.cursorColumn, 1) << c.name;
    EXPECT_EQ(run.screen.cursorRow, c.caretRow + 1) << c.name;
    EXPECT_TRUE(Entries().empty()) << c.name;
  }
}

}  // namespace
