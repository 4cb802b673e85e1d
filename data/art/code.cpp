// CODE.PCX: the coders' page. Right of the names the group's monkey hunches
// over the keyboard of a beige PC, its monitor full of code, on a wooden
// desk that runs across the page with a mug, a banana, a manual and a pile
// of floppies, a clock on the wall above him. Every
// material has a short ramp of its own; the monkey is pixelled by hand, a
// letter a pixel, and the machines are blocked out in boxes and then
// touched up pixel by pixel: dark outlines where a form meets the night,
// highlights on the edges that face the lamp at the top left.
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

// The monkey, drawn pixel by pixel: hunched at the keys, his face turned to
// the viewer in a grin, an ear and a tuft of hair, his near arm reaching
// for the keys.
const std::vector<std::string> kMonkey = {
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
    "..........oodmmmmmmmmmmmmmdo........",
    "........oodmmmmllllmmmmmmmmmdo......",
    ".......odmmmllllllllmmmmmmmmmdo.....",
    "......odmmllllhhhhlllmmmdddmmmmdo...",
    ".....odmmlllhhhhhhhllmmdllldmmmmdo..",
    ".....odmlllhhhhhhhhllmdllhhldmmmmdo.",
    "....odmmllhhhhhhhhhlldllhhhlldmmmmdo",
    "....odmllhhhhhhhhhhlldlhhhhhldmmmmdo",
    "...odmmllhhhhhhhhhlldllhhhhlldmmmmdo",
    "...odmllhhhhhhhhhhlldlhhhhllmdmmmmdo",
    "..odmmllhhhhhhhhhllmdlhhhllmmdmmmmdo",
    "..odmllhhhhhhhhhhllmdlhhhllmmdmmmmdo",
    "..odmllhhhhhhhhhllmmdllhhllmmdmmmdo.",
    ".odmmllhhhhhhhhhllmmmdlhhhllmmdmmdo.",
    ".odmllhhhhhhhhhhllmmmdllhhhllmdmmdo.",
    ".odmllhhhhhhhhhllmmmmmdllhhhlldmdo..",
    ".odmllhhhhhhhhhllmmmmmmdllhhhllddo..",
    ".odmllhhhhhhhhllmmmmmmmmdllhhhlldo..",
    ".odmllhhhhhhhllmmmmmmmmmmdllhhhlldo.",
    ".odmmllhhhhhhllmmmmmmmmmmmdllhhhlldo",
    ".odmmllhhhhhllmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmllhhhhllmmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmllhhhllmmmmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmmllhhllmmmmmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmmlllllmmmmmmmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmmmlllmmmmmmmmmmmmmmmmmmmmmdllhhhlldo",
    ".odmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdllhhhlldo",
    ".oddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdllhhllldo",
    "..oddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdllhhhllldoo",
    "...odddmmmmmmmmmmmmmmmmmmmmmmmmmmmmdllhhllSSkko",
    "....oodddddddmmmmmmmmmmmmmmmmmmmmmmmdllllSkkkkko",
    ".......................................odSSkkkkkkSo",
    "........................................oSSkSkSkSo.",
    ".........................................ooooooooo.",
};

const std::vector<Ink> kFur = {
    {'o', kLine},          {'d', Hex(0x3a1a0a)}, {'m', Hex(0x6a3616)}, {'l', Hex(0x945824)}, {'h', Hex(0xb87a3a)},
    {'s', Hex(0x8a5434)},  {'S', Hex(0xb8845a)}, {'k', Hex(0xe0b488)}, {'w', Hex(0xf8f0e0)}, {'e', Hex(0x100804)},
    {'r', Hex(0x701c14)}, {'g', Hex(0xd4bcac)},
};

// The tail, from behind his back over the desk's back edge into a curl.
const std::vector<std::string> kTail = {
    "...oooo...........", "..odmmdo..........", ".odmoodmo.........", ".odmo.odmo........", "..oo..odmo........",
    "......odmmo.......", ".......odmmooo....", "........odmmmmdoo.", ".........oodddmmdo", "...........ooooddd",
};

constexpr int kMonkeyLeft = 172, kMonkeyTop = 74;

// He sits behind the desk: the desk is painted over him, and then his hand
// again, on the keys.
void PaintMonkey(Canvas& canvas) {
    PaintSprite(canvas, 155, 121, kTail, kFur);
    PaintSprite(canvas, kMonkeyLeft, kMonkeyTop, kMonkey, kFur);
}

void PaintMonkeyHand(Canvas& canvas) {
    PaintSprite(canvas, kMonkeyLeft, kMonkeyTop, kMonkey, kFur, kDeskBack - kMonkeyTop, 37);
}

// The clock on the wall says what time coders keep: three in the night.
void PaintClock(Canvas& canvas) {
    const std::vector<std::string> clock = {
        "....ooooooo....", "..oommmmmmmoo..", ".ommhhkkkhhhmo.", ".omhkkkwkkkhmo.", "omhkkkkakkkkhmo",
        "omhkkkkakkkkhmo", "omhkkkkakkkkhmo", "omwkkkkaaaakwmo", "omhkkkkkkkkkhdo", "omhkkkkkkkkkhdo",
        ".omhkkkkkkkhdo.", ".ommhkkwkkhddo.", "..oommdddddoo..", "....ooooooo....",
    };
    PaintSprite(canvas, 186, 52, clock,
                {{'o', kLine}, {'m', kBeige[1]}, {'d', kBeige[0]}, {'h', kBeige[2]}, {'k', kBeige[4]},
                 {'w', Hex(0x6a5a40)}, {'a', Hex(0x1a1208)}});
}

}  // namespace

Canvas PaintCodePage() {
    Canvas canvas = PaintCreditBackdrop();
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
