// MuZa.PCX: the musicians' page, the screen of a tracker of the day, grey
// bevelled panels around black. Top left, the song's message, where the
// credits are typed; across the lower half, the pattern editor: five
// channels of notes, instruments, volumes and effects, as a musician writes
// them (drums and hats that repeat, a bass line, a lead with vibrato and a
// fade, an arpeggio chord), every fourth row marked and the playing row
// lit, each channel's level meter under it; under the page's name, the
// master meters of the mixing desk, needles and their shadows on backlit
// faces under glass. Every character is drawn in a 3 x 5 pixel font of its own.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

// The panels stand four pixels apart and four from the page's frame.
constexpr Window kPattern{13, 110, 306, 186};
constexpr Window kMeters{158, 60, 306, 91};
// The song's message, where the credits are typed: black, under its label.
constexpr Window kMessage{13, 20, 146, 91};

// The glyphs, five rows of three pixels ('#' set); the M five wide so its
// middle V opens between the stems, the N and the curved S four wide.
struct TinyGlyph {
    char code;
    const char* rows;  // five rows of three to five characters, row after row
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
    {'M', "#...#" "##.##" "#.#.#" "#...#" "#...#"},
    {'N', "#..#" "##.#" "#.##" "#..#" "#..#"},
    {'O', "###" "#.#" "#.#" "#.#" "###"},
    {'R', "##." "#.#" "##." "#.#" "#.#"},
    {'S', ".###" "#..." ".##." "...#" "###."},
    {'T', "###" ".#." ".#." ".#." ".#."},
    {'U', "#.#" "#.#" "#.#" "#.#" "###"},
    {'V', "#.#" "#.#" "#.#" "#.#" ".#."},
    {'L', "#.." "#.." "#.." "#.." "###"},
    {'P', "###" "#.#" "###" "#.." "#.."},
    {'I', "###" ".#." ".#." ".#." "###"},
    {':', "..." ".#." "..." ".#." "..."},
    {'-', "..." "..." "###" "..." "..."},
    {'H', "#.#" "#.#" "###" "#.#" "#.#"},
    {'J', "..#" "..#" "..#" "#.#" "###"},
    {'.', "..." "..." "..." "..." ".#."},
    {'_', "..." "..." "..." "..." "###"},
    {'/', "..#" "..#" ".#." "#.." "#.."},
};

void DrawTiny(Canvas& canvas, int x, int y, const std::string& text, Rgb colour) {
    for (char ch : text) {
        int width = 3;
        for (const TinyGlyph& glyph : kTinyFont) {
            if (glyph.code != ch) continue;
            width = static_cast<int>(std::strlen(glyph.rows)) / 5;
            for (int k = 0; k < 5 * width; ++k)
                if (glyph.rows[k] == '#') At(canvas, x + k % width, y + k / width) = colour;
        }
        x += width + 1;
    }
}

std::string Decimal2(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// One cell of the pattern: note, instrument, volume and effect, each
// left out (dots) where the musician wrote nothing.
struct Cell {
    const char *note, *instrument, *volume, *effect;
};

constexpr int kFirstRow = 28, kRows = 9, kPlaying = 4, kChannels = 5;

// Rows 28 to 36 of the pattern, in A minor, as a musician leaves them:
// the snare (02) and kick (01) with a ghost note held back by a note
// delay; closed hats (03) riding on their volumes and an open hat (07);
// the bass (04) jumping octaves and sliding down into the next bar; the
// lead (05) gliding and shaking; and the chord stabs (06), now and then
// an arpeggio, cut short by the volume column or faded. Rows 28 and 32 set
// speed and tempo.
const Cell kPatternRows[kRows][kChannels] = {
    {{"D-5", "02", nullptr, "A06"}, {"G-5", "03", "40", nullptr}, {"A-2", "04", nullptr, nullptr}, {"E-5", "05", "48", nullptr}, {"A-4", "06", "32", "J37"}},
    {{nullptr, nullptr, nullptr, nullptr}, {"G-5", "03", "12", nullptr}, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, "H24"}, {nullptr, nullptr, nullptr, nullptr}},
    {{"C-4", "01", "48", nullptr}, {"G-5", "03", "28", nullptr}, {"A-3", "04", "36", nullptr}, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, "00", nullptr}},
    {{nullptr, nullptr, nullptr, nullptr}, {"G-5", "03", "12", nullptr}, {nullptr, nullptr, nullptr, "SC2"}, {"D-5", "05", nullptr, "G20"}, {nullptr, nullptr, nullptr, nullptr}},
    {{"C-4", "01", nullptr, "T7D"}, {"G-5", "03", "40", nullptr}, {"F-2", "04", nullptr, nullptr}, {"C-5", "05", "56", nullptr}, {"F-4", "06", "32", nullptr}},
    {{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, "H36"}, {nullptr, nullptr, nullptr, nullptr}},
    {{"C-4", "01", "40", nullptr}, {"C-6", "07", "32", nullptr}, {"F-3", "04", "36", nullptr}, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, "D0F"}},
    {{"D-5", "02", "16", "SD3"}, {nullptr, nullptr, nullptr, nullptr}, {"G-2", "04", nullptr, nullptr}, {nullptr, nullptr, "20", nullptr}, {nullptr, nullptr, nullptr, nullptr}},
    {{"D-5", "02", nullptr, nullptr}, {"G-5", "03", "40", nullptr}, {"C-3", "04", nullptr, "E01"}, {"A-4", "05", "48", nullptr}, {"G-4", "06", "28", "J47"}},
};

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
    constexpr int kRowHeight = 8, kChannelWidth = 56;
    PaintPanel(canvas, kPattern.left - 4, kPattern.top - 11, kPattern.right + 4, kPattern.bottom + 4);
    PaintWell(canvas, kPattern);
    // The channels' numbers on the panel above their columns.
    for (int channel = 0; channel < kChannels; ++channel)
        DrawTiny(canvas, kPattern.left + 13 + channel * kChannelWidth + 22, kPattern.top - 8, Decimal2(channel + 1), Hex(0x101418));
    for (int y = kPattern.top; y <= kPattern.bottom; ++y)
        for (int x = kPattern.left; x <= kPattern.right; ++x) {
            const int line = (y - kPattern.top) / kRowHeight;
            if (line >= kRows) break;
            Rgb colour = (kFirstRow + line) % 4 == 0 ? Hex(0x18181c) : Hex(0x000000);
            if (line == kPlaying) colour = Hex(0x383c4c);
            const int column = x - kPattern.left - 12;
            // Dividers between the channels only, none after the last.
            if (column >= 0 && column % kChannelWidth == kChannelWidth - 2 && column / kChannelWidth < kChannels - 1)
                colour = Hex(0x2c3038);
            At(canvas, x, y) = colour;
        }
    // The data is kept dim, a step under the typed credits: the playing
    // row a little brighter on its bar, the empty fields darker still.
    for (int line = 0; line < kRows; ++line) {
        const int y = kPattern.top + line * kRowHeight + 2;
        const bool playing = line == kPlaying;
        const Rgb dots = playing ? Hex(0x6c7080) : Hex(0x2c3038);
        DrawTiny(canvas, kPattern.left + 2, y, Decimal2(kFirstRow + line), playing ? Hex(0xc0c8d8) : Hex(0x586070));
        for (int channel = 0; channel < kChannels; ++channel) {
            const int x = kPattern.left + 13 + channel * kChannelWidth;
            const Cell& cell = kPatternRows[line][channel];
            const auto field = [&](int at, const char* text, const char* none, Rgb colour) {
                DrawTiny(canvas, x + at, y, text ? text : none, text ? colour : dots);
            };
            field(0, cell.note, "...", playing ? Hex(0xd0d8e8) : Hex(0x8890a4));
            field(16, cell.instrument, "..", playing ? Hex(0xd8cc70) : Hex(0x8c8048));
            field(28, cell.volume, "..", playing ? Hex(0x88d088) : Hex(0x4c8850));
            field(40, cell.effect, "...", playing ? Hex(0xd898e0) : Hex(0x8c5898));
        }
    }
    // Under the rows, each channel's level meter: green segments rising to
    // yellow and red, as loud as the channel's last note on the playing row.
    const int meterTop = kPattern.top + kRows * kRowHeight + 1;
    for (int channel = 0; channel < kChannels; ++channel) {
        int level = 0;
        for (int back = 0; back <= kPlaying && level == 0; ++back)
            if (const Cell& cell = kPatternRows[kPlaying - back][channel]; cell.note)
                level = (cell.volume ? std::atoi(cell.volume) : 64) * (5 - back) / 5;
        const int segments = level * 12 / 64;
        for (int k = 0; k < 12; ++k) {
            const Rgb lit = k < 7 ? Hex(0x30b838) : k < 10 ? Hex(0xc8b830) : Hex(0xd03828);
            const Rgb colour = k < segments ? lit : lit * 0.2f;
            for (int y = meterTop; y < meterTop + 4 && y <= kPattern.bottom; ++y)
                for (int x = 0; x < 3; ++x) At(canvas, kPattern.left + 13 + channel * kChannelWidth + k * 4 + x, y) = colour;
        }
    }
}

// A moving-coil level meter of a mixing desk: a warm backlit face, its
// scale an arc of ticks running into red, the needle swinging from a pivot
// under the face. level 0 rests at the left end, 1 at the right.
void PaintNeedleMeter(Canvas& canvas, const Window& face, float level, const char* channel) {
    const float pivotX = (static_cast<float>(face.left + face.right) + 1.0f) * 0.5f;
    const float pivotY = static_cast<float>(face.bottom) + 6.0f;
    constexpr float kSwing = 0.78f, kRadius = 38.0f, kRed = 0.7f;  // half the scale's angle; its radius in columns
    const float needle = -kSwing + 2 * kSwing * level;
    const float ticks[] = {0.0f, 0.2f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f};
    const float width = static_cast<float>(face.right - face.left + 1), height = static_cast<float>(face.bottom - face.top + 1);
    for (int y = face.top; y <= face.bottom; ++y)
        for (int x = face.left; x <= face.right; ++x) {
            // Sixteen samples a pixel, so the arc, the ticks and the needle
            // run smooth into the face's amber instead of in steps.
            Rgb sum;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const float sx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4;
                    const float sy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4;
                    const float dx = sx - pivotX, dy = (pivotY - sy) * 1.2f;
                    const float angle = std::atan2(dx, dy), radius = std::sqrt(dx * dx + dy * dy);
                    const float along = (angle + kSwing) / (2 * kSwing);
                    // The lamp behind the face: bright over the pivot, amber toward the corners.
                    Rgb colour = Gradient({Hex(0xc89048), Hex(0xf0d088), Hex(0xfff0c0)}, Clamp01(1.25f - radius / 46.0f));
                    const bool onScale = along >= 0.0f && along <= 1.0f;
                    const Rgb ink = along > kRed ? Hex(0xc01808) : Hex(0x201008);
                    if (onScale && along > kRed && radius > kRadius + 1.0f && radius < kRadius + 3.5f) colour = Hex(0xe03020);
                    if (onScale && std::fabs(radius - kRadius) < 0.7f) colour = ink;
                    for (float t : ticks) {
                        const float length = t == 0.0f || t == kRed || t == 1.0f ? 5.0f : 3.0f;
                        if (std::fabs((along - t) * 2 * kSwing * radius) < 0.6f && radius > kRadius && radius < kRadius + length)
                            colour = ink;
                    }
                    // The needle, tapering from the pivot's housing past the
                    // scale, and its shadow on the face, down and to the right.
                    const auto onNeedle = [&](float ox, float oy, float grow) {
                        const float off = ox * std::cos(needle) - oy * std::sin(needle);
                        const float reach = ox * std::sin(needle) + oy * std::cos(needle);
                        const float half = 0.75f - 0.4f * Clamp01((reach - 8.0f) / kRadius) + grow;
                        return std::fabs(off) < half && reach > 8.0f && reach < kRadius + 5.0f;
                    };
                    if (onNeedle(dx - 1.2f, dy + 1.2f, 0.5f)) colour = colour * 0.6f;
                    if (onNeedle(dx, dy, 0.0f)) colour = Hex(0x100806);
                    // The glass over the face catches the room's light in a slanted band.
                    const float u = (sx - static_cast<float>(face.left)) / width, v = (sy - static_cast<float>(face.top)) / height;
                    const float sheen = u * 0.55f + v;
                    if (sheen > 0.22f && sheen < 0.46f && v < 0.8f) colour = Mix(colour, Hex(0xffffff), 0.24f);
                    if (v < 0.1f && u > 0.06f && u < 0.55f) colour = Mix(colour, Hex(0xffffff), 0.5f);
                    sum = sum + colour;
                }
            At(canvas, x, y) = sum * (1.0f / 16.0f);
        }
    DrawTiny(canvas, static_cast<int>(pivotX) - 19, face.bottom - 12, "VU", Hex(0x301808));
    // The housing over the pivot: a dark band across the face's foot.
    for (int y = face.bottom - 4; y <= face.bottom; ++y)
        for (int x = face.left; x <= face.right; ++x) At(canvas, x, y) = y == face.bottom - 4 ? Hex(0x40444c) : Hex(0x181a20);
    DrawTiny(canvas, static_cast<int>(pivotX) + 16, face.bottom - 12, channel, Hex(0x301808));
    // The peak lamp in the housing, lit while the needle stands in the red.
    const bool peak = level > kRed;
    for (int y = face.bottom - 3; y <= face.bottom - 1; ++y)
        for (int x = face.right - 7; x <= face.right - 4; ++x)
            At(canvas, x, y) = peak ? (y == face.bottom - 3 && x < face.right - 5 ? Hex(0xffc0a0) : Hex(0xf03018)) : Hex(0x401008);
}

// The master meters, left and right, side by side in one panel.
void PaintMeters(Canvas& canvas) {
    PaintPanel(canvas, kMeters.left - 4, kMeters.top - 4, kMeters.right + 4, kMeters.bottom + 4);
    const int middle = (kMeters.left + kMeters.right) / 2;
    const Window faces[] = {{kMeters.left, kMeters.top, middle - 3, kMeters.bottom},
                            {middle + 3, kMeters.top, kMeters.right, kMeters.bottom}};
    const float levels[] = {0.45f, 0.84f};
    for (int side = 0; side < 2; ++side) {
        PaintWell(canvas, faces[side]);
        PaintNeedleMeter(canvas, faces[side], levels[side], side == 0 ? "L" : "R");
    }
}

// The message panel: a label on the grey and a black well under it, the
// window of the tracker's message editor: the song's file name over a
// rule, the text's lines (the credits, typed in later, underlined the way
// musicians underline in a message) and a scroll bar down the right.
void PaintMessage(Canvas& canvas) {
    PaintPanel(canvas, kMessage.left - 4, kMessage.top - 11, kMessage.right + 4, kMessage.bottom + 4);
    DrawTiny(canvas, kMessage.left + 1, kMessage.top - 8, "SONG MESSAGE", Hex(0x101418));
    PaintWell(canvas, kMessage);
    DrawTiny(canvas, kMessage.left + 2, kMessage.top + 2, "THE_END.S3M", Hex(0x687890));
    DrawTiny(canvas, kMessage.right - 30, kMessage.top + 2, "LN 04", Hex(0x404c60));
    for (int x = kMessage.left + 1; x <= kMessage.right - 8; x += 2) At(canvas, x, kMessage.top + 8) = Hex(0x283048);
    // The editor's line numbers in the margin, one for each line of the
    // ROM font's sixteen rows, the text starting on row 30: one digit, hard
    // by the well's edge, so the typed credits keep their air.
    for (int line = 0; line < 4; ++line)
        DrawTiny(canvas, kMessage.left + 1, 35 + 15 * line, std::string(1, static_cast<char>('1' + line)), Hex(0x38445a));
    // "------" under "MuZak:", in the ROM font's dashes: seven pixels in
    // ten, on the middle row of the line under it. Dim, the credits' own
    // rows stay dark.
    for (int k = 0; k < 6; ++k)
        for (int x = 0; x < 7; ++x) At(canvas, 23 + 10 * k + x, 52) = Hex(0x20283c);
    // The cursor, waiting after " Qz": the text mode's underline, on the
    // last row of the line's cell (the credits' rows above stay dark).
    for (int x = 53; x <= 59; ++x) At(canvas, x, kMessage.bottom) = Hex(0xe0c878);
    // The scroll bar: a dark track, arrows at its ends and a raised thumb
    // near the top, the message being short.
    const int barLeft = kMessage.right - 5;
    for (int y = kMessage.top; y <= kMessage.bottom; ++y) {
        At(canvas, barLeft - 1, y) = Hex(0x202840);
        for (int x = barLeft; x <= kMessage.right; ++x) At(canvas, x, y) = Hex(0x10141f);
    }
    for (int row = 0; row < 3; ++row)
        for (int x = barLeft + 2 - row; x <= barLeft + 2 + row; ++x) {
            At(canvas, x, kMessage.top + 1 + row) = Hex(0x7c88a8);
            At(canvas, x, kMessage.bottom - 1 - row) = Hex(0x7c88a8);
        }
    PaintPanel(canvas, barLeft, kMessage.top + 6, kMessage.right, kMessage.top + 30);
}

}  // namespace

Canvas PaintMuzakPage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintMessage(canvas);
    PaintPattern(canvas);
    PaintMeters(canvas);

    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "MUZAK", Hex(0x2878e0));
    return canvas;
}

}  // namespace art
