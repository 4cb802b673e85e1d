#include "support/pcx.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/pc.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr int kErrorRangeCheck = 201;
constexpr int kErrorHeapOverflow = 203;
constexpr int kErrorArithmeticOverflow = 215;
constexpr long kHeaderBytes = 128;
constexpr long kPaletteBytes = 768;

uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

PcxHeaderRecord ParseHeader(const uint8_t* b) {
    PcxHeaderRecord h{};
    h.manufacturer = b[0];
    h.version = b[1];
    h.encoding = b[2];
    h.bitsPerPixel = b[3];
    h.xMin = ReadLe16(b + 4);
    h.yMin = ReadLe16(b + 6);
    h.xMax = ReadLe16(b + 8);
    h.yMax = ReadLe16(b + 10);
    h.planes = b[65];
    h.bytesPerLine = ReadLe16(b + 66);
    return h;
}

// The loader's own failures: one line of text, then the program ends.
[[noreturn]] void FailPcx(const Text& message) {
    pc::WriteConsole(message + "\n");
    // Reporting success here would mislead every caller.
    pc::ExitProgram(1);
}

// Reads what the file holds from position on; the loader does not test
// these reads, so a short file simply gives fewer bytes.
std::vector<uint8_t> ReadFrom(pc::FileHandle file, long position, long count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(count, 0L)));
    long got = 0;
    if (count > 0 && pc::SeekFile(file, position)) got = pc::ReadFile(file, bytes.data(), count);
    bytes.resize(static_cast<size_t>(std::max(got, 0L)));
    return bytes;
}

// The image data, read block by block from its start as decoding asks for
// it, so that a file of any size costs one block of memory.
struct ImageData {
    pc::FileHandle file;
    std::vector<uint8_t> block;
    size_t next = 0;
    bool ended = false;
};

constexpr long kBlockBytes = 16 * 1024;

// The next byte of the image data; false once the file has ended.
bool ReadImageByte(ImageData& data, uint8_t& byte) {
    if (data.next == data.block.size()) {
        if (data.ended) return false;
        data.block.resize(kBlockBytes);
        const long got = pc::ReadFile(data.file, data.block.data(), kBlockBytes);
        data.block.resize(static_cast<size_t>(std::max(got, 0L)));
        data.next = 0;
        data.ended = got < kBlockBytes;
        if (data.block.empty()) return false;
    }
    byte = data.block[data.next++];
    return true;
}

// Run-length lines into the picture, which is never written past its end;
// once it is full nothing more of the file is read.
void DecodeLines(pc::FileHandle file, int lines, uint16_t bytesPerLine, std::vector<uint8_t>& picture) {
    ImageData data{file, {}};
    if (!pc::SeekFile(file, kHeaderBytes)) return;
    size_t out = 0;
    auto append = [&](uint8_t value, int n) {
        for (; n > 0 && out < picture.size(); --n) picture[out++] = value;
    };
    for (int line = 0; line < lines && out < picture.size(); ++line) {
        for (long count = 0; count < bytesPerLine && out < picture.size();) {
            uint8_t b = 0;
            if (!ReadImageByte(data, b)) return;  // the file ended early
            if ((b & 0xC0) == 0xC0) {
                const int n = b & 0x3F;
                count += n;
                uint8_t value = 0;
                if (!ReadImageByte(data, value)) return;
                append(value, n);
            } else {
                append(b, 1);
                ++count;
            }
        }
    }
}

}  // namespace

void LoadPcx(const Text& name, bool switchMode, bool filePalette) {
    std::vector<uint8_t> picture;
    try {
        picture.assign(pc::kScreenBytes, 0);
    } catch (const std::bad_alloc&) {
        RunError(kErrorHeapOverflow, ZP_HERE);
    }

    const pc::FileHandle file = pc::OpenFile(name);
    if (file == pc::kNoFile) FailPcx(name + " not found.");

    std::vector<uint8_t> headerBytes = ReadFrom(file, 0, kHeaderBytes);
    headerBytes.resize(kHeaderBytes, 0);
    const PcxHeaderRecord header = ParseHeader(headerBytes.data());
    if (header.manufacturer != 10 || header.version != 5 || header.bitsPerPixel != 8 || header.planes != 1)
        FailPcx("Not a 256 color PCX file.");

    const long size = pc::FileSize(file);
    const std::vector<uint8_t> marker = ReadFrom(file, size - kPaletteBytes - 1, 1);
    if (marker.empty() || marker[0] != 12) FailPcx("Palette corrupt.");

    if (header.yMax < header.yMin || header.yMax - header.yMin + 1 > 0xFFFF)
        RunError(kErrorArithmeticOverflow, ZP_HERE);
    const int lines = header.yMax - header.yMin + 1;
    if (lines > 255) RunError(kErrorRangeCheck, ZP_HERE);
    DecodeLines(file, lines, header.bytesPerLine, picture);

    if (switchMode) SetVideoMode(kMode13h);
    if (filePalette) {
        std::vector<uint8_t> palette = ReadFrom(file, size - kPaletteBytes, kPaletteBytes);
        palette.resize(kPaletteBytes, 0);
        for (int reg = 0; reg < 256; ++reg) {
            pc::OutPort(pc::kDacWriteIndexPort, static_cast<uint8_t>(reg));
            for (int c = 0; c < 3; ++c) pc::OutPort(pc::kDacDataPort, palette[reg * 3 + c] >> 2);
        }
    }
    std::copy(picture.begin(), picture.end(), pc::Video().bytes);
    pc::CloseFile(file);
}

}  // namespace zp
