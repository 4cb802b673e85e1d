/*
 * Carries out the work of the emulated PC on a Hardware value passed in by the caller: video
 * memory, palette registers and the timing of the vertical retrace. Drawing and palette writes set
 * a busy flag there, which RetraceWaitEnd reads and clears to decide whether a wait may end in the
 * current retrace. The rest turns that state into RGB pixels, converts text and clock values, and
 * keeps the open files behind small integer handles.
 */
#include "platform/core/hardware.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pc::core {

namespace {

// Built by its constructor as 16 fixed colours, 16 greys and nine blocks of 24 hues, which fill
// entries 0 to 247.
struct DefaultPaletteTable {
    uint8_t rgb[768]{};

    void Set(int index, uint8_t r, uint8_t g, uint8_t b) {
        rgb[index * 3] = r;
        rgb[index * 3 + 1] = g;
        rgb[index * 3 + 2] = b;
    }

    // 24 hues from five levels, lowest to highest: blue, magenta, red,
    // yellow, green, cyan and back toward blue.
    void SetHueBlock(int first, const uint8_t (&l)[5]) {
        // Each of the six runs writes four entries and stops short of its end colour, with which
        // the next run begins, so no hue appears twice. With levels 0, 16, 31, 47, 63 the first
        // run has red 0, 16, 31, 47 under blue 63, and the second starts at red 63.
        const uint8_t lo = l[0], hi = l[4];
        int i = first;
        for (int s = 0; s < 4; ++s) Set(i++, l[s], lo, hi);      // blue to magenta
        for (int s = 4; s > 0; --s) Set(i++, hi, lo, l[s]);      // magenta to red
        for (int s = 0; s < 4; ++s) Set(i++, hi, l[s], lo);      // red to yellow
        for (int s = 4; s > 0; --s) Set(i++, l[s], hi, lo);      // yellow to green
        for (int s = 0; s < 4; ++s) Set(i++, lo, hi, l[s]);      // green to cyan
        for (int s = 4; s > 0; --s) Set(i++, lo, l[s], hi);      // cyan to blue
    }

    DefaultPaletteTable() {
        static const uint8_t ega[16][3] = {
            {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
        for (int i = 0; i < 16; ++i) Set(i, ega[i][0], ega[i][1], ega[i][2]);
        static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24,
                                          28, 32, 36, 40, 45, 50, 56, 63};
        for (int i = 0; i < 16; ++i) Set(16 + i, greys[i], greys[i], greys[i]);
        // Three brightness groups with peaks 63, 28 and 16; within each, the lowest level rises
        // from row to row, which makes the hues paler.
        static const uint8_t levels[9][5] = {
            {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
            {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
            {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
        for (int b = 0; b < 9; ++b) SetHueBlock(32 + 24 * b, levels[b]);
        // 248..255 stay black.
    }
};

}  // namespace

const uint8_t* DefaultPalette() {
    // Built on the first call and kept until the program ends, so the pointer stays valid.
    static const DefaultPaletteTable table;
    return table.rgb;
}

VideoMemory& UseVideo(Hardware& hw) {
    // Set on handing out the reference, since later writes through it cannot be seen; a caller
    // that only reads counts as busy too.
    hw.busySinceWait = true;
    return hw.video;
}

bool WriteDacBlockOn(Hardware& hw, int first, int count, const uint8_t* rgb) {
    // A block that does not fit is refused whole: first 250 takes 6 registers, not 7.
    if (first < 0 || count <= 0 || first + count > 256) return false;
    std::memcpy(hw.dac + 3 * first, rgb, static_cast<size_t>(3 * count));
    hw.busySinceWait = true;
    return true;
}

// Reading leaves the busy flag alone, unlike a write.
bool ReadDacBlockOn(const Hardware& hw, int first, int count, uint8_t* rgb) {
    if (first < 0 || count <= 0 || first + count > 256) return false;
    std::memcpy(rgb, hw.dac + 3 * first, static_cast<size_t>(3 * count));
    return true;
}

void SetModeOn(Hardware& hw, uint8_t mode) {
    hw.mode = mode;
    std::memset(hw.video.bytes, 0, sizeof hw.video.bytes);
    std::memcpy(hw.dac, DefaultPalette(), sizeof hw.dac);
    // A register left half written through the port is forgotten as well.
    hw.dacWriteIndex = 0;
    hw.dacComponent = 0;
}

// True only when a write completes a register. After index 5, three data writes fill bytes 15, 16
// and 17, and the third returns true and moves on to register 6.
bool WriteDacPort(Hardware& hw, uint16_t port, uint8_t value) {
    if (port == kDacWriteIndexPort) {
        hw.dacWriteIndex = value;
        hw.dacComponent = 0;
        return false;
    }
    if (port != kDacDataPort) return false;
    hw.busySinceWait = true;
    hw.dac[hw.dacWriteIndex * 3 + hw.dacComponent] = value & 63;
    if (++hw.dacComponent < 3) return false;
    hw.dacComponent = 0;
    ++hw.dacWriteIndex;
    return true;
}

uint8_t DacTo8Bit(uint8_t level) {
    // Adding 31 before the division rounds to the nearest: 63 gives 255, and 32 gives 8191 / 63 =
    // 130.
    return static_cast<uint8_t>(((level & 63) * 255 + 31) / 63);
}

void RenderRgb(const uint8_t* pixels, const uint8_t* dac, uint8_t* rgb) {
    uint8_t colours[256][3];
    // The palette is converted once up front, so each pixel costs only a lookup. The output needs
    // three bytes a pixel.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) colours[i][c] = DacTo8Bit(dac[i * 3 + c]);
    for (int p = 0; p < kScreenBytes; ++p) {
        const uint8_t* colour = colours[pixels[p]];
        rgb[p * 3] = colour[0];
        rgb[p * 3 + 1] = colour[1];
        rgb[p * 3 + 2] = colour[2];
    }
}

std::string Cp437ToUtf8(const std::string& cp437) {
    iconv_t cd = iconv_open("UTF-8", "CP437");
    // Without a converter the text comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return cp437;
    std::string in = cp437;
    // Four bytes for each input byte is more than any of these characters needs, so a failure in
    // the loop means a bad byte and not a full buffer.
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // iconv moves the pointers past what it has converted, so after a failure inPtr stands at
        // the byte it refused.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        // A byte without a mapping: pass it as a question mark and go on.
        ++inPtr;
        --inLeft;
        *outPtr++ = '?';
        --outLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

TimeOfDay TimeOfDayAt(int64_t sinceMidnightNs) {
    constexpr int64_t kHundredthNs = 10'000'000;
    constexpr int64_t kDayNs = 8'640'000 * kHundredthNs;
    // Whole days drop out, so the time starts again at midnight. For 3725.5 s this is 372,550
    // hundredths, which gives 1 h, 2 min, 5 s and 50.
    const int64_t hundredths = sinceMidnightNs % kDayNs / kHundredthNs;
    return TimeOfDay{static_cast<uint16_t>(hundredths / 360'000), static_cast<uint16_t>(hundredths / 6000 % 60),
                     static_cast<uint16_t>(hundredths / 100 % 60), static_cast<uint16_t>(hundredths % 100)};
}

int64_t RetraceStart(int64_t k) {
    // Computed from k each time and not by adding up periods, so rounding errors do not
    // accumulate.
    return static_cast<int64_t>(std::llround(static_cast<double>(k) * 1e9 / kRetraceHz));
}

int64_t RetraceAt(int64_t t) {
    // Only an estimate, as the division may land one off; the loops then settle on the k whose
    // start is at or before t while the next start is after it.
    int64_t k = static_cast<int64_t>(static_cast<double>(t) * kRetraceHz / 1e9);
    while (k > 0 && RetraceStart(k) > t) --k;
    while (RetraceStart(k + 1) <= t) ++k;
    return k;
}

int64_t RetraceWaitEnd(Hardware& hw, int64_t t) {
    int64_t k = RetraceAt(t);
    const bool inRetrace = t < RetraceStart(k) + kRetraceLengthNs;
    // A wait inside a retrace normally returns at once. If the previous wait ended in this same
    // retrace and the program has drawn since, it goes on to the next one, so a fast frame loop
    // cannot run twice in one retrace.
    const bool busyInThisRetrace = hw.waitReturnedIn == k && hw.busySinceWait;
    if (!inRetrace || busyInThisRetrace) ++k;
    hw.waitReturnedIn = k;
    hw.busySinceWait = false;
    // Keeps t when the wait ends in a retrace that has already begun, so time never runs backward.
    return std::max(t, RetraceStart(k));
}

FileTable::~FileTable() {
    for (std::FILE* f : files_)
        if (f) std::fclose(f);
}

std::FILE* FileTable::Find(FileHandle file) const {
    // A handle is an index into the table, and a closed slot holds null, so unknown and closed
    // handles both give null.
    if (file < 0 || static_cast<size_t>(file) >= files_.size()) return nullptr;
    return files_[file];
}

std::string FileTable::PathOf(const std::string& name) const {
    return directory_.empty() || name.starts_with('/') ? name : directory_ + "/" + name;
}

FileHandle FileTable::Open(const std::string& name, bool create) {
    const std::string path = PathOf(name);
    // Creating empties an existing file and allows only writing; opening allows only reading.
    std::FILE* f = std::fopen(path.c_str(), create ? "wb" : "rb");
    if (!f) return kNoFile;
    for (size_t i = 0; i < files_.size(); ++i) {
        // The lowest free slot is reused, so a handle kept after its close may later name another
        // file.
        if (!files_[i]) {
            files_[i] = f;
            return static_cast<FileHandle>(i);
        }
    }
    files_.push_back(f);
    return static_cast<FileHandle>(files_.size() - 1);
}

long FileTable::Read(FileHandle file, void* buffer, long count) {
    std::FILE* f = Find(file);
    if (!f || count < 0) return -1;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(count), f);
    // Reaching the end of the file gives a short count; a read error gives -1 even if some bytes
    // arrived.
    if (got < static_cast<size_t>(count) && std::ferror(f)) return -1;
    return static_cast<long>(got);
}

long FileTable::Write(FileHandle file, const void* buffer, long count) {
    std::FILE* f = Find(file);
    if (!f || count < 0) return -1;
    // A failed write shows as a count below the one asked for, not as -1.
    return static_cast<long>(std::fwrite(buffer, 1, static_cast<size_t>(count), f));
}

bool FileTable::Seek(FileHandle file, long position) {
    std::FILE* f = Find(file);
    return f && position >= 0 && std::fseek(f, position, SEEK_SET) == 0;
}

long FileTable::Size(FileHandle file) {
    std::FILE* f = Find(file);
    if (!f) return -1;
    // The position is noted and restored, so asking for the size does not disturb reading.
    const long here = std::ftell(f);
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return size;
}

bool FileTable::Close(FileHandle file) {
    std::FILE* f = Find(file);
    if (!f) return false;
    // The slot is freed before the result is known: even when fclose fails, the handle is gone and
    // must not be closed again.
    files_[file] = nullptr;
    return std::fclose(f) == 0;
}

}  // namespace pc::core

namespace pc {

// Never returns. The status travels up the stack as an exception, so a catch-all on the way has to
// rethrow it.
void ExitProgram(int status) { throw ProgramExit{status}; }

}  // namespace pc
