// Two pages of greetings over "TL_Pik.PCX". Each step repaints only the
// glyphs' own pixels, so the text is recoloured in place and the picture
// around it never changes; Esc does not shorten the scene.
#include "demo/greetings.h"

#include "demo/scenes.h"
#include "platform/pc.h"
#include "support/palette.h"
#include "support/pcx.h"
#include "support/screen.h"

namespace zp {

constexpr const char* kGreetingsTable[kGreetingsEntries] = {
    "GREEtZ G0ES:",
    "            ",
    "RasterFang..",
    "Phosphor Kru",
    "Kludgeworks.",
    "CopperKatz..",
    "Palettepunx.",
    "Tracker Ratz",
    "Quadrazoid..",
    "Zer0flux....",
    "Lowmem Lords",
    "Dither Dogs.",
    "Moirekids...",
    "Gouraud Gang",
    "Blitterbugz.",
    "Texelrats...",
    "Voxelmunch..",
    "Sprite Sekt.",
    "IRQ Hunterz.",
    "Polyfillerz.",
    "Nibble Nomad",
    "Mandelmaus..",
    "Wobblecore..",
    "Fractalfrog.",
    "Sinusschnaps",
    "<-\xFE" "PhUCk!\xFE" "->",
};

namespace {

constexpr bool EveryEntryIsFull() {
    for (const char* entry : kGreetingsTable) {
        int n = 0;
        while (entry[n] != '\0') ++n;
        if (n != kGreetingsLength) return false;
    }
    return true;
}
static_assert(EveryEntryIsFull(), "every greetings line is 12 characters");

constexpr int16_t kPageX = 213;  // the first character lands on column 221
constexpr uint16_t kBrightColour = 95;
constexpr uint16_t kFaintColour = 108;
constexpr int kStepMilliseconds = 50;
constexpr int kPageMilliseconds = 3000;

void DrawGreetingsPage(int16_t first, int16_t last, uint16_t colour) {
    for (int i = first; i <= last; ++i) {
        if (i < 1 || i > kGreetingsEntries) continue;
        DrawText16(kPageX, static_cast<int16_t>(15 * (i - first) + 1), colour, kGreetingsTable[i - 1]);
    }
}

void ShowGreetingsStep(int16_t first, int16_t last, uint16_t colour) {
    DrawGreetingsPage(first, last, colour);
    WaitRetrace();
    pc::Delay(kStepMilliseconds);
}

}  // namespace

void FadeInGreetingsPage(int16_t first, int16_t last) {
    for (uint16_t m = kFaintColour; m >= kBrightColour; --m) ShowGreetingsStep(first, last, m);
}

void FadeOutGreetingsPage(int16_t first, int16_t last) {
    for (uint16_t m = kBrightColour; m <= kFaintColour; ++m) ShowGreetingsStep(first, last, m);
}

void GreetingsScene() {
    LoadPcx("TL_Pik.PCX", false, false);  // the DAC stays black
    FadeInFromBlack(5);
    FadeInGreetingsPage(1, 13);
    pc::Delay(kPageMilliseconds);
    FadeOutGreetingsPage(1, 13);
    FadeInGreetingsPage(14, 26);
    pc::Delay(kPageMilliseconds);
    FadeOutGreetingsPage(14, 26);
}

}  // namespace zp
