// MuZa.PCX: the musicians' page, the screen of a tracker of the day, grey
// bevelled panels around black. Top left, the song's message, where the
// credits are typed; across the lower half, the pattern editor: six
// channels of notes, instruments and volumes in decimal, every fourth row
// marked and the playing row lit, each channel's level meter under it;
// under the page's name, the master meters of the mixing desk, needles on
// backlit faces. Every character is drawn in a 3 x 5 pixel font of its own.
#include <cmath>
#include <cstring>
#include <string>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr Window kPattern{14, 108, 305, 186};
constexpr Window kMeters{190, 59, 305, 91};
// The song's message, where the credits are typed: black, under its label.
constexpr Window kMessage{14, 24, 146, 91};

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
    {'M', "#.#" "###" "###" "#.#" "#.#"},
    {'N', "##." "#.#" "#.#" "#.#" "#.#"},
    {'O', "###" "#.#" "#.#" "#.#" "###"},
    {'R', "##." "#.#" "##." "#.#" "#.#"},
    {'S', "###" "#.." "###" "..#" "###"},
    {'T', "###" ".#." ".#." ".#." ".#."},
    {'U', "#.#" "#.#" "#.#" "#.#" "###"},
    {'V', "#.#" "#.#" "#.#" "#.#" ".#."},
    {'L', "#.." "#.." "#.." "#.." "###"},
    {'P', "###" "#.#" "###" "#.." "#.."},
    {'I', "###" ".#." ".#." ".#." "###"},
    {':', "..." ".#." "..." ".#." "..."},
    {'-', "..." "..." "###" "..." "..."},
    {'#', "#.#" "###" "#.#" "###" "#.#"},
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

std::string Decimal2(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// One cell of the pattern: a note such as "C-5", or none.
struct Cell {
    const char* note;
    int instrument, volume;
};

// What channel c plays on row r: kick, bass, snare, hats, lead and chords,
// each with the small turns a musician writes in, so no two bars repeat.
Cell PatternCell(int channel, int row) {
    static const char* kBass[] = {"C-3", nullptr, "C-3", "D#3", nullptr, "G-2", "A#2", nullptr,
                                  "F-2", nullptr, "F-2", "G-2", "A#2", nullptr, "C-3", "G-2"};
    static const char* kLead[] = {"G-5", nullptr, nullptr, "A#5", "C-6", nullptr, "D#6", nullptr,
                                  "D-6", "C-6", nullptr, nullptr, "A#5", nullptr, "G-5", "F-5"};
    static const char* kChord[] = {"C-5", "D#5", "G-5", "A#4"};
    static const int kHatVolumes[] = {32, 14, 22, 12, 30, 16, 24, 10};
    const auto none = Cell{nullptr, 0, 0};
    switch (channel) {
        case 0: return row % 4 == 0 || row % 16 == 10 ? Cell{"C-4", 1, row % 16 == 10 ? 48 : 64} : none;
        case 1: {
            const char* note = kBass[row % 16];
            return note ? Cell{note, 2, row % 4 == 0 ? 56 : 44} : none;
        }
        case 2:
            if (row % 8 == 4) return Cell{"D-4", 3, 60};
            return row % 16 == 15 ? Cell{"D-4", 3, 24} : none;
        case 3: return row % 2 == 0 || row % 8 == 7 ? Cell{row % 8 == 6 ? "G-6" : "F-6", 4, kHatVolumes[row % 8]} : none;
        case 4: {
            const char* note = kLead[(row + 3) % 16];
            return note ? Cell{note, 5, 40 + (row * 7) % 17} : none;
        }
        default: return row % 8 == 2 || row % 16 == 13 ? Cell{kChord[(row / 4) % 4], 6, row % 8 == 2 ? 36 : 28} : none;
    }
}

// The tracker's panel, its grey cooled to the blue of the pages' metal: a
// raised bevel, light above and left, dark below and right.
void PaintPanel(Canvas& canvas, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            Rgb colour = Hex(0x7c88a8);
            if (y == top || x == left) colour = Hex(0xd8e0f4);
            if (y == bottom || x == right) colour = Hex(0x283050);
            At(canvas, x, y) = colour;
        }
}

// A sunken well inside a panel: dark edges above and left, light below and right, black inside.
void PaintWell(Canvas& canvas, const Window& well) {
    for (int y = well.top - 1; y <= well.bottom + 1; ++y)
        for (int x = well.left - 1; x <= well.right + 1; ++x) {
            Rgb colour = Hex(0x000000);
            if (y == well.top - 1 || x == well.left - 1) colour = Hex(0x283050);
            if (y == well.bottom + 1 || x == well.right + 1) colour = Hex(0xd8e0f4);
            At(canvas, x, y) = colour;
        }
}

void PaintPattern(Canvas& canvas) {
    // Rows on a strict grid of eight pixels: the five-pixel letters with two
    // clear rows above and one below, every entry on its row number's line.
    constexpr int kRowHeight = 8, kChannelWidth = 47, kFirstRow = 28, kPlaying = 4, kChannels = 6;
    PaintPanel(canvas, kPattern.left - 4, kPattern.top - 11, kPattern.right + 4, kPattern.bottom + 4);
    PaintWell(canvas, kPattern);
    // The channels' numbers on the panel above their columns.
    for (int channel = 0; channel < kChannels; ++channel)
        DrawTiny(canvas, kPattern.left + 13 + channel * kChannelWidth + 14, kPattern.top - 8, Decimal2(channel + 1), Hex(0x101418));
    const int rows = kPattern.Height() / kRowHeight;
    for (int y = kPattern.top; y <= kPattern.bottom; ++y)
        for (int x = kPattern.left; x <= kPattern.right; ++x) {
            const int line = (y - kPattern.top) / kRowHeight;
            if (line >= rows) break;
            Rgb colour = (kFirstRow + line) % 4 == 0 ? Hex(0x18181c) : Hex(0x000000);
            if (line == kPlaying) colour = Hex(0x585c68);
            const int column = x - kPattern.left - 12;
            // Dividers between the channels only, none after the last.
            if (column >= 0 && column % kChannelWidth == kChannelWidth - 2 && column / kChannelWidth < kChannels - 1)
                colour = Hex(0x40444c);
            At(canvas, x, y) = colour;
        }
    for (int line = 0; line < rows; ++line) {
        const int row = kFirstRow + line;
        const int y = kPattern.top + line * kRowHeight + 2;
        const bool playing = line == kPlaying;
        DrawTiny(canvas, kPattern.left + 2, y, Decimal2(row), playing ? Hex(0xffffff) : Hex(0x9098a8));
        for (int channel = 0; channel < kChannels; ++channel) {
            const int x = kPattern.left + 13 + channel * kChannelWidth;
            const Cell cell = PatternCell(channel, row);
            if (!cell.note) {
                DrawTiny(canvas, x, y, "... .. ..", playing ? Hex(0xb0b4c0) : Hex(0x505460));
                continue;
            }
            DrawTiny(canvas, x, y, cell.note, Hex(0xffffff));
            DrawTiny(canvas, x + 16, y, Decimal2(cell.instrument), playing ? Hex(0xffff80) : Hex(0xd0c060));
            DrawTiny(canvas, x + 28, y, Decimal2(cell.volume), playing ? Hex(0xa0ffa0) : Hex(0x60c060));
        }
    }
    // Under the rows, each channel's level meter: green segments rising to
    // yellow and red, as loud as the channel's last note on the playing row.
    const int meterTop = kPattern.top + rows * kRowHeight + 1;
    for (int channel = 0; channel < kChannels; ++channel) {
        int level = 0;
        for (int back = 0; back < 4 && level == 0; ++back)
            if (const Cell cell = PatternCell(channel, kFirstRow + kPlaying - back); cell.note)
                level = cell.volume * (4 - back) / 4;
        const int segments = level * 10 / 64;
        for (int k = 0; k < 10; ++k) {
            const Rgb lit = k < 6 ? Hex(0x40e040) : k < 8 ? Hex(0xf0e040) : Hex(0xf04030);
            const Rgb colour = k < segments ? lit : lit * 0.22f;
            for (int y = meterTop; y < meterTop + 4 && y <= kPattern.bottom; ++y)
                for (int x = 0; x < 3; ++x) At(canvas, kPattern.left + 13 + channel * kChannelWidth + k * 4 + x, y) = colour;
        }
    }
}

// A moving-coil level meter of a mixing desk: a warm backlit face, its
// scale an arc of ticks running into red, the needle swinging from a pivot
// under the face. level 0 rests at the left end, 1 at the right.
void PaintNeedleMeter(Canvas& canvas, const Window& face, float level) {
    const float pivotX = (static_cast<float>(face.left + face.right) + 1.0f) * 0.5f;
    const float pivotY = static_cast<float>(face.bottom) + 4.0f;
    constexpr float kSwing = 0.72f, kRadius = 32.0f;  // half the scale's angle; its radius in columns
    const auto polar = [&](int x, int y, float& angle, float& radius) {
        const float dx = static_cast<float>(x) + 0.5f - pivotX, dy = (pivotY - static_cast<float>(y) - 0.5f) * 1.2f;
        angle = std::atan2(dx, dy);
        radius = std::sqrt(dx * dx + dy * dy);
    };
    for (int y = face.top; y <= face.bottom; ++y)
        for (int x = face.left; x <= face.right; ++x) {
            float angle = 0, radius = 0;
            polar(x, y, angle, radius);
            // The lamp behind the face: bright over the pivot, amber toward the corners.
            At(canvas, x, y) = Gradient({Hex(0xc89048), Hex(0xf0d088), Hex(0xfff0c0)}, Clamp01(1.2f - radius / 40.0f));
        }
    // The scale: a black arc, its last stretch under a broad red band.
    // One pixel a column, the steps joined, so the arc runs as a clean line.
    constexpr float kRed = 0.7f;
    const auto arcRow = [&](int x, float radius) {
        const float dx = static_cast<float>(x) + 0.5f - pivotX;
        return static_cast<int>(std::lround(pivotY - std::sqrt(std::max(0.0f, radius * radius - dx * dx)) / 1.2f));
    };
    const int ends = static_cast<int>(std::sin(kSwing) * kRadius);
    for (int x = static_cast<int>(pivotX) - ends; x <= static_cast<int>(pivotX) + ends - 1; ++x) {
        const float s = (static_cast<float>(x) + 0.5f - pivotX + static_cast<float>(ends)) / (2.0f * static_cast<float>(ends));
        const Rgb ink = s > kRed ? Hex(0xc01808) : Hex(0x201008);
        const int row = arcRow(x, kRadius), next = arcRow(x + (x < pivotX ? 1 : -1), kRadius);
        for (int y = std::min(row, next + 1); y <= row; ++y) At(canvas, x, y) = ink;
        if (s > kRed)
            for (int y = row - 2; y < row; ++y) At(canvas, x, y) = Hex(0xd82818);
    }
    // Ticks standing on the arc, long at both ends and where the red begins.
    const float ticks[] = {0.0f, 0.22f, 0.42f, 0.58f, 0.7f, 0.85f, 1.0f};
    for (float s : ticks) {
        const int x = static_cast<int>(pivotX) - ends + static_cast<int>(std::lround(s * static_cast<float>(2 * ends - 1)));
        const int length = s == 0.0f || s == kRed || s == 1.0f ? 4 : 2;
        for (int y = arcRow(x, kRadius) - length; y < arcRow(x, kRadius); ++y) At(canvas, x, y) = s > kRed ? Hex(0xc01808) : Hex(0x201008);
    }
    DrawTiny(canvas, static_cast<int>(pivotX) - 15, face.bottom - 13, "VU", Hex(0x301808));
    // The needle, thin and black, and its shadow on the face below and right.
    const float angle = -kSwing + 2 * kSwing * level;
    for (int pass = 0; pass < 2; ++pass)
        for (float r = 8.0f; r < kRadius + 4.0f; r += 0.25f) {
            const int x = static_cast<int>(std::floor(pivotX + std::sin(angle) * r)) + pass * 1;
            const int y = static_cast<int>(std::floor(pivotY - std::cos(angle) * r / 1.2f)) + pass * 1;
            if (x < face.left || x > face.right || y < face.top || y > face.bottom) continue;
            if (pass == 0) At(canvas, x, y) = At(canvas, x, y) * 0.7f;
            else At(canvas, x - 1, y - 1) = Hex(0x080404);
        }
    // The housing over the pivot: a dark band across the face's foot.
    for (int y = face.bottom - 4; y <= face.bottom; ++y)
        for (int x = face.left; x <= face.right; ++x) At(canvas, x, y) = y == face.bottom - 4 ? Hex(0x40444c) : Hex(0x181a20);
}

// The master meters, left and right, side by side in one panel.
void PaintMeters(Canvas& canvas) {
    PaintPanel(canvas, kMeters.left - 4, kMeters.top - 4, kMeters.right + 4, kMeters.bottom + 4);
    const int middle = (kMeters.left + kMeters.right) / 2;
    const Window faces[] = {{kMeters.left, kMeters.top, middle - 3, kMeters.bottom},
                            {middle + 3, kMeters.top, kMeters.right, kMeters.bottom}};
    const float levels[] = {0.66f, 0.78f};
    for (int side = 0; side < 2; ++side) {
        PaintWell(canvas, faces[side]);
        PaintNeedleMeter(canvas, faces[side], levels[side]);
    }
}

// The message panel: a label on the grey and a black well under it.
void PaintMessage(Canvas& canvas) {
    PaintPanel(canvas, kMessage.left - 4, kMessage.top - 11, kMessage.right + 4, kMessage.bottom + 4);
    DrawTiny(canvas, kMessage.left + 1, kMessage.top - 8, "SONG MESSAGE", Hex(0x101418));
    PaintWell(canvas, kMessage);
}

}  // namespace

Canvas PaintMuzakPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintMessage(canvas);
    PaintPattern(canvas);
    PaintMeters(canvas);

    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "MUZAK", Hex(0xd05020));
    return canvas;
}

}  // namespace art
