// MuZa.PCX: the musicians' page. Across the lower half, the pattern editor
// of a tracker, six channels of notes, instruments and volumes with the
// playing row lit; above it on the right, the sample editor's view of one
// waveform. Every character is drawn in a 3 x 5 pixel font of its own.
#include <cmath>
#include <cstring>
#include <string>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr Window kPattern{14, 108, 305, 186};
constexpr Window kSample{190, 62, 305, 94};

// The 3 x 5 glyphs, five rows of three pixels, '#' set.
struct TinyGlyph {
    char code;
    const char* rows;  // 15 characters, row after row
};

const TinyGlyph kTinyFont[] = {
    {'0', "###" "#.#" "#.#" "#.#" "###"},
    {'1', ".#." "##." ".#." ".#." "###"},
    {'2', "###" "..#" "###" "#.." "###"},
    {'3', "###" "..#" ".##" "..#" "###"},
    {'4', "#.#" "#.#" "###" "..#" "..#"},
    {'5', "###" "#.." "###" "..#" "###"},
    {'6', "###" "#.." "###" "#.#" "###"},
    {'7', "###" "..#" "..#" ".#." ".#."},
    {'8', "###" "#.#" "###" "#.#" "###"},
    {'9', "###" "#.#" "###" "..#" "###"},
    {'A', ".#." "#.#" "###" "#.#" "#.#"},
    {'B', "##." "#.#" "##." "#.#" "##."},
    {'C', "###" "#.." "#.." "#.." "###"},
    {'D', "##." "#.#" "#.#" "#.#" "##."},
    {'E', "###" "#.." "##." "#.." "###"},
    {'F', "###" "#.." "##." "#.." "#.."},
    {'G', "###" "#.." "#.#" "#.#" "###"},
    {'-', "..." "..." "###" "..." "..."},
    {'.', "..." "..." "..." "..." ".#."},
};

void DrawTiny(Canvas& canvas, int x, int y, const std::string& text, Rgb colour) {
    for (char ch : text) {
        for (const TinyGlyph& glyph : kTinyFont) {
            if (glyph.code != ch) continue;
            const size_t length = std::strlen(glyph.rows);
            for (size_t k = 0; k < length; ++k)
                if (glyph.rows[k] == '#') At(canvas, x + static_cast<int>(k % 3), y + static_cast<int>(k / 3)) = colour;
        }
        x += 4;
    }
}

std::string Hex2(int v) {
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[(v >> 4) & 15], digits[v & 15]};
}

// One cell of the pattern: a note such as "C-5", or none.
struct Cell {
    const char* note;
    int instrument, volume;
};

// What channel c plays on row r: kick, bass, snare, hats, lead and chords.
Cell PatternCell(int channel, int row) {
    static const char* kBass[] = {"C-3", "C-3", "G-2", "F-2"};
    static const char* kLead[] = {"G-5", "A-5", "C-6", "E-6", "D-6", "C-6", "A-5", "G-5"};
    static const char* kChord[] = {"C-5", "E-5", "G-5", "A-4"};
    switch (channel) {
        case 0: return row % 4 == 0 ? Cell{"C-4", 1, 64} : Cell{nullptr, 0, 0};
        case 1: return row % 2 == 0 ? Cell{kBass[(row / 8) % 4], 2, row % 4 == 0 ? 56 : 40} : Cell{nullptr, 0, 0};
        case 2: return row % 8 == 4 ? Cell{"D-4", 3, 60} : Cell{nullptr, 0, 0};
        case 3: return Cell{"F-6", 4, row % 2 == 0 ? 32 : 18};
        case 4: return row % 3 == 0 ? Cell{kLead[(row / 3) % 8], 5, 48} : Cell{nullptr, 0, 0};
        default: return row % 4 == 2 ? Cell{kChord[(row / 4) % 4], 6, 36} : Cell{nullptr, 0, 0};
    }
}

void PaintPattern(Canvas& canvas) {
    constexpr int kRowHeight = 6, kChannelWidth = 46, kFirstRow = 0x18, kPlaying = 6;
    const int rows = kPattern.Height() / kRowHeight;
    for (int y = kPattern.top; y <= kPattern.bottom; ++y)
        for (int x = kPattern.left; x <= kPattern.right; ++x) {
            const int line = (y - kPattern.top) / kRowHeight;
            Rgb colour = (kFirstRow + line) % 4 == 0 ? Hex(0x101c3c) : Hex(0x0a1230);
            if (line == kPlaying) colour = Hex(0x2c4c9c);
            const int column = x - kPattern.left - 12;
            if (column >= 0 && column % kChannelWidth == kChannelWidth - 2) colour = Hex(0x283c70);  // channel divider
            At(canvas, x, y) = colour;
        }
    for (int line = 0; line < rows; ++line) {
        const int row = kFirstRow + line;
        const int y = kPattern.top + line * kRowHeight + 1;
        const bool playing = line == kPlaying;
        DrawTiny(canvas, kPattern.left + 2, y, Hex2(row), playing ? Hex(0xffffff) : Hex(0x7088c0));
        for (int channel = 0; channel < 6; ++channel) {
            const int x = kPattern.left + 13 + channel * kChannelWidth;
            const Cell cell = PatternCell(channel, row);
            if (!cell.note) {
                DrawTiny(canvas, x, y, "--- .. ..", playing ? Hex(0x90a8e0) : Hex(0x30406c));
                continue;
            }
            DrawTiny(canvas, x, y, cell.note, playing ? Hex(0xffffff) : Hex(0xd8e0f0));
            DrawTiny(canvas, x + 16, y, Hex2(cell.instrument), playing ? Hex(0xfff0a0) : Hex(0xe0b040));
            DrawTiny(canvas, x + 28, y, Hex2(cell.volume), playing ? Hex(0xc0ffc0) : Hex(0x50c060));
        }
    }
}

// One cycle of a plucked wave, as the sample editor shows it, with its centre line.
void PaintSample(Canvas& canvas) {
    const float middle = (static_cast<float>(kSample.top) + static_cast<float>(kSample.bottom)) * 0.5f;
    for (int y = kSample.top; y <= kSample.bottom; ++y)
        for (int x = kSample.left; x <= kSample.right; ++x)
            At(canvas, x, y) = std::fabs(static_cast<float>(y) - middle) < 0.6f ? Hex(0x1a3a2a) : Hex(0x04100c);
    for (int x = kSample.left; x <= kSample.right; ++x) {
        const float t = static_cast<float>(x - kSample.left) / static_cast<float>(kSample.Width());
        const float decay = std::exp(-t * 2.2f);
        const float wave = (std::sin(t * 58.0f) * 0.7f + std::sin(t * 117.0f + 0.5f) * 0.3f) * decay;
        const int peak = static_cast<int>(std::lround(middle - wave * 14.0f));
        const int low = static_cast<int>(std::lround(middle)), high = peak;
        for (int y = std::min(low, high); y <= std::max(low, high); ++y) At(canvas, x, y) = Hex(0x2a8a4a);
        At(canvas, x, peak) = Hex(0xa0ffb0);
    }
}

}  // namespace

Canvas PaintMuzakPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintPattern(canvas);
    PaintWindowFrame(canvas, kPattern);
    PaintSample(canvas);
    PaintWindowFrame(canvas, kSample);

    // Brass: warm gold running into copper red.
    PaintPageTitle(canvas, RenderLettering("MUZAK", Typeface::SansBold, 36, 1.0f, 1, 3),
                   {Hex(0x301008), Hex(0x903818), Hex(0xf0a050), Hex(0xfff8e0), Hex(0x401806),
                    Hex(0xa05010), Hex(0xf0c040), Hex(0xfff0b0)},
                   Hex(0x080200));
    return canvas;
}

}  // namespace art
