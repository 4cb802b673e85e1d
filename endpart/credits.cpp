/*
 * Holds the credit texts as tables and types them onto whatever picture is showing. Typing blocks
 * for 0.12 s a character, spaces included, so the length of the texts sets how long a page takes.
 */
#include "endpart/credits.h"

#include "support/clock.h"
#include "support/screen.h"

namespace zp {

const PageText kCodePage[5] = {
    {5, 30, 185, "CoDeZ: "},
    {5, 60, 185, " Qz"},
    {5, 75, 185, " MoRaK"},
    {5, 90, 185, " Vul-Tom"},
    {5, 165, 186, "And help from somewhere.."},
};

const PageText kGfxPage[5] = {
    {5, 30, 185, " GfX & DeSiGN:"},
    {5, 60, 185, " B.O.L.D.O."},
    {5, 75, 185, " PoKKa"},
    {5, 90, 185, " Qz, MoRaK &"},
    {5, 105, 185, " vUL-TOm"},
};

const PageText kMuzakPage[3] = {
    {5, 30, 185, "MuZak:"},
    {5, 60, 185, " MoRaK  och"},
    {5, 75, 185, " Qz"},
};

const PageText kMembersPage[3] = {
    {170, 15, 185, "mEMbErS oF dA"},
    {170, 30, 185, "  AllMiGHTy  "},
    {170, 45, 185, "  ZOOpRaNK:  "},
};

const char* const kMemberList[8] = {
    " DoRmAnT FoX ", "    PoKKa    ", "   vUL-TOm   ", "    U-MoX    ",
    "    MoRaK    ", "  TuRnIpCaP  ", "  B.O.l.D.O  ", " BoLT-HeAVeR ",
};

void TypeText16(int16_t x, int16_t y, uint16_t colour, const Text& text) {
    // Colour 185 flashes as 195; the remainder keeps the result within a byte, so 250 would flash
    // as 4.
    const uint16_t flash = static_cast<uint16_t>((colour + 10) % 256);
    for (size_t k = 1; k <= text.size() && k <= kMaxTextLength; ++k) {
        const int16_t letterX = static_cast<int16_t>(x + 10 * k);
        const Text letter(1, text[k - 1]);
        DrawText16(letterX, y, flash, letter);
        WaitSeconds(0.12);
        DrawText16(letterX, y, colour, letter);
    }
}

void TypeMemberList() {
    // Thirteen characters a name put the last one at x 300, still on the 320-pixel screen, and
    // take about 1.6 s.
    for (int k = 0; k < 8; ++k) TypeText16(170, static_cast<int16_t>(65 + 15 * k), 120, kMemberList[k]);
}

}  // namespace zp
