// The picture, palette and font files as the programs read them: sizes and
// layouts, the PCX encoding, the reserved palette entries, the dark areas
// that typed texts need, and that every run writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

#include "data/art/art.h"
#include "data/art/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path FreshDirectory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("art_test_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// What a 256-colour PCX reader makes of a file: the decoded pixels, the
// palette in 6-bit values, and whether the run-length data ended exactly
// where the palette marker stands.
struct DecodedPcx {
    Bytes pixels;
    Bytes palette;
    bool dataFitsExactly = false;
};

DecodedPcx DecodePcx(const Bytes& file, int lines, int bytesPerLine) {
    DecodedPcx out;
    size_t at = 128;
    const size_t end = file.size() - 769;
    for (int line = 0; line < lines; ++line) {
        int count = 0;
        while (count < bytesPerLine && at < end) {
            const uint8_t b = file[at++];
            if ((b & 0xC0) == 0xC0) {
                const int n = b & 0x3F;
                const uint8_t value = at < end ? file[at++] : 0;
                out.pixels.insert(out.pixels.end(), static_cast<size_t>(n), value);
                count += n;
            } else {
                out.pixels.push_back(b);
                ++count;
            }
        }
    }
    out.dataFitsExactly = at == end;
    for (size_t i = file.size() - 768; i < file.size(); ++i) out.palette.push_back(static_cast<uint8_t>(file[i] / 4));
    return out;
}

uint16_t Word(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

float Brightness(const Bytes& palette, uint8_t index) {
    const size_t i = static_cast<size_t>(index) * 3;
    return (0.30f * palette[i] + 0.59f * palette[i + 1] + 0.11f * palette[i + 2]) / 63.0f;
}

class ArtFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        directory = new fs::path(FreshDirectory("files"));
        ASSERT_TRUE(WritePictureFiles(directory->string()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*directory);
        delete directory;
    }
    static Bytes File(const std::string& name) { return ReadAll(*directory / name); }
    static Bytes Palette(int n) {
        const Bytes all = File("C00lpal.dat");
        return Bytes(all.begin() + (n - 1) * 768, all.begin() + n * 768);
    }
    static fs::path* directory;
};

fs::path* ArtFiles::directory = nullptr;

struct PcxCase {
    const char* name;
    int palette;                  // number in the palette file, 0 for the picture's own
    std::vector<int> reserved;    // entries the picture must not use
    struct Area { int left, top, right, bottom; };
    std::vector<Area> calm;       // where texts are typed: dark pixels only
};

const PcxCase kPictures[] = {
    {"pu3.pcx", 0, {255}, {}},
    {"cool2.pcx", 2, {81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168, 255},
     {{109, 145, 233, 152}, {10, 180, 318, 187}}},
    {"TL_Pik.PCX", 5, {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 255}, {{221, 1, 316, 196}}},
    // Each credit page keeps dark where its own texts are typed.
    {"CODE.PCX", 7, {185, 186, 195, 196, 255}, {{23, 30, 170, 120}, {23, 165, 270, 180}}},
    {"GfX.PCX", 7, {185, 186, 195, 196, 255}, {{23, 30, 170, 120}}},
    {"MuZa.PCX", 7, {185, 186, 195, 196, 255}, {{23, 30, 140, 90}}},
    {"members.pcx", 8, {120, 130, 185, 195, 255}, {{188, 15, 315, 185}}},
};

TEST_F(ArtFiles, PicturesAreFullScreenPcxWithThePaletteTheyAreShownWith) {
    for (const PcxCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Bytes file = File(picture.name);
        ASSERT_GT(file.size(), 128u + 769u);
        EXPECT_EQ(file[0], 10);
        EXPECT_EQ(file[1], 5);
        EXPECT_EQ(file[2], 1);
        EXPECT_EQ(file[3], 8);
        EXPECT_EQ(Word(file, 4), 0);
        EXPECT_EQ(Word(file, 6), 0);
        EXPECT_EQ(Word(file, 8), 319);
        EXPECT_EQ(Word(file, 10), 199);
        EXPECT_EQ(file[65], 1);
        EXPECT_EQ(Word(file, 66), 320);
        EXPECT_EQ(file[file.size() - 769], 12);

        const DecodedPcx decoded = DecodePcx(file, 200, 320);
        EXPECT_EQ(decoded.pixels.size(), 64000u);
        EXPECT_TRUE(decoded.dataFitsExactly);
        // Components are stored as v * 4 + v / 16, so a division by 4 gives v back.
        for (size_t i = file.size() - 768; i < file.size(); ++i) {
            const int v = file[i] / 4;
            ASSERT_EQ(file[i], v * 4 + v / 16) << "palette byte " << i;
        }
        if (picture.palette != 0) {
            EXPECT_EQ(decoded.palette, Palette(picture.palette));
        }
        for (int entry : picture.reserved) {
            for (size_t i = 0; i < decoded.pixels.size(); ++i) {
                ASSERT_NE(decoded.pixels[i], entry) << "pixel " << i;
            }
        }
        for (const PcxCase::Area& area : picture.calm) {
            for (int y = area.top; y <= area.bottom; ++y) {
                for (int x = area.left; x <= area.right; ++x) {
                    ASSERT_LT(Brightness(decoded.palette, decoded.pixels[static_cast<size_t>(y * 320 + x)]), 0.2f)
                        << "at " << x << "," << y;
                }
            }
        }
    }
}

// Gradients are clean ramps of entries, not a screen laid over the whole
// picture: two entries alternating in a 2 x 2 checker are rare.
TEST_F(ArtFiles, PicturesCarryNoOrderedDitherScreen) {
    for (const PcxCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const DecodedPcx decoded = DecodePcx(File(picture.name), 200, 320);
        ASSERT_EQ(decoded.pixels.size(), 64000u);
        const auto at = [&](int x, int y) { return decoded.pixels[static_cast<size_t>(y * 320 + x)]; };
        int checkers = 0;
        for (int y = 0; y < 199; ++y)
            for (int x = 0; x < 319; ++x)
                checkers += at(x, y) != at(x + 1, y) && at(x, y) == at(x + 1, y + 1) && at(x + 1, y) == at(x, y + 1);
        EXPECT_LT(checkers, 320) << "of 63481 places";
    }
}

// The three credit pages read as one set: the same frame round the screen
// on each, its lit top and left lighter than its shaded bottom and right.
TEST_F(ArtFiles, CreditPagesShareOneFrame) {
    const DecodedPcx code = DecodePcx(File("CODE.PCX"), 200, 320);
    ASSERT_EQ(code.pixels.size(), 64000u);
    const auto ring = [](int x, int y) { return std::min({x, y, 319 - x, 199 - y}); };
    for (const char* name : {"GfX.PCX", "MuZa.PCX"}) {
        SCOPED_TRACE(name);
        const DecodedPcx page = DecodePcx(File(name), 200, 320);
        ASSERT_EQ(page.pixels.size(), 64000u);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const size_t i = static_cast<size_t>(y * 320 + x);
                if (ring(x, y) < 5) {
                    ASSERT_EQ(page.pixels[i], code.pixels[i]) << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(Brightness(code.palette, code.pixels[1 * 320 + 160]), Brightness(code.palette, code.pixels[198 * 320 + 160]));
    EXPECT_GT(Brightness(code.palette, code.pixels[100 * 320 + 1]), Brightness(code.palette, code.pixels[100 * 320 + 318]));
}

// A smooth gradient brought down to a palette without care splits into
// flat strips of nearly the same colour that meet along vertical seams.
// The title card's haze and sky are one ramp: nowhere do two flat runs of
// close colours meet at the same column six rows down.
TEST_F(ArtFiles, TitleCardGradientsShowNoSeams) {
    const DecodedPcx decoded = DecodePcx(File("pu3.pcx"), 200, 320);
    ASSERT_EQ(decoded.pixels.size(), 64000u);
    const auto at = [&](int x, int y) { return decoded.pixels[static_cast<size_t>(y * 320 + x)]; };
    const auto seamAt = [&](int x, int y) {
        const uint8_t left = at(x, y), right = at(x + 1, y);
        if (left == right || std::abs(Brightness(decoded.palette, left) - Brightness(decoded.palette, right)) > 0.06f)
            return false;
        for (int k = 0; k < 6; ++k)
            if (at(x - 1, y + k) != left || at(x, y + k) != left || at(x + 1, y + k) != right ||
                at(x + 2, y + k) != right)
                return false;
        return true;
    };
    for (int y = 0; y + 6 <= 200; ++y)
        for (int x = 1; x + 2 < 320; ++x) ASSERT_FALSE(seamAt(x, y)) << "at " << x << "," << y;
}

TEST_F(ArtFiles, PaletteFileHoldsEightSixBitPalettes) {
    const Bytes all = File("C00lpal.dat");
    ASSERT_EQ(all.size(), 6144u);
    for (size_t i = 0; i < all.size(); ++i) ASSERT_LE(all[i], 63) << "byte " << i;
    for (int n : {1, 3, 4, 6}) {
        const Bytes p = Palette(n);
        EXPECT_EQ(Brightness(p, 0), 0.0f) << "palette " << n << " shows its pictures on black";
    }
}

TEST_F(ArtFiles, TextRampsRunTheWayTheyAreStepped) {
    // Greetings fade in from 108 to 95: 95 is the brightest, 108 the faintest.
    const Bytes greetings = Palette(5);
    for (int i = 95; i < 108; ++i) EXPECT_GT(Brightness(greetings, static_cast<uint8_t>(i)), Brightness(greetings, static_cast<uint8_t>(i + 1))) << i;
    // The typed lines' ramps and the credits' colours stand out on their dark bars.
    const Bytes boing = Palette(2);
    for (int i : {81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168})
        EXPECT_GT(Brightness(boing, static_cast<uint8_t>(i)), 0.3f) << i;
    for (int i : {185, 186, 195, 196}) EXPECT_GT(Brightness(Palette(7), static_cast<uint8_t>(i)), 0.6f) << i;
    for (int i : {120, 130, 185, 195}) EXPECT_GT(Brightness(Palette(8), static_cast<uint8_t>(i)), 0.6f) << i;
}

// The greetings stay on the screen in colour 108 once faded out, so the
// panel they are typed on is one colour, the same as entry 108: a faded-out
// page vanishes into it instead of lingering under the next one.
TEST_F(ArtFiles, GreetingsPanelIsOneColourThatTheFadedTextMatches) {
    const DecodedPcx decoded = DecodePcx(File("TL_Pik.PCX"), 200, 320);
    ASSERT_EQ(decoded.pixels.size(), 64000u);
    const uint8_t panel = decoded.pixels[221 + 320 * 1];
    for (int y = 1; y <= 196; ++y)
        for (int x = 221; x <= 316; ++x) ASSERT_EQ(decoded.pixels[static_cast<size_t>(y * 320 + x)], panel) << x << "," << y;
    const Bytes greetings = Palette(5);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(greetings[108 * 3 + c], greetings[panel * 3 + c]) << "component " << c;
    EXPECT_GT(Brightness(greetings, 95), Brightness(greetings, panel) + 0.6f);
}

// The end part drains the members page to a grey that follows the palette
// index, so the picture's entries climb from dark to bright: its lights stay
// light and its silhouettes dark (6-bit rounding may swap near equals, by
// less than one step of 1/63).
TEST_F(ArtFiles, MembersPictureKeepsItsLightsUnderTheGreyDrain) {
    const DecodedPcx decoded = DecodePcx(File("members.pcx"), 200, 320);
    ASSERT_EQ(decoded.pixels.size(), 64000u);
    std::vector<bool> used(256, false);
    for (uint8_t index : decoded.pixels) used[index] = true;
    float before = 0.0f;
    int count = 0;
    for (int i = 0; i < 256; ++i) {
        if (!used[static_cast<size_t>(i)]) continue;
        const float brightness = Brightness(decoded.palette, static_cast<uint8_t>(i));
        EXPECT_GT(brightness, before - 1.0f / 63.0f) << "entry " << i;
        before = std::max(before, brightness);
        ++count;
    }
    EXPECT_GT(count, 32) << "a painted picture, not a few flat fills";
}

// The boing ball is round on the 4:3 screen, where every pixel is 1.2
// times as tall as it is wide: its red checks spread 1.2 times as far
// across as down. It floats clear of the sign and of the screen's edges.
TEST_F(ArtFiles, BoingBallIsRoundOnTheFourByThreeScreen) {
    const DecodedPcx boing = DecodePcx(File("cool2.pcx"), 200, 320);
    ASSERT_EQ(boing.pixels.size(), 64000u);
    const Bytes palette = Palette(2);
    double count = 0, sumX = 0, sumY = 0, sumXX = 0, sumYY = 0;
    int left = 320, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 131; ++y)  // the sign's front starts at 131
        for (int x = 0; x < 320; ++x) {
            const size_t i = static_cast<size_t>(boing.pixels[static_cast<size_t>(y * 320 + x)]) * 3;
            const int r = palette[i], g = palette[i + 1], b = palette[i + 2];
            if (r < 10 || r < 3 * g || 2 * r < 3 * b) continue;  // a red check, lit or shaded
            count += 1, sumX += x, sumY += y, sumXX += x * x, sumYY += y * y;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GT(count, 1000);
    const double across = sumXX / count - (sumX / count) * (sumX / count), down = sumYY / count - (sumY / count) * (sumY / count);
    EXPECT_NEAR(std::sqrt(across / down), 1.2, 0.04);
    EXPECT_GT(left, 4);
    EXPECT_LT(right, 315);
    EXPECT_GT(top, 4);
    EXPECT_LT(bottom, 120) << "above the sign's top";
}

TEST_F(ArtFiles, TitlePaletteHasFontColoursThenTheRainbow) {
    const Bytes title = Palette(6);
    for (int i = 1; i <= 91; ++i) EXPECT_GT(Brightness(title, static_cast<uint8_t>(i)), 0.05f) << i;
    // All but the licks of flame in the letters' open spaces, which the
    // chrome hides as black.
    const Bytes typewriter = Palette(1);
    for (int i = 1; i <= 41; ++i) {
        if (i >= 32 && i <= 37) continue;
        EXPECT_GT(Brightness(typewriter, static_cast<uint8_t>(i)), 0.05f) << i;
    }
}

// The title's fire heats from the letters' heads (face entry 6) through
// the chrome's horizon (13 to 14) without a step to their white-hot feet
// (21), inside a darker outline. Entries 30 and 31 are the crown of flames
// on the letters' heads: palette 1 shows each as its sky level's chrome
// (6 and 7), so the typewriter's letters stay clean metal, while palette 6
// burns them well above the red beside them; likewise where they break
// through the head, 41 on the top edge (chrome 22) and 39 on the outline
// (chrome 1). 32 to 37 lick up from the floors of the letters' open
// spaces: black under the chrome, flame in the title. The points' sparks
// cool from white heat (42) down the ramp and all glow.
TEST_F(ArtFiles, TitleFireHeatsTowardsTheFeetWithTonguesTheChromeHides) {
    const Bytes title = Palette(6);
    const Bytes typewriter = Palette(1);
    for (int i = 7; i <= 21; ++i) {
        const float step = Brightness(title, static_cast<uint8_t>(i)) - Brightness(title, static_cast<uint8_t>(i - 1));
        EXPECT_GT(step, 0.0f) << i;
        EXPECT_LT(step, 0.12f) << i;
    }
    EXPECT_GT(Brightness(title, 14), Brightness(title, 13)) << "the foot's heat starts at the horizon";
    EXPECT_GT(Brightness(title, 21), 0.9f) << "a white-hot foot";
    for (int i = 6; i <= 21; ++i) EXPECT_LT(Brightness(title, 1), Brightness(title, static_cast<uint8_t>(i))) << i;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("sky level " + std::to_string(k));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(typewriter[(30 + k) * 3 + c], typewriter[(6 + k) * 3 + c]) << "component " << c;
        EXPECT_GT(Brightness(title, static_cast<uint8_t>(30 + k)), Brightness(title, static_cast<uint8_t>(6 + k)) + 0.2f);
    }
    for (const auto& [flame, chrome] : {std::pair{41, 22}, std::pair{39, 1}}) {
        SCOPED_TRACE("flame " + std::to_string(flame));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(typewriter[flame * 3 + c], typewriter[chrome * 3 + c]) << "component " << c;
        EXPECT_GT(Brightness(title, static_cast<uint8_t>(flame)), Brightness(title, static_cast<uint8_t>(chrome)) + 0.2f);
    }
    for (int lick = 32; lick <= 37; ++lick) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(typewriter[lick * 3 + c], 0) << lick << " component " << c;
        EXPECT_GT(Brightness(title, static_cast<uint8_t>(lick)), 0.3f) << lick;
    }
    for (int i = 43; i <= 91; ++i)
        EXPECT_LT(Brightness(title, static_cast<uint8_t>(i)), Brightness(title, static_cast<uint8_t>(i - 1))) << i;
    EXPECT_GT(Brightness(title, 91), 0.5f) << "the coolest spark still glows";
    // The title's letters carry the flames.
    const Bytes font = File("Fontit.DAT");
    ASSERT_EQ(font.size(), 25u * 1036u);
    int flames = 0;
    for (char letter : std::string("THIZSAORVX")) {
        const size_t glyph = static_cast<size_t>(letter - 'A' - (letter > 'W' ? 1 : 0));
        for (size_t i = 0; i < 1032; ++i) flames += font[glyph * 1036 + i] >= 30 && font[glyph * 1036 + i] <= 37;
    }
    EXPECT_GT(flames, 100);
}

TEST_F(ArtFiles, SmallPictureIsAnOpaqueEmblemThatFillsItsBox) {
    const Bytes mascot = File("DIXXO.DAT");
    ASSERT_EQ(mascot.size(), 5325u);
    // Byte 75 * column + row. The frame reaches the box's edge, so that the
    // trails the orbit leaves on the black screen are unbroken ribbons.
    for (int column = 0; column < 71; ++column) {
        EXPECT_NE(mascot[static_cast<size_t>(75 * column)], 0) << column;
        EXPECT_NE(mascot[static_cast<size_t>(75 * column + 74)], 0) << column;
    }
    for (int row = 0; row < 75; ++row) {
        EXPECT_NE(mascot[static_cast<size_t>(row)], 0) << row;
        EXPECT_NE(mascot[static_cast<size_t>(75 * 70 + row)], 0) << row;
    }
    int drawn = 0;
    for (uint8_t b : mascot) drawn += b != 0 && b != 255;
    EXPECT_GT(drawn, 5325 / 3);
    // The outer seven pixels all round are what the orbit's trails are
    // smeared from (as deep as that when the picture is shown small): a
    // black pixel there draws a black seam through them, and a band whose
    // colour changes across its width, such as a dark lip on its inner
    // edge, draws a hairline streak along them, so each band is one colour
    // across its width.
    constexpr int kDepth = 7;
    const Bytes palette = Palette(4);
    const auto at = [&](int column, int row) { return mascot[static_cast<size_t>(75 * column + row)]; };
    for (int column = 0; column < 71; ++column)
        for (int row = 0; row < 75; ++row) {
            if (std::min({column, row, 70 - column, 74 - row}) >= kDepth) continue;
            EXPECT_GT(Brightness(palette, at(column, row)), 0.05f) << column << "," << row;
        }
    for (int depth = 1; depth < kDepth; ++depth) {
        for (int column = kDepth; column < 71 - kDepth; ++column) {
            EXPECT_EQ(at(column, depth), at(column, 0)) << "top, column " << column;
            EXPECT_EQ(at(column, 74 - depth), at(column, 74)) << "bottom, column " << column;
        }
        for (int row = kDepth; row < 75 - kDepth; ++row) {
            EXPECT_EQ(at(depth, row), at(0, row)) << "left, row " << row;
            EXPECT_EQ(at(70 - depth, row), at(70, row)) << "right, row " << row;
        }
    }
}

TEST_F(ArtFiles, PresentsBandHasBlackEdgesAndFitsItsRows) {
    const Bytes band = File("presents.dat");
    ASSERT_EQ(band.size(), 25900u);
    for (size_t i = 0; i < 5 * 320; ++i) ASSERT_EQ(band[i], 0) << i;
    for (size_t i = 49 * 320; i < 17500; ++i) ASSERT_EQ(band[i], 0) << i;
    int drawn = 0;
    for (size_t i = 5 * 320; i < 49 * 320; ++i) drawn += band[i] != 0;
    EXPECT_GT(drawn, 2000);
}

TEST_F(ArtFiles, BigFontHasTwentyFiveGlyphRecordsInColoursOneToFortyOne) {
    const Bytes font = File("Fontit.DAT");
    ASSERT_EQ(font.size(), 25u * 1036u);
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE("glyph " + std::to_string(k + 1));
        const uint8_t* record = font.data() + k * 1036;
        const int lastColumn = record[1032] | (record[1033] << 8);
        const int lastRow = record[1034] | (record[1035] << 8);
        EXPECT_LE(lastColumn, 23);
        EXPECT_LE(lastRow, 42);
        EXPECT_GE(lastColumn, 6);
        EXPECT_GE(lastRow, 30);
        int outline = 0, face = 0;
        for (int i = 0; i < 24; ++i) {
            for (int j = 0; j < 43; ++j) {
                const uint8_t p = record[i * 43 + j];
                ASSERT_LE(p, 41) << i << "," << j;
                if (i > lastColumn || j > lastRow) {
                    ASSERT_EQ(p, 0) << "outside " << i << "," << j;
                }
                outline += p == 1;
                face += p > 1;
            }
        }
        EXPECT_GT(outline, 20);
        EXPECT_GT(face, 60);
    }
}

// Where the typewriter's pen leaves the last letter of a line: its last
// column on the screen.
int LastColumnOfLine(const Bytes& font, int x, const std::string& text) {
    int pen = x, last = x;
    for (char ch : text) {
        if (ch == ' ') {
            pen += 15;
            continue;
        }
        const int upper = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
        const int glyph = upper < 'W' ? upper - 'A' : upper - 'A' - 1;
        const uint8_t* record = font.data() + glyph * 1036;
        const int lastColumn = record[1032] | (record[1033] << 8);
        last = pen + lastColumn;
        pen += lastColumn + 4;
    }
    return last;
}

TEST_F(ArtFiles, TheTypedLinesOfTheBigFontStayOnTheScreen) {
    const Bytes font = File("Fontit.DAT");
    ASSERT_EQ(font.size(), 25u * 1036u);
    // The programs fix where each line starts; the glyphs' widths keep it
    // near the screen's middle column, and every letter whole (PutPixel
    // draws up to column 318). "demo called" is mostly round letters,
    // whose open counters take width, so it may lean a little right.
    struct Line {
        int x;
        const char* text;
        int firstInk;  // after a leading space the ink starts 15 further on
        int lean;      // how far the line's middle may sit right of the screen's
    };
    for (const Line& line : {Line{40, "demo called", 40, 5}, Line{65, "Thiz is a", 65, 2}, Line{74, " TORVAX", 89, 2}}) {
        SCOPED_TRACE(line.text);
        const int last = LastColumnOfLine(font, line.x, line.text);
        EXPECT_LE(last, 318);
        EXPECT_GE(line.firstInk + last, 316) << "ends at " << last;
        EXPECT_LE(line.firstInk + last, 320 + 2 * line.lean) << "ends at " << last;
    }
}

TEST(ArtGenerator, WritesTheSameBytesEveryRun) {
    const fs::path first = FreshDirectory("first"), second = FreshDirectory("second");
    ASSERT_TRUE(WritePictureFiles(first.string()));
    ASSERT_TRUE(WritePictureFiles(second.string()));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(first)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(second / entry.path().filename()));
        ++files;
    }
    EXPECT_EQ(files, 11);
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(ArtGenerator, FailsWhenTheDirectoryCannotBeWritten) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WritePictureFiles("/nonexistent/art_test_directory"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);
}

// Lines through the encoder and back through a reader's decoding.
TEST(PcxEncoding, RunLengthLinesDecodeToWhatWasEncoded) {
    struct Case {
        const char* what;
        Bytes line;
        Bytes encoded;  // empty: only the round trip is checked
    };
    Bytes longRun(64, 7);
    Bytes mixed;
    for (int i = 0; i < 320; ++i) mixed.push_back(static_cast<uint8_t>((i * 37 + i / 5) & 255));
    const Case cases[] = {
        {"a plain byte below C0h", {0x3F}, {0x3F}},
        {"a lone byte of C0h and above", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        {"a pair of equal bytes", {5, 5}, {0xC2, 5}},
        {"a run longer than 63 splits", longRun, {0xFF, 7, 7}},
        {"a run of 63", Bytes(63, 0xC5), {0xFF, 0xC5}},
        {"mixed values", mixed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        art::EncodePcxLine(c.line.data(), static_cast<int>(c.line.size()), out);
        if (!c.encoded.empty()) {
            EXPECT_EQ(out, c.encoded);
        }
        // Wrap the line as a one-line file and decode it.
        Bytes file(128 + out.size() + 769, 0);
        for (size_t i = 0; i < out.size(); ++i) file[128 + i] = out[i];
        file[128 + out.size()] = 12;
        EXPECT_EQ(DecodePcx(file, 1, static_cast<int>(c.line.size())).pixels, c.line);
    }
}

TEST(PcxEncoding, WholePicturesRoundTripWithTheirPalette) {
    std::vector<uint8_t> pixels(64000);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 7) % 256);
    art::Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
    const Bytes file = art::EncodePcx(pixels, palette);
    const DecodedPcx decoded = DecodePcx(file, 200, 320);
    EXPECT_TRUE(decoded.dataFitsExactly);
    EXPECT_EQ(decoded.pixels, pixels);
    EXPECT_EQ(decoded.palette, Bytes(palette.begin(), palette.end()));
    EXPECT_EQ(file[file.size() - 768 + 63], 255);  // 63 is full brightness for viewers
}

}  // namespace
