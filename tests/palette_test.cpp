/*
 * Checks palette loading, fades and direct colour changes by running them on a simulated machine
 * and reading the DAC, the event trace, the elapsed time and the exit status it leaves. The colour
 * tests write a patterned palette file, start mode 13h with a marked register 255, call the
 * routine and compare registers 0 to 254 with what the file or the fade should give. Register 255
 * is checked apart, because these routines must leave it alone.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/palette.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;
using test::RunOnMachine;

namespace {

// Eight palettes whose bytes tell where they came from; below 63, so that the
// fades from white reach every one of them.
std::vector<uint8_t> PaletteFile(size_t bytes = 6144) {
    std::vector<uint8_t> file(bytes);
    // From one palette to the next the pattern shifts by 768 * 7 + 13, which is 34 modulo 63, so
    // no two of the eight start alike: palette 1 starts with 0, palette 2 with 34, palette 3 with
    // 5.
    for (size_t i = 0; i < bytes; ++i) file[i] = static_cast<uint8_t>((i * 7 + i / 768 * 13) % 63);
    return file;
}

const uint8_t kRegister255[3] = {11, 22, 33};

// Mode 13h with register 255 set through the ports, as a picture's palette does.
void StartScreen() {
    // The mode comes first, since setting it loads default colours that would overwrite the three
    // bytes.
    SetVideoMode(kMode13h);
    pc::OutPort(pc::kDacWriteIndexPort, 255);
    for (uint8_t c : kRegister255) pc::OutPort(pc::kDacDataPort, c);
}

void ExpectRegister255Untouched(const pc::headless::Result& r) {
    // A register takes three bytes, so number 255 starts at byte 765.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(r.dac[765 + c], kRegister255[c]);
}

int CountFadeSteps(const pc::headless::Result& r) {
    int dacWrites = 0, delays = 0;
    for (const std::string& line : r.trace) {
        const std::string event = test::Event(line);
        // A match at position 0 makes this a prefix test, and the bool adds 0 or 1; the rest of
        // the event varies with the colours.
        dacWrites += event.rfind("dac 0 255 ", 0) == 0;
        delays += event == "delay 10";
    }
    EXPECT_EQ(dacWrites, delays);
    return dacWrites;
}

}  // namespace

TEST(LoadPalette, ReadsPaletteNFromItsOffset) {
    DataDirectory dir("palette-offsets");
    const std::vector<uint8_t> file = PaletteFile();
    dir.Write("C00lpal.dat", file);
    RunOnMachine(
        [&] {
            struct Case {
                uint8_t n;
                size_t offset;
            } cases[] = {{0, 0}, {1, 0}, {2, 768}, {8, 5376}};
            // Numbers 0 and 1 both read the first palette; from there the offset is (n - 1) * 768,
            // so 8 reads bytes 5376 to 6143, the last of the file.
            for (const Case& c : cases) {
                Palette p;
                LoadPalette(c.n, p);
                EXPECT_TRUE(std::equal(p.bytes, p.bytes + 768, file.begin() + c.offset)) << int(c.n);
            }
        },
        dir.Settings());
}

TEST(LoadPalette, MissingOrShortFileIsARunTimeError) {
    struct Case {
        const char* name;
        size_t bytes;  // 0: no file
        uint8_t n;
        int status;
    } cases[] = {{"missing", 0, 1, 2}, {"cut", 1000, 2, 100}, {"cut-at-7", 6143, 8, 100}};
    // Palette 2 needs bytes 768 to 1535, so 1000 bytes cut it; 6143 is one byte short for palette
    // 8.
    for (const Case& c : cases) {
        DataDirectory dir(std::string("palette-") + c.name);
        if (c.bytes) dir.Write("C00lpal.dat", PaletteFile(c.bytes));
        const auto r = RunOnMachine(
            [&] {
                Palette p;
                LoadPalette(c.n, p);
                ADD_FAILURE() << "LoadPalette returned";
            },
            dir.Settings());
        EXPECT_EQ(r.exitStatus, c.status) << c.name;
        EXPECT_EQ(r.errors.rfind("Runtime error " + std::to_string(c.status) + " at ", 0), 0u) << r.errors;
    }
}

TEST(Fades, EndStatesAndRegister255) {
    DataDirectory dir("fades");
    const std::vector<uint8_t> file = PaletteFile();
    dir.Write("C00lpal.dat", file);
    const uint8_t* palette3 = file.data() + 2 * 768;

    const auto white = RunOnMachine([] { StartScreen(); FadeToWhite(); }, dir.Settings());
    for (int i = 0; i < 765; ++i) ASSERT_GE(white.dac[i], 62) << i;
    ExpectRegister255Untouched(white);
    EXPECT_EQ(CountFadeSteps(white), 64);

    const auto fromWhite = RunOnMachine(
        [&] {
            StartScreen();
            FadeToWhite();
            FadeInFromWhite(3);
            for (int i = 0; i < 765; ++i) EXPECT_EQ(Support().workingPalette.bytes[i], palette3[i]);
        },
        dir.Settings());
    // The working palette holds the file's exact bytes, while the DAC keeps a 1 wherever the file
    // has a 0.
    for (int i = 0; i < 765; ++i) ASSERT_EQ(fromWhite.dac[i], std::max<uint8_t>(palette3[i], 1)) << i;
    ExpectRegister255Untouched(fromWhite);
    EXPECT_EQ(CountFadeSteps(fromWhite), 128);

    const auto black = RunOnMachine([] { StartScreen(); FadeToBlack(); FadeToBlack(); }, dir.Settings());
    for (int i = 0; i < 765; ++i) ASSERT_EQ(black.dac[i], 0);
    ExpectRegister255Untouched(black);
    EXPECT_EQ(CountFadeSteps(black), 128) << "an all-black fade still takes its steps";

    const auto fromBlack = RunOnMachine([] { StartScreen(); FadeToBlack(); FadeInFromBlack(3); }, dir.Settings());
    EXPECT_TRUE(std::equal(palette3, palette3 + 765, fromBlack.dac.begin()));
    ExpectRegister255Untouched(fromBlack);

    const auto blank = RunOnMachine([] { StartScreen(); BlankPalette(); }, dir.Settings());
    for (int i = 0; i < 765; ++i) ASSERT_EQ(blank.dac[i], 0);
    ExpectRegister255Untouched(blank);
}

TEST(Fades, EachStepIsOneRetraceAWriteAnd10Ms) {
    DataDirectory dir("fade-steps");
    dir.Write("C00lpal.dat", PaletteFile());
    // The first step falls at time 0, so 64 steps span 63 frames, about 0.899 s, and the last
    // delay adds 0.010 s.
    const auto r = RunOnMachine([] { StartScreen(); FadeInFromBlack(2); }, dir.Settings());
    // 10 ms fits inside a frame, so the 64 steps take 64 frames.
    EXPECT_NEAR(r.seconds, 63 / 70.086 + 0.010, 0.002);
    std::vector<std::string> events;
    // Five characters are enough to tell "dac 0" from "delay".
    for (const std::string& line : r.trace) events.push_back(test::Event(line).substr(0, 5));
    const auto first = std::find(events.begin(), events.end(), "dac 0");
    ASSERT_NE(first, events.end());
    EXPECT_EQ(*(first + 1), "delay");
}

TEST(ShowPalette, ChangesTheColoursAtOnce) {
    DataDirectory dir("show");
    const std::vector<uint8_t> file = PaletteFile();
    dir.Write("C00lpal.dat", file);
    const auto r = RunOnMachine([] { StartScreen(); ShowPalette(5); }, dir.Settings());
    EXPECT_TRUE(std::equal(file.begin() + 4 * 768, file.begin() + 4 * 768 + 765, r.dac.begin()));
    // One millisecond leaves no room for even a single 10 ms fade step.
    EXPECT_LT(r.seconds, 0.001);
    ExpectRegister255Untouched(r);
}
