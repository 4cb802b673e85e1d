// The demo's running order: start-up, the music fading in, the scenes with
// the waits and fades between them, the music fading out.
#include "demo/demo.h"
#include "demo/scenes.h"
#include "platform/pc.h"
#include "support/clock.h"
#include "support/console.h"
#include "support/files.h"
#include "support/music.h"
#include "support/palette.h"
#include "support/pcx.h"
#include "support/screen.h"
#include "support/support.h"

namespace zp {

namespace {

void LoadSmallPicture(DemoState& demo, const char* name) {
    ReadDataFile(name, 0, demo.smallPicture, kSmallPictureBytes, ZP_HERE);
}

void RunDemo(DemoState& demo) {
    // Start-up.
    WriteLine("FuCKa!");
    InitRomFont();
    SetCtrlBreakCheck(false);
    LoadSmallPicture(demo, "DIXXO.DAT");
    SetVideoMode(kMode13h);
    StartMusic("DEMO.S3M");
    SetMusicVolume(0);
    FadeMusicIn();

    // The scenes.
    ClearScreen(15);                           //  9
    LoadPcx("pu3.pcx", false, true);           // 10 the title card, its own palette
    WaitSeconds(4.0);                          // 11
    FadeToWhite();                             // 12
    ClearScreen(0);                            // 13
    FadeInFromWhite(3);                        // 14
    PresentsScene(demo.glyphs);                // 15
    WaitSeconds(1.4);                          // 16
    FadeToBlack();                             // 17
    ClearScreen(0);                            // 18
    PrepareTypewriter(demo.glyphs);            // 19
    Typewrite(demo.glyphs, 40, 80, "demo called");                           // 20
    WaitSeconds(1.4);                          // 21
    FadeToWhite();                             // 22
    ClearScreen(0);                            // 23
    LoadPcx("cool2.pcx", false, false);        // 24 under the white of 22
    FadeInFromWhite(2);                        // 25
    FlashTypeText(100, 145, 160, "S   U   X    !");                          // 26
    WaitSeconds(2.0);                          // 27
    FlashTypeText(1, 180, 80, "BOiNG?? OH YEZ...BOINGBOINGBOING...");        // 28
    FadeToBlack();                             // 29
    ClearScreen(0);                            // 30
    FadeInFromBlack(4);                        // 31
    OrbitScene(demo);                          // 32
    FadeToWhite();                             // 33
    FadeInFromWhite(6);                        // 34
    TitleScene(demo);                          // 35
    BlankPalette();                            // 36
    GreetingsScene();                          // 37
    FadeToWhite();                             // 38
    ClearScreen(0);                            // 39
    StarfieldScene(demo);                      // 40
    FadeToBlack();                             // 41

    // Shutdown.
    FadeMusicOut();
    StopMusic();
    SetCtrlBreakCheck(true);
}

}  // namespace

// The run time's generator: a linear congruence on 32 bits, the integer
// taken from the high half of the product.
uint16_t Random(DemoState& demo, uint16_t n) {
    uint32_t& seed = demo.randomSeed;
    seed = seed * 134775813u + 1u;
    return static_cast<uint16_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

int DemoMain() {
    DemoRun run;
    RunDemo(run.State());
    return 0;
}

}  // namespace zp
