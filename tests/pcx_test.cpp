/*
 * Checks the PCX loader by building small files in memory, loading them on a simulated machine and
 * comparing video memory, DAC, console text and exit status. PcxFile holds the header fields a
 * test may spoil and turns them into bytes; Load writes those bytes to a data directory and runs
 * the loader over a screen filled with a known colour. Further cases cover a missing file, a
 * sparse 8 GiB file and a picture from another encoder, which is compared with its PNG twin.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/pcx.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;
using test::RunOnMachine;

namespace {

// A picture as its parts: 128 header bytes, the encoded lines, the marker and 768 palette bytes.
// The defaults describe a valid 320 by 200 picture with 256 colours, so a test changes just the
// field it is about.
struct PcxFile {
    uint8_t version = 5, bitsPerPixel = 8, planes = 1, marker = 12;
    uint16_t yMin = 0, yMax = 199, bytesPerLine = 320;
    std::vector<uint8_t> data;     // the encoded lines
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b(128, 0);
        b[0] = 10;
        b[1] = version;
        b[2] = 1;
        b[3] = bitsPerPixel;
        // Header words are stored low byte first. The last column, 319, becomes 63 and 1; the
        // first column at bytes 4 and 5 stays 0.
        b[6] = yMin & 0xFF, b[7] = yMin >> 8;
        b[8] = 319 & 0xFF, b[9] = 319 >> 8;
        b[10] = yMax & 0xFF, b[11] = yMax >> 8;
        b[65] = planes;
        b[66] = bytesPerLine & 0xFF, b[67] = bytesPerLine >> 8;
        b.insert(b.end(), data.begin(), data.end());
        b.push_back(marker);
        b.insert(b.end(), palette.begin(), palette.end());
        return b;
    }
};

// Every line one run of its own row number (plain bytes below C0h).
PcxFile StripedPicture() {
    // A run holds at most 63 bytes, so a row takes eight runs of 40. The row number follows a
    // count byte, so rows 192 to 199 are read as values even though they are C0h or more.
    PcxFile f;
    for (int y = 0; y < 200; ++y)
        for (int run = 0; run < 320; run += 40) f.data.insert(f.data.end(), {0xC0 | 40, static_cast<uint8_t>(y)});
    return f;
}

pc::headless::Result Load(const std::vector<uint8_t>& file, bool filePalette, const std::string& name = "pic.pcx") {
    DataDirectory dir("pcx");
    dir.Write(name, file);
    return RunOnMachine(
        [&] {
            SetVideoMode(kMode13h);
            // The fill differs from the zeros an unfilled part of the picture gives, so a pixel
            // the loader failed to write shows up as EEh.
            ClearScreen(0xEE);
            LoadPcx(name, false, filePalette);
        },
        dir.Settings());
}

}  // namespace

TEST(LoadPcx, RunLengthCases) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        std::vector<uint8_t> expected;  // the first decoded bytes
    } cases[] = {
        {"a plain byte appends itself", {0x05, 0xBF}, {0x05, 0xBF}},
        {"C0h appends nothing", {0xC0, 0x33, 0x07}, {0x07}},
        {"C1h appends one", {0xC1, 0x07, 0xC1, 0xC5}, {0x07, 0xC5}},
        {"a run of three", {0xC3, 0x09, 0x01}, {0x09, 0x09, 0x09, 0x01}},
    };
    // The picture is one line whose length equals the expected output, so decoding stops right
    // after the bytes under test. In the C0h case the count is zero: 33h is consumed as the value
    // and dropped, and 07h becomes the first pixel.
    for (const Case& c : cases) {
        PcxFile f;
        f.yMax = 0;
        f.bytesPerLine = static_cast<uint16_t>(c.expected.size());
        f.data = c.data;
        const auto r = Load(f.Bytes(), false);
        EXPECT_EQ(r.exitStatus, 0) << c.what << r.console;
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), r.video.begin())) << c.what;
    }
}

TEST(LoadPcx, ARunPastTheLineEndIsWrittenWholeAndTheNextLineStartsAfresh) {
    PcxFile f;
    f.yMax = 1;
    f.bytesPerLine = 3;
    f.data = {0xC5, 0x01, 0x02, 0x03, 0x04};  // line 1: five 1s; line 2: 2, 3, 4
    const auto r = Load(f.Bytes(), false);
    const std::vector<uint8_t> expected = {1, 1, 1, 1, 1, 2, 3, 4, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.video.begin()));
}

TEST(LoadPcx, FillsTheScreenAndLeavesTheDacUnlessAsked) {
    PcxFile f = StripedPicture();
    // File levels have 8 bits and DAC levels 6, so two bits are dropped: 255 gives 63, 128 gives
    // 32 and 3 gives 0.
    f.palette[7 * 3] = 255, f.palette[7 * 3 + 1] = 128, f.palette[7 * 3 + 2] = 3;
    f.palette[255 * 3] = 252;

    const auto kept = Load(f.Bytes(), false);
    EXPECT_EQ(kept.exitStatus, 0);
    // Column 319 holds its row's number only if all eight runs of that row were decoded and no row
    // slipped.
    for (int y = 0; y < 200; ++y) ASSERT_EQ(kept.video[y * 320 + 319], y);
    EXPECT_EQ(kept.video[64000], 0) << "nothing past the screen";
    EXPECT_EQ(kept.dac[7 * 3], 42) << "the default palette stays";
    EXPECT_EQ(test::CountEvents(kept, "dacport"), 0);

    const auto set = Load(f.Bytes(), true);
    EXPECT_EQ(set.dac[7 * 3], 63);
    EXPECT_EQ(set.dac[7 * 3 + 1], 32);
    EXPECT_EQ(set.dac[7 * 3 + 2], 0);
    EXPECT_EQ(set.dac[255 * 3], 63) << "all 256 registers";
    EXPECT_EQ(test::CountEvents(set, "dacport"), 1);
}

TEST(LoadPcx, FailuresInTheirOrder) {
    PcxFile version3 = StripedPicture();
    version3.version = 3;
    PcxFile badMarker = StripedPicture();
    badMarker.marker = 13;
    // With both faults in one file the message tells which check runs first: the version is tested
    // before the marker.
    PcxFile both = badMarker;
    both.version = 3;
    PcxFile planes = StripedPicture();
    planes.planes = 3;
    struct Case {
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        {version3.Bytes(), "Not a 256 color PCX file.\n"},
        {planes.Bytes(), "Not a 256 color PCX file.\n"},
        {badMarker.Bytes(), "Palette corrupt.\n"},
        {both.Bytes(), "Not a 256 color PCX file.\n"},
        {std::vector<uint8_t>(40, 10), "Not a 256 color PCX file.\n"},
    };
    for (const Case& c : cases) {
        // The file's palette is asked for, so the absence of a "dacport" event shows that a
        // refused picture changes no colours.
        const auto r = Load(c.file, true);
        EXPECT_EQ(r.console, c.message);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(test::CountEvents(r, "dacport"), 0);
    }

    DataDirectory empty("pcx-none");
    const auto missing = RunOnMachine([] { LoadPcx("members.pcx", false, false); }, empty.Settings());
    EXPECT_EQ(missing.console, "members.pcx not found.\n");
    EXPECT_EQ(missing.exitStatus, 1);
}

TEST(LoadPcx, LineCountsThatAreRunTimeErrors) {
    struct Case {
        uint16_t yMin, yMax;
        int status;
    } cases[] = {{10, 9, 215}, {0, 65535, 215}, {0, 255, 201}, {1, 255, 0}};
    // The line count is yMax - yMin + 1. 10..9 gives 0 lines and 0..65535 gives 65536, which is 0
    // in 16 bits; both end with 215. 0..255 gives 256 lines and ends with 201, while 1..255 gives
    // 255 and loads.
    for (const Case& c : cases) {
        PcxFile f = StripedPicture();
        f.yMin = c.yMin;
        f.yMax = c.yMax;
        const auto r = Load(f.Bytes(), false);
        EXPECT_EQ(r.exitStatus, c.status) << c.yMin << ".." << c.yMax;
        if (c.status) {
            EXPECT_EQ(r.errors.rfind("Runtime error " + std::to_string(c.status), 0), 0u);
        }
    }
}

TEST(LoadPcx, NeverWritesPastThePictureAndAShortFileLeavesZeros) {
    PcxFile wide = StripedPicture();
    wide.bytesPerLine = 640;  // twice the data the buffer holds
    // The stripes already decode to 64,000 bytes, and these runs add 100 * 63 = 6,300 more.
    // Without a limit they would land from offset 64000 on, where the test expects 0.
    for (int i = 0; i < 100; ++i) wide.data.insert(wide.data.end(), {0xFF, 0x44});
    const auto r = Load(wide.Bytes(), false);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.video[64000], 0);

    PcxFile shortFile;
    shortFile.data = {0xFF, 0x21, 0xC1, 0x22};  // 64 bytes, then the marker and palette are read as lines
    const auto s = Load(shortFile.Bytes(), false);
    EXPECT_EQ(s.exitStatus, 0);
    EXPECT_EQ(s.video[0], 0x21);
    EXPECT_EQ(s.video[62], 0x21);
    EXPECT_EQ(s.video[63], 0x22);
    // The marker byte 12 is below C0h, so it is decoded as a plain pixel right after the 64 bytes
    // of the two runs.
    EXPECT_EQ(s.video[64], 12);
    EXPECT_EQ(s.video[60000], 0) << "what the file does not hold stays zero";
}

// Header and lines, then a hole to 8 GiB, then (when given) the marker and
// palette: the loader reads what decoding needs and the trailer, nothing more.
TEST(LoadPcx, AFileOfAnySizeGivesTheResultOfItsHeader) {
    PcxFile f = StripedPicture();
    f.palette[7 * 3] = 255;
    std::vector<uint8_t> start = f.Bytes();
    // The trailer is the marker and 768 palette bytes, 769 in all. It is cut from the start so
    // that it can be found only at the far end.
    const std::vector<uint8_t> trailer(start.end() - 769, start.end());
    start.resize(start.size() - 769);
    const long long size = 8LL << 30;
    for (bool withTrailer : {true, false}) {
        DataDirectory dir("pcx-huge");
        dir.Write("huge.pcx", start);
        const std::string path = dir.Path() + "/huge.pcx";
        // Growing the file fills it with zeros, so without the trailer the byte where the marker
        // belongs reads 0 and the palette is refused.
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
        if (withTrailer) {
            // Opening for both reading and writing keeps the contents; a stream opened for output
            // alone would empty the file.
            std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(size - 769);
            out.write(reinterpret_cast<const char*>(trailer.data()), static_cast<std::streamsize>(trailer.size()));
        }
        const auto r = RunOnMachine([] { LoadPcx("huge.pcx", false, true); }, dir.Settings());
        if (withTrailer) {
            EXPECT_EQ(r.exitStatus, 0) << r.console << r.errors;
            for (int y = 0; y < 200; ++y) ASSERT_EQ(r.video[y * 320 + 160], y);
            EXPECT_EQ(r.dac[7 * 3], 63);
        } else {
            EXPECT_EQ(r.console, "Palette corrupt.\n");
            EXPECT_EQ(r.exitStatus, 1);
        }
    }
}

// A picture written by ImageMagick shows the pixels of the image it came from.
TEST(LoadPcx, ReadsAPictureWrittenByImageMagick) {
    std::FILE* in = std::fopen(TEST_SOURCE_DIR "/fixtures/imagemagick.pcx", "rb");
    ASSERT_TRUE(in);
    // The buffer takes at most 65,536 bytes, so the fixture has to stay within that; the resize
    // then drops the unused end.
    std::vector<uint8_t> file(1 << 16);
    file.resize(std::fread(file.data(), 1, file.size(), in));
    std::fclose(in);
    const auto r = Load(file, true);
    ASSERT_EQ(r.exitStatus, 0) << r.console;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, TEST_SOURCE_DIR "/fixtures/imagemagick.png"));
    // The format has to be set between the two read calls, as it decides both the buffer size and
    // the layout of the pixels.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width * image.height, 64000u);
    // Colours are compared and not indexes, since an encoder may number its palette as it likes.
    // The PNG's 8-bit levels are cut to the DAC's 6 bits first.
    for (int p = 0; p < 64000; ++p)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(r.dac[r.video[p] * 3 + c], rgb[p * 3 + c] >> 2) << "pixel " << p;
}
