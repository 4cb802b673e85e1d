// CODE.PCX: the coders' page. Right of the names the group's monkey, in
// the mascot's red and white striped shirt, hunches on his chair over the
// keyboard of a beige PC, its monitor full of code, on a wooden desk that
// runs across the page with a mug, a banana, a manual and a pile of
// floppies. Behind him the room's wall in the monitor's glow, a clock at
// three in the night, and a window on the town's roofs under the moon.
// Every material has a short ramp of its own; the monkey's head is
// pixelled by hand, a letter a pixel, and the machines are blocked out in
// boxes and then touched up pixel by pixel: dark outlines where a form
// meets the night, highlights on the edges that face the lamp at the top left.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

void Box(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) At(canvas, x, y) = colour;
}

void Dot(Canvas& canvas, int x, int y, Rgb colour) { Box(canvas, x, y, x, y, colour); }

// A picture drawn a letter a pixel: each letter a colour of the key, '.'
// leaves the page as it is.
struct Ink {
    char letter;
    Rgb colour;
};

// Rows before firstRow and columns before firstColumn are left out.
void PaintSprite(Canvas& canvas, int left, int top, const std::vector<std::string>& rows, const std::vector<Ink>& key,
                 size_t firstRow = 0, size_t firstColumn = 0) {
    for (size_t y = firstRow; y < rows.size(); ++y)
        for (size_t x = firstColumn; x < rows[y].size(); ++x)
            for (const Ink& ink : key)
                if (ink.letter == rows[y][x])
                    Dot(canvas, left + static_cast<int>(x), top + static_cast<int>(y), ink.colour);
}

const Rgb kLine = Hex(0x0c0604);

// The dark line round a thing on the desk where it meets the night: above
// it and at its sides; below, the desk takes over.
void Outline(Canvas& canvas, int left, int top, int right, int bottom) {
    Box(canvas, left - 1, top, left - 1, bottom, kLine);
    Box(canvas, left, top - 1, right, top - 1, kLine);
    Box(canvas, right + 1, top, right + 1, bottom, kLine);
}

// Wood, dark to light; the desk's top faces the lamp, its front does not.
const Rgb kWood[] = {Hex(0x2a1208), Hex(0x4e2612), Hex(0x74401c), Hex(0x9a5e2a), Hex(0xc0864a)};
// The machines' beige plastic.
const Rgb kBeige[] = {Hex(0x3e3426), Hex(0x7a6c52), Hex(0xa89a7a), Hex(0xcec2a0), Hex(0xece4cc)};

// The plastic turns away from the lamp on a box's right: a band of the
// next darker beige, met by a seam of every other pixel.
void ShadeRightSide(Canvas& canvas, int top, int bottom, int right, int width) {
    Box(canvas, right - width + 1, top, right - 1, bottom, kBeige[2]);
    for (int y = top; y <= bottom; y += 2) Dot(canvas, right - width, y, kBeige[2]);
}

constexpr int kDeskBack = 133, kDeskFront = 149, kDeskFoot = 161;

void PaintDesk(Canvas& canvas) {
    Box(canvas, 5, kDeskBack, 314, kDeskFront - 1, kWood[3]);
    // The back of the top lies in the machines' shade; the front edge catches the lamp.
    Box(canvas, 5, kDeskBack, 314, kDeskBack + 1, kWood[2]);
    Box(canvas, 5, kDeskFront - 1, 314, kDeskFront - 1, kWood[4]);
    // Grain, laid along the top in streaks of the next darker wood.
    const int grain[][3] = {{12, 137, 60},  {70, 136, 40},  {120, 138, 70}, {30, 141, 50},  {96, 143, 38},
                            {150, 141, 40}, {250, 137, 40}, {280, 144, 30}, {8, 145, 24},   {200, 145, 36},
                            {190, 139, 14}, {60, 146, 20},  {140, 146, 30}, {230, 142, 16}, {300, 140, 14}};
    for (const auto& g : grain) {
        Box(canvas, g[0], g[1], g[0] + g[2], g[1], kWood[2]);
        Dot(canvas, g[0] - 1, g[1], Mix(kWood[2], kWood[3], 0.5f));
        Dot(canvas, g[0] + g[2] + 1, g[1], Mix(kWood[2], kWood[3], 0.5f));
    }
    // The front: a darker board, a drawer with its pull, the dark line under it.
    Box(canvas, 5, kDeskFront, 314, kDeskFoot, kWood[1]);
    Box(canvas, 5, kDeskFront, 314, kDeskFront, kWood[2]);
    Box(canvas, 5, kDeskFoot, 314, kDeskFoot, kWood[0]);
    Box(canvas, 5, kDeskFoot + 1, 314, kDeskFoot + 1, kLine);
    for (int x : {60, 176}) {
        Box(canvas, x, kDeskFront + 2, x + 84, kDeskFront + 2, kWood[0]);
        Box(canvas, x, kDeskFront + 2, x, kDeskFoot - 2, kWood[0]);
        Box(canvas, x + 1, kDeskFoot - 2, x + 84, kDeskFoot - 2, kWood[2]);
        Box(canvas, x + 84, kDeskFront + 3, x + 84, kDeskFoot - 2, kWood[2]);
        Box(canvas, x + 36, kDeskFront + 5, x + 48, kDeskFront + 7, kBeige[2]);
        Box(canvas, x + 36, kDeskFront + 5, x + 48, kDeskFront + 5, kBeige[4]);
        Box(canvas, x + 36, kDeskFront + 8, x + 48, kDeskFront + 8, kWood[0]);
    }
}

// The desktop case on the desk, the monitor on the case, and the screen.
constexpr int kCaseLeft = 226, kCaseRight = 306, kCaseTop = 113;
constexpr int kMonLeft = 234, kMonRight = 298, kMonTop = 54, kMonBottom = 106;

void PaintCase(Canvas& canvas) {
    Box(canvas, kCaseLeft, kCaseTop, kCaseRight, kDeskBack + 1, kBeige[3]);
    Box(canvas, kCaseLeft, kCaseTop, kCaseRight, kCaseTop, kBeige[4]);
    Box(canvas, kCaseLeft, kCaseTop, kCaseLeft, kDeskBack + 1, kBeige[4]);
    ShadeRightSide(canvas, kCaseTop + 1, kDeskBack + 1, kCaseRight, 6);
    Box(canvas, kCaseRight, kCaseTop + 1, kCaseRight, kDeskBack + 1, kBeige[1]);
    Box(canvas, kCaseLeft, kDeskBack + 2, kCaseRight, kDeskBack + 2, kBeige[0]);
    // The drive bays: a 5.25" slot, a 3.5" one with its button, the lights.
    Box(canvas, kCaseLeft + 6, kCaseTop + 5, kCaseLeft + 40, kCaseTop + 9, kBeige[2]);
    Box(canvas, kCaseLeft + 8, kCaseTop + 7, kCaseLeft + 38, kCaseTop + 7, kBeige[0]);
    Box(canvas, kCaseLeft + 6, kCaseTop + 10, kCaseLeft + 40, kCaseTop + 10, kBeige[4]);
    Box(canvas, kCaseLeft + 46, kCaseTop + 5, kCaseLeft + 68, kCaseTop + 9, kBeige[2]);
    Box(canvas, kCaseLeft + 49, kCaseTop + 7, kCaseLeft + 62, kCaseTop + 7, kBeige[0]);
    Box(canvas, kCaseLeft + 65, kCaseTop + 8, kCaseLeft + 66, kCaseTop + 8, kBeige[1]);
    Box(canvas, kCaseLeft + 46, kCaseTop + 10, kCaseLeft + 68, kCaseTop + 10, kBeige[4]);
    Box(canvas, kCaseLeft + 6, kCaseTop + 15, kCaseLeft + 7, kCaseTop + 15, Hex(0x40ff60));
    Box(canvas, kCaseLeft + 11, kCaseTop + 15, kCaseLeft + 12, kCaseTop + 15, Hex(0xffb020));
    // Vents at the right, and the outline round the case.
    for (int x = kCaseRight - 24; x < kCaseRight - 4; x += 3) Box(canvas, x, kCaseTop + 13, x, kCaseTop + 17, kBeige[1]);
    Outline(canvas, kCaseLeft, kCaseTop, kCaseRight, kDeskBack + 2);
}

// The code on the screen, indented as a listing, one word a run of pixels.
const std::vector<std::string> kListing = {
    "mov ax,13h", "int 10h", "", "@loop: lodsb", "  out dx,al", "  loop @loop", "", "cmp [esc],1", "jne @frame",
};

void PaintMonitor(Canvas& canvas) {
    // The stand between the case and the monitor.
    Box(canvas, 254, kMonBottom + 1, 278, kCaseTop - 2, kBeige[1]);
    Box(canvas, 250, kCaseTop - 3, 282, kCaseTop - 2, kBeige[2]);
    Box(canvas, 250, kCaseTop - 3, 282, kCaseTop - 3, kBeige[3]);
    Box(canvas, 253, kMonBottom + 1, 279, kMonBottom + 1, kBeige[0]);
    // The top of the tube's housing, seen from above, narrowing to the back.
    Box(canvas, kMonLeft + 4, kMonTop - 4, kMonRight - 4, kMonTop - 1, kBeige[4]);
    Box(canvas, kMonLeft + 4, kMonTop - 1, kMonRight - 4, kMonTop - 1, kBeige[3]);
    Box(canvas, kMonLeft + 6, kMonTop - 5, kMonRight - 6, kMonTop - 5, kLine);
    for (int k = 0; k < 4; ++k) {
        Dot(canvas, kMonLeft + 3 + (k + 1) / 2, kMonTop - 1 - k, kLine);
        Dot(canvas, kMonRight - 3 - (k + 1) / 2, kMonTop - 1 - k, kLine);
    }
    for (int x = kMonLeft + 14; x < kMonRight - 14; x += 4) Box(canvas, x, kMonTop - 3, x + 1, kMonTop - 3, kBeige[2]);
    // The body, its top and left lit, rounded at the corners.
    Box(canvas, kMonLeft, kMonTop, kMonRight, kMonBottom, kBeige[3]);
    Box(canvas, kMonLeft + 1, kMonTop, kMonRight - 1, kMonTop, kBeige[4]);
    Box(canvas, kMonLeft, kMonTop + 1, kMonLeft, kMonBottom - 1, kBeige[4]);
    ShadeRightSide(canvas, kMonTop + 1, kMonBottom - 7, kMonRight, 4);
    Box(canvas, kMonRight, kMonTop + 1, kMonRight, kMonBottom - 1, kBeige[1]);
    Box(canvas, kMonLeft + 1, kMonBottom, kMonRight - 1, kMonBottom, kBeige[1]);
    Box(canvas, kMonLeft + 1, kMonBottom - 5, kMonRight - 1, kMonBottom - 1, kBeige[2]);
    Box(canvas, kMonLeft + 1, kMonBottom - 6, kMonRight - 1, kMonBottom - 6, kBeige[1]);
    // The outline, cut at the corners.
    Box(canvas, kMonLeft + 1, kMonTop - 1, kMonRight - 1, kMonTop - 1, kLine);
    Box(canvas, kMonLeft + 1, kMonBottom + 1, kMonRight - 1, kMonBottom + 1, kLine);
    Box(canvas, kMonLeft - 1, kMonTop + 1, kMonLeft - 1, kMonBottom - 1, kLine);
    Box(canvas, kMonRight + 1, kMonTop + 1, kMonRight + 1, kMonBottom - 1, kLine);
    Dot(canvas, kMonLeft, kMonTop, kLine);
    Dot(canvas, kMonRight, kMonTop, kLine);
    Dot(canvas, kMonLeft, kMonBottom, kLine);
    Dot(canvas, kMonRight, kMonBottom, kLine);
    // Knobs and the power light under the screen.
    Box(canvas, kMonRight - 8, kMonBottom - 3, kMonRight - 7, kMonBottom - 3, Hex(0x40ff60));
    for (int x : {kMonLeft + 6, kMonLeft + 10, kMonLeft + 14}) {
        Dot(canvas, x, kMonBottom - 3, kBeige[0]);
        Dot(canvas, x, kMonBottom - 4, kBeige[4]);
    }
    // The sunk bezel and the glass.
    const int left = kMonLeft + 5, right = kMonRight - 5, top = kMonTop + 5, bottom = kMonBottom - 10;
    Box(canvas, left - 1, top - 1, right + 1, top - 1, kBeige[1]);
    Box(canvas, left - 1, top - 1, left - 1, bottom + 1, kBeige[1]);
    Box(canvas, left - 1, bottom + 1, right + 1, bottom + 1, kBeige[4]);
    Box(canvas, right + 1, top, right + 1, bottom + 1, kBeige[4]);
    // The blue of the editor every coder of the day sat in: its menu bar,
    // the window's frame with the file's name, the listing and the status line.
    const Rgb blue = Hex(0x0a14a0), grey = Hex(0xa8a8a8), white = Hex(0xf4f4f4), yellow = Hex(0xf8f060),
              red = Hex(0xa80000);
    Box(canvas, left, top, right, bottom, blue);
    Box(canvas, left, top, right, top + 2, grey);
    Box(canvas, left, bottom - 2, right, bottom, grey);
    for (int x = left + 2, word = 0; x < right - 4; x += 1 + (word % 3 == 2 ? 2 : 1), ++word) {
        const int length = 2 + word % 3;
        Box(canvas, x, top + 1, x + length - 1, top + 1, Hex(0x101010));
        Dot(canvas, x, top + 1, red);
        Box(canvas, x, bottom - 1, x + length - 1, bottom - 1, word % 2 == 0 ? red : Hex(0x101010));
        x += length;
    }
    Box(canvas, left + 1, top + 4, right - 1, top + 4, grey);
    Box(canvas, left + 1, top + 4, left + 1, bottom - 4, grey);
    Box(canvas, right - 1, top + 4, right - 1, bottom - 4, grey);
    Box(canvas, left + 1, bottom - 4, right - 1, bottom - 4, grey);
    const int middle = (left + right) / 2;
    Box(canvas, middle - 9, top + 4, middle + 9, top + 4, blue);
    Box(canvas, middle - 7, top + 4, middle + 7, top + 4, white);
    Box(canvas, right - 1, top + 9, right - 1, top + 11, Hex(0x18a8a8));
    // The listing: a letter is a pixel of two rows and a gap; the words
    // the language keeps for itself in white.
    int y = top + 7;
    for (const std::string& line : kListing) {
        if (y > bottom - 7) break;
        const size_t word = line.find_first_not_of(' ');
        const size_t wordEnd = word == std::string::npos ? 0 : line.find(' ', word);
        for (size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (c == ' ') continue;
            const int x = left + 4 + static_cast<int>(k) * 2;
            if (x > right - 4) break;
            const Rgb ink = k >= word && k < wordEnd && line[word] != '@' ? white : yellow;
            Dot(canvas, x, y, ink);
            if (c != ',' && c != ':' && c != '.') Dot(canvas, x, y + 1, Mix(ink, blue, 0.25f));
        }
        y += 3;
    }
    // The cursor, and a glint on the glass's upper left.
    Box(canvas, left + 4, y + 1, left + 5, y + 1, white);
    Box(canvas, left + 1, top + 3, left + 6, top + 3, Hex(0x6a78d8));
    for (int x : {left, right})
        for (int yy : {top, bottom}) Dot(canvas, x, yy, kBeige[1]);
}

// The keyboard in front of the monitor, seen from above: its slab, the
// rows of keys and the space bar.
void PaintKeyboard(Canvas& canvas) {
    const int left = 204, right = 268, top = 136, bottom = 145;
    Box(canvas, left, top, right, bottom, kBeige[2]);
    Box(canvas, left, bottom - 1, right, bottom, kBeige[1]);
    Box(canvas, left + 1, bottom + 1, right + 1, bottom + 1, kWood[1]);
    for (int row = 0; row < 3; ++row) {
        const int y = top + 1 + row * 2;
        for (int x = left + 2 + row; x < right - 2; x += 3) {
            Dot(canvas, x, y, kBeige[4]);
            Dot(canvas, x + 1, y, kBeige[3]);
        }
    }
    Box(canvas, left + 16, top + 7, left + 44, top + 7, kBeige[4]);
    Outline(canvas, left, top, right, bottom);
}

// The mouse on its pad right of the keys, its tail run back to the case.
void PaintMouse(Canvas& canvas) {
    const std::vector<std::string> mouse = {
        ".....................c..",
        ".....................c..",
        "..ppppppppppppppppppcpp.",
        ".ppppppppppppppoooocpppo",
        ".pppppppppppppohkkkodppo",
        ".ppppppppppppohkkkkkdppo",
        ".pppppppppppphkkkkkkkdpo",
        ".pppppppppppphkkkkkkkdpo",
        ".ppppppppppppohkkkkkdppo",
        ".pppppppppppppodddddoppo",
        "..oooooooooooooooooooooo",
    };
    PaintSprite(canvas, 276, kDeskBack + 4, mouse,
                {{'o', kLine}, {'p', Hex(0x1a2a5a)}, {'k', kBeige[3]}, {'h', kBeige[4]}, {'d', kBeige[1]},
                 {'c', Hex(0x2a2620)}});
}

// A mug of coffee.
void PaintMug(Canvas& canvas) {
    const std::vector<std::string> mug = {
        ".oooooooo...", "oddddddddo..", "olhhhhhmmdooo", "olhhhhmmmdo.o", "olhhhmmmmdo.o",
        "olhhhmmmmdo.o", "olhhmmmmmdooo", "olhmmmmmmdo..", "olmmmmmmmdo..", ".oddddddddo..", "..oooooooo...",
    };
    PaintSprite(canvas, 136, kDeskBack - 2, mug,
                {{'o', kLine}, {'d', Hex(0x1a2a70)}, {'m', Hex(0x2a4aa8)}, {'h', Hex(0x5a80e0)}, {'l', Hex(0xa8c4f8)}});
    Box(canvas, 138, kDeskBack - 1, 144, kDeskBack - 1, Hex(0x3a1c0c));
}

// The coder's lunch, and the manual he no longer opens.
void PaintBanana(Canvas& canvas) {
    const std::vector<std::string> banana = {
        "oo..................", "odoo..............oo", ".ohhoooo.......ooldo", "..ohhhhhlloooollmmo.",
        "...oolllllllllmmoo..", ".....oommmmmmmoo....", ".......oooooooo.....",
    };
    PaintSprite(canvas, 150, kDeskBack + 5, banana,
                {{'o', kLine}, {'d', Hex(0x4a2a08)}, {'m', Hex(0xb08010)}, {'l', Hex(0xe8c030)}, {'h', Hex(0xfff0a0)}});
}

void PaintManual(Canvas& canvas) {
    const int left = 94, right = 128, top = kDeskBack - 3;
    Box(canvas, left, top, right, top + 5, Hex(0x7a1a18));
    Box(canvas, left, top, right, top, Hex(0xc04030));
    Box(canvas, left + 4, top + 2, left + 22, top + 2, Hex(0xe8c030));
    Box(canvas, left, top + 6, right, top + 8, Hex(0xe4dcc0));
    Box(canvas, left, top + 7, right, top + 7, Hex(0xb0a888));
    Box(canvas, left, top + 9, right, top + 9, Hex(0x4a0c0c));
    Outline(canvas, left, top, right, top + 9);
    Box(canvas, left, top + 10, right + 1, top + 10, kWood[1]);
}

void PaintFloppy(Canvas& canvas, int left, int top, Rgb body, Rgb dark) {
    Box(canvas, left, top, left + 21, top + 3, body);
    Box(canvas, left, top + 3, left + 21, top + 3, dark);
    Box(canvas, left + 5, top, left + 14, top + 1, Hex(0xb8c0c8));
    Box(canvas, left + 5, top + 1, left + 14, top + 1, Hex(0x707880));
    Box(canvas, left + 16, top + 1, left + 19, top + 2, Hex(0xe8e0d0));
    Outline(canvas, left, top, left + 21, top + 3);
}

// A pile of floppies, and the one just out of the drive.
void PaintFloppies(Canvas& canvas) {
    PaintFloppy(canvas, 36, kDeskBack + 4, Hex(0x282830), Hex(0x101014));
    PaintFloppy(canvas, 38, kDeskBack, Hex(0x2a50c0), Hex(0x142870));
    PaintFloppy(canvas, 35, kDeskBack - 4, Hex(0xc03020), Hex(0x601810));
    PaintFloppy(canvas, 37, kDeskBack - 8, Hex(0x282830), Hex(0x101014));
    PaintFloppy(canvas, 70, kDeskBack + 9, Hex(0xd8d0b8), Hex(0x807860));
    Dot(canvas, 36, kDeskBack + 8, kWood[1]);
}

// The monkey's head, drawn pixel by pixel: his face turned to the viewer
// in a grin, an ear and a tuft of hair.
const std::vector<std::string> kMonkeyHead = {
    "..............oo.oo.................",
    ".............ohdohdo................",
    "...........oodmmdmmdoo..............",
    ".........oodmmmmmmmmmmdoo...........",
    "........odmmmmllllllmmmmdo..........",
    ".......odmmmllhhhhhhllmmmdo.........",
    "......odmmmlhhhhhhhhhllmmmdo........",
    ".....odmmmllhhhhhhhhhhlmmmmdo.......",
    "....odmmmmlllhhhhhhhlllmmmmmdo......",
    "....odmmmmmlllllllllllmmmmmmmdo.....",
    "..oooddmmmmmmmllllmmmmmmmmSSSSoo....",
    ".osssooddmmmmmmmmmmmmmmSSSkkkkgSo...",
    "oskkkssodmmmmmmmmmmmmSSkdddkkkddSo..",
    "oskSSkksodmmmmmmmmmmSkkkwwwkkkkwwSo.",
    "oskSsSkksdmmmmmmmmmSkkkwwwwwkkwwwgo.",
    "oskSsSkksdmmmmmmmmmSkkwwwweekkweego.",
    "oskSSkksodmmmmmmmmSkkkwwwweekkweego.",
    ".oskkksodmmmmmmmmmSkkkkwwwwkkkkwwgo.",
    "..osssodmmmmmmmmmSkkkkkkkkkkkkkkkggo",
    "...ooodmmmmmmmmmmSkkkkkkkkkkkkkkkggo",
    ".....odmmmmmmmmmSkkkkkkkkkkkkkkSSggo",
    ".....odmmmmmmmmmSkkkkkkkkkkkkkkkkggo",
    ".....oddmmmmmmmmSSkkkkkkkkkkkkkkgSo.",
    "......odmmmmmmmmmSkkkkkoooooooooooo.",
    "......oddmmmmmmmmSSkkkorwwwwwwwwwro.",
    ".......odmmmmmmmmmSSkkorrwwwwwwwrro.",
    ".......oddmmmmmmmmmSSkkorrrrrrrrro..",
    "........oddmmmmmmmmmSSSkkoooooooo...",
    ".........oodmmmmmmmmmmSSSSSSSo......",
    "...........ooddmmmmmmmmdddoo........",
    "............oddddddddddddo..........",
};

const std::vector<Ink> kFur = {
    {'o', kLine},          {'d', Hex(0x3a1a0a)}, {'m', Hex(0x6a3616)}, {'l', Hex(0x945824)}, {'h', Hex(0xb87a3a)},
    {'s', Hex(0x8a5434)},  {'S', Hex(0xb8845a)}, {'k', Hex(0xe0b488)}, {'w', Hex(0xf8f0e0)}, {'e', Hex(0x100804)},
    {'r', Hex(0x701c14)}, {'g', Hex(0xd4bcac)},
};

// His hand on the keys, the fingers spread over a row of them.
const std::vector<std::string> kMonkeyHand = {
    "...oooo.....",
    "..ommlloo...",
    ".omllkkkkoo.",
    "omllkkkkkkko",
    ".okSkSkSkSko",
    "..ooooooooo.",
};

// The tail, hung out from under the chair's back into a curl.
const std::vector<std::string> kTail = {
    "...oooo...........", "..odmmdo..........", ".odmoodmo.........", ".odmo.odmo........", "..oo..odmo........",
    "......odmmo.......", ".......odmmooo....", "........odmmmmdoo.", ".........oodddmmdo", "...........ooooddd",
};


constexpr int kMonkeyLeft = 172, kMonkeyTop = 74;
constexpr int kClockLeft = 202, kClockTop = 53;

// The shirt of the mascot, red and white stripes, and the navy collar.
const Rgb kRed[] = {Hex(0x6a1020), Hex(0xa81c2c), Hex(0xd83440), Hex(0xf06060)};
const Rgb kWhite[] = {Hex(0x6c6c90), Hex(0xa4a4c0), Hex(0xd8d8e8), Hex(0xf8f8ff)};
const Rgb kCollar[] = {Hex(0x141c48), Hex(0x243478)};
// The chair's dark upholstery.
const Rgb kSeat[] = {Hex(0x0e1020), Hex(0x161a30), Hex(0x212540), Hex(0x282c4a)};
// The glow of the monitor along the edges that face it.
const Rgb kScreenRim = Hex(0x7890e0);

// What a pixel of his body shows.
enum Body { kNone, kTorso, kSleeve, kArm };

// The hunched torso, leaning toward the screen: its axis runs from the
// neck down and back, the stripes square to it and bowed round the body.
constexpr float kChestX = 189.0f, kChestY = 123.0f;
constexpr float kLean = 0.28f;  // the top leans this far right for every row up
const std::vector<Point> kUpperArm = {{196.0f, 110.0f}, {200.0f, 118.0f}, {203.0f, 125.0f}};
const std::vector<Point> kForearm = {{203.0f, 125.0f}, {207.0f, 129.0f}, {212.0f, 132.5f}};

float AcrossTorso(float x, float y) { return x - kChestX - (kChestY - y) * kLean; }

bool InTorso(float x, float y) { return y > 103.0f && InEllipse({AcrossTorso(x, y), y}, {0.0f, kChestY}, 17.5f, 21.0f); }

Body BodyAt(float x, float y) {
    if (OnStroke({x, y}, kForearm, 3.4f, 2.8f)) return kArm;
    if (OnStroke({x, y}, kUpperArm, 5.2f, 3.8f)) return y < 118.0f ? kSleeve : kArm;
    return InTorso(x, y) ? kTorso : kNone;
}

// The lamp at the top left on a round form: across it from 0 at its lit
// edge to 1 at its far one, darker down the form.
int FormTone(float across, float down) {
    const float light = 1.0f - across - 0.01f * down;
    return light > 0.72f ? 3 : light > 0.42f ? 2 : light > 0.12f ? 1 : 0;
}

Rgb BodyColour(Body body, int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f, y = static_cast<float>(iy) + 0.5f;
    if (body == kArm) {
        const float d = SegmentDistance({x, y}, kForearm[0], kForearm[1]);
        const int tone = y < 127.0f && x < 200.0f ? 2 : d < 1.2f && y < 131.0f ? 3 : 1;
        return kFur[static_cast<size_t>(tone + 1)].colour;
    }
    // Stripes three rows deep, square to the body's axis, bowed down at its middle.
    const float u = AcrossTorso(x, y);
    float v = y + 0.012f * u * u + 0.1f * u;
    float across = (u + 17.5f) / 35.0f;
    if (body == kSleeve) {
        // Round the sleeve the stripes run across the arm.
        const Point a = kUpperArm[0], b = kUpperArm[1];
        const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const float along = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
        const float side = ((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length;
        v = 104.0f + along * 1.1f + 0.05f * side * side;
        across = 0.5f - side / 10.0f;
    }
    const int band = static_cast<int>(std::floor((v - 104.0f) / 3.0f));
    const int tone = FormTone(across, y - 104.0f);
    return band % 2 == 0 ? kWhite[tone] : kRed[tone];
}

// The office chair he sits on: its back rises behind his.
void PaintChair(Canvas& canvas) {
    const std::vector<std::string> chair = {
        "......oooooooooooo......",
        "...oooccccccccccccooo...",
        "..occcbbbbbbbbbbbbbbbo..",
        ".occbbbbbbbbbbbbbbbbbao.",
        ".ocbbbbbbbbbbbbbbbbbbao.",
        "ocbbbbbbbbbbbbbbbbbbbbao",
        "ocbbbbbbbbbbbbbbbbbbbbao",
        "ocbbbbbbbbbbbbbbbbbbbaao",
        "ocbbbbbbbbbbbbbbbbbbbaao",
        "ocsssssssssssssssssssaao",
        "ocbbbbbbbbbbbbbbbbbbbaao",
        "ocbbbbbbbbbbbbbbbbbbaaao",
        "ocbbbbbbbbbbbbbbbbbbaaao",
        "ocbbbbbbbbbbbbbbbbbaaaao",
        ".orbbbbbbbbbbbbbbbbaaao.",
        ".oorbbbbbbbbbbbbbbaaaoo.",
        "...ooaaaaaaaaaaaaaaoo...",
        ".....oooooooooooooo.....",
        "..........oaao..........",
        "..........oaao..........",
        "..........oaao..........",
        "..........oaao..........",
        "..........oaao..........",
        "..........oaao..........",
    };
    PaintSprite(canvas, 153, 107, chair,
                {{'o', kLine}, {'a', kSeat[1]}, {'b', kSeat[2]}, {'c', kSeat[3]}, {'s', kSeat[0]}, {'r', Hex(0x3c4470)}});
}

// He sits behind the desk: the desk is painted over him, and then his hand
// again, on the keys.
void PaintMonkey(Canvas& canvas) {
    PaintChair(canvas);
    PaintSprite(canvas, 140, 120, kTail, kFur);
    std::vector<Body> zone(static_cast<size_t>(kScreenWidth * kScreenHeight), kNone);
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight ? kNone : zone[static_cast<size_t>(y * kScreenWidth + x)];
    };
    for (int y = 100; y < kDeskBack + 2; ++y)
        for (int x = 165; x < 225; ++x)
            zone[static_cast<size_t>(y * kScreenWidth + x)] = BodyAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    for (int y = 99; y < kDeskBack + 2; ++y)
        for (int x = 164; x < 226; ++x) {
            const Body here = at(x, y);
            if (here == kNone) {
                if (at(x - 1, y) != kNone || at(x + 1, y) != kNone || at(x, y - 1) != kNone || at(x, y + 1) != kNone) Dot(canvas, x, y, kLine);
                continue;
            }
            Rgb colour = BodyColour(here, x, y);
            // Where the arm lies over the shirt, a dark line parts them.
            const auto limb = [&](int dx, int dy) { return at(x + dx, y + dy) == kArm || at(x + dx, y + dy) == kSleeve; };
            if (here == kTorso && (limb(1, 0) || limb(-1, 0) || limb(0, -1) || limb(0, 1))) colour = kLine;
            // The monitor's light on the edges facing it.
            if (at(x + 1, y) == kNone && y > 104) colour = Mix(colour, kScreenRim, 0.55f);
            Dot(canvas, x, y, colour);
        }
    // The collar round his neck, then the head over it.
    const std::vector<std::string> collar = {
        "...ooooooooooooo....",
        "..oNNNNNNNNNNNNNoo..",
        "..onnnnnnnnnnnnnnNo.",
        "...oonnnnnnnnnnnoo..",
        ".....ooooooooooo....",
    };
    PaintSprite(canvas, 181, 102, collar, {{'o', kLine}, {'N', kCollar[1]}, {'n', kCollar[0]}});
    PaintSprite(canvas, kMonkeyLeft, kMonkeyTop, kMonkeyHead, kFur);
}

void PaintMonkeyHand(Canvas& canvas) { PaintSprite(canvas, 207, 131, kMonkeyHand, kFur); }

// The room's back wall: dark plaster, lit only by the monitor, its glow
// spreading on the wall in a few steps, each met by the next in a painter's
// dither.
const Rgb kWall[] = {Hex(0x0b0e22), Hex(0x10152e), Hex(0x161c3a), Hex(0x1d2548), Hex(0x262f56)};

void PaintWall(Canvas& canvas) {
    for (int y = 5; y < kDeskBack; ++y)
        for (int x = 5; x < 315; ++x) {
            // The light falls off with the distance from the tube's face.
            const float dx = std::max({0.0f, 244.0f - static_cast<float>(x), static_cast<float>(x) - 288.0f});
            const float dy = std::max({0.0f, 62.0f - static_cast<float>(y), static_cast<float>(y) - 94.0f});
            const float glow = 4.4f - std::sqrt(dx * dx + dy * dy * 1.4f) / 15.0f;
            At(canvas, x, y) = kWall[std::clamp(DitheredStep(glow, x, y), 0, 4)];
        }
}

// The window left of the monkey: night over the town's roofs, the moon
// high in its corner, four panes in a dark painted frame, a sill with a
// cactus on it. Where the names are typed everything in it stays dim.
constexpr int kWinLeft = 108, kWinRight = 186, kWinTop = 15, kWinBottom = 63;
constexpr int kMullion = (kWinLeft + kWinRight) / 2, kTransom = 35;
constexpr float kMoonX = 175.5f, kMoonY = 25.5f, kMoonRadius = 6.2f;

// The roofs against the sky, one height a column.
int RoofLine(int x) {
    struct House {
        int left, right, eaves, ridge;
    };
    static const House kHouses[] = {{104, 122, 54, 48}, {120, 136, 52, 44}, {134, 146, 56, 53}, {145, 164, 50, 41},
                                    {162, 174, 55, 50}, {172, 190, 53, 47}};
    int top = kWinBottom + 1;
    for (const House& h : kHouses)
        if (x >= h.left && x <= h.right) {
            const float middle = static_cast<float>(h.left + h.right) / 2.0f, half = static_cast<float>(h.right - h.left) / 2.0f;
            const float t = std::fabs(static_cast<float>(x) - middle) / half;
            top = std::min(top, static_cast<int>(std::lround(static_cast<float>(h.ridge) + t * static_cast<float>(h.eaves - h.ridge))));
        }
    // Chimneys, and the church's spire over the roofs.
    if (x == 126 || x == 127 || x == 156 || x == 157) top = std::min(top, x == 156 || x == 157 ? 38 : 45);
    if (x >= 138 && x <= 142) top = std::min(top, 32 + 4 * std::abs(x - 140));
    return top;
}

void PaintWindow(Canvas& canvas) {
    Random random{0xc0dedu};
    for (int y = kWinTop; y <= kWinBottom; ++y)
        for (int x = kWinLeft; x <= kWinRight; ++x) {
            const float t = static_cast<float>(y - kWinTop) / static_cast<float>(kWinBottom - kWinTop);
            Rgb sky = Gradient({Hex(0x04061a), Hex(0x0a1030), Hex(0x141c46), Hex(0x1e2856)}, t);
            const float dx = static_cast<float>(x) + 0.5f - kMoonX, dy = static_cast<float>(y) + 0.5f - kMoonY;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < kMoonRadius + 6.0f)
                sky = Mix(sky, Hex(0x222c62), static_cast<float>(DitheredStep(3.0f - (d - kMoonRadius) / 2.0f, x, y)) / 3.0f);
            if (d < kMoonRadius + 0.5f) sky = d < kMoonRadius - 0.5f ? Hex(0xf8f0d0) : Hex(0xb8b4b0);
            if (d < kMoonRadius - 0.5f && ((x == 176 && y == 20) || (x == 180 && (y == 24 || y == 25)) || (x == 177 && y == 25)))
                sky = Hex(0xd8d0b8);
            const int roof = RoofLine(x);
            if (y >= roof) sky = y == roof ? Hex(0x1a2046) : Hex(0x080a18);
            At(canvas, x, y) = sky;
        }
    // Stars: bright only above the names, dim where they are typed.
    for (int i = 0; i < 40; ++i) {
        const int x = kWinLeft + 1 + random.Below(kWinRight - kWinLeft - 1), y = kWinTop + 1 + random.Below(36);
        if (y >= RoofLine(x) - 2) continue;
        const float dx = static_cast<float>(x) - kMoonX, dy = static_cast<float>(y) - kMoonY;
        if (dx * dx + dy * dy < 150) continue;
        const bool bright = x > 170 || y < 30;
        Dot(canvas, x, y, bright ? (i % 5 == 0 ? Hex(0xfff8e0) : Hex(0x8890c0)) : Hex(0x262c56));
    }
    // Lit windows in the houses.
    const int lit[][2] = {{112, 57}, {116, 57}, {129, 56}, {151, 52}, {152, 55}, {183, 56}, {167, 59}};
    for (const auto& w : lit) {
        const Rgb warm = w[0] > 170 ? Hex(0xe8b848) : Hex(0x3c2c0c);
        Box(canvas, w[0], w[1], w[0] + 1, w[1] + 1, warm);
    }
    // The frame: panes held by a mullion and a transom, the frame's lit
    // edges up and left, all of it dark paint.
    const Rgb paint = Hex(0x261e34), lit2 = Hex(0x342a44), shade = Hex(0x140e1e);
    Box(canvas, kWinLeft - 4, kWinTop - 4, kWinRight + 4, kWinTop - 1, paint);
    Box(canvas, kWinLeft - 4, kWinTop - 4, kWinLeft - 1, kWinBottom, paint);
    Box(canvas, kWinRight + 1, kWinTop - 4, kWinRight + 4, kWinBottom, paint);
    Box(canvas, kMullion - 1, kWinTop, kMullion + 1, kWinBottom, paint);
    Box(canvas, kWinLeft, kTransom - 1, kWinRight, kTransom + 1, paint);
    Box(canvas, kWinLeft - 4, kWinTop - 4, kWinRight + 4, kWinTop - 4, lit2);
    Box(canvas, kWinLeft - 4, kWinTop - 4, kWinLeft - 4, kWinBottom, lit2);
    Box(canvas, kWinRight + 1, kWinTop, kWinRight + 1, kWinBottom, lit2);
    Box(canvas, kMullion + 1, kWinTop, kMullion + 1, kWinBottom, shade);
    Box(canvas, kWinLeft, kTransom + 1, kWinRight, kTransom + 1, shade);
    Box(canvas, kWinLeft, kWinTop, kWinRight, kWinTop, shade);
    Box(canvas, kWinLeft, kWinTop, kWinLeft, kWinBottom, shade);
    Box(canvas, kWinLeft - 5, kWinTop - 5, kWinRight + 5, kWinTop - 5, kLine);
    Box(canvas, kWinLeft - 5, kWinTop - 5, kWinLeft - 5, kWinBottom + 1, kLine);
    Box(canvas, kWinRight + 5, kWinTop - 5, kWinRight + 5, kWinBottom + 1, kLine);
    // The sill, standing out of the wall: its top catches the light.
    Box(canvas, kWinLeft - 7, kWinBottom + 1, kWinRight + 7, kWinBottom + 4, paint);
    Box(canvas, kWinLeft - 7, kWinBottom + 1, kWinRight + 7, kWinBottom + 1, lit2);
    Box(canvas, kWinLeft - 7, kWinBottom + 4, kWinRight + 7, kWinBottom + 4, shade);
    Box(canvas, kWinLeft - 8, kWinBottom + 1, kWinLeft - 8, kWinBottom + 4, kLine);
    Box(canvas, kWinRight + 8, kWinBottom + 1, kWinRight + 8, kWinBottom + 4, kLine);
    Box(canvas, kWinLeft - 8, kWinBottom + 5, kWinRight + 8, kWinBottom + 5, kLine);
    // A cactus in its pot on the sill, black against the town.
    const std::vector<std::string> cactus = {
        "....oo.....", "...ollo....", "o..olgo....", "lo.olgo.oo.", "lgoolgoolo.", ".oglllggo..", "..oolgoo...",
        "...olgo....", ".ooooooooo.", ".ohhttttto.", "..ottttto..", "..ottttto..", "..ooooooo..",
    };
    PaintSprite(canvas, 174, kWinBottom - 12, cactus,
                {{'o', kLine}, {'g', Hex(0x1e4a2a)}, {'l', Hex(0x4a8a48)}, {'t', Hex(0x8a4020)}, {'h', Hex(0xc06a40)}});
}

// The clock on the wall says what time coders keep: three in the night.
void PaintClock(Canvas& canvas) {
    const std::vector<std::string> clock = {
        "....ooooooo....", "..oommmmmmmoo..", ".ommhhkkkhhhmo.", ".omhkkkwkkkhmo.", "omhkkkkakkkkhmo",
        "omhkkkkakkkkhmo", "omhkkkkakkkkhmo", "omwkkkkaaaakwmo", "omhkkkkkkkkkhdo", "omhkkkkkkkkkhdo",
        ".omhkkkkkkkhdo.", ".ommhkkwkkhddo.", "..oommdddddoo..", "....ooooooo....",
    };
    PaintSprite(canvas, kClockLeft, kClockTop, clock,
                {{'o', kLine}, {'m', kBeige[1]}, {'d', kBeige[0]}, {'h', kBeige[2]}, {'k', kBeige[4]},
                 {'w', Hex(0x6a5a40)}, {'a', Hex(0x1a1208)}});
}
}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
    PaintWall(canvas);
    PaintWindow(canvas);
    PaintClock(canvas);
    PaintMonkey(canvas);
    PaintDesk(canvas);
    PaintFloppies(canvas);
    PaintManual(canvas);
    PaintMug(canvas);
    PaintBanana(canvas);
    PaintCase(canvas);
    PaintMonitor(canvas);
    PaintKeyboard(canvas);
    PaintMouse(canvas);
    PaintMonkeyHand(canvas);
    PaintPageFrame(canvas);
    PaintPageTitle(canvas, "CODE", Hex(0x2878e0));
    return canvas;
}

}  // namespace art
