// The end part's running order: four pages typed over pictures, the music
// fading out, the grey drain, the switch-off and the tagline.
#include "endpart/closing_effects.h"
#include "endpart/credits.h"
#include "endpart/endpart.h"
#include "support/clock.h"
#include "support/console.h"
#include "support/music.h"
#include "support/palette.h"
#include "support/pcx.h"
#include "support/screen.h"

namespace zp {

namespace {

void RunEndpart(EndpartState& endpart) {
    InitRomFont();                                //  1
    SetVideoMode(kMode13h);                       //  2
    StartMusic("THE_END.S3M");                    //  3
    // Silenced before the fade, which would otherwise begin with the music already heard.
    SetMusicVolume(0);
    // Blanked first, so that the picture loads unseen and appears only through the fade.
    BlankPalette();                               //  4
    LoadPcx("CODE.PCX", false, false);            //  5
    FadeInFromBlack(7);
    FadeMusicIn();                                //  6

    TypePage(kCodePage);                          //  7
    WaitSeconds(3.0);
    FadeToBlack();

    // Each later page loads after a fade to black, which hides the change of picture.
    LoadPcx("GfX.PCX", false, false);             //  8
    FadeInFromBlack(7);
    WaitSeconds(1.0);
    TypePage(kGfxPage);
    WaitSeconds(3.0);
    FadeToBlack();

    LoadPcx("MuZa.PCX", false, false);            //  9
    FadeInFromBlack(7);
    WaitSeconds(1.0);
    TypePage(kMuzakPage);
    WaitSeconds(3.0);
    FadeToBlack();

    LoadPcx("members.pcx", false, false);         // 10
    FadeInFromBlack(8);
    TypePage(kMembersPage);
    TypeMemberList();
    WaitSeconds(7.36);

    FadeMusicOut();                               // 11
    // Works on the members picture, which is why no fade to black comes before it, and has to
    // precede SwitchOff, whose dot relies on the grey ramp.
    ShowGreyRamp(endpart);                        // 12
    StopMusic();                                  // 13
    SwitchOff();                                  // 14
    // Back to text mode first, since the tagline is console text.
    SetVideoMode(kTextMode);                      // 15
    // The byte 84h is a-umlaut in code page 437. Neither the i nor the space that follows is a hex
    // digit, so each escape ends after its two digits.
    WriteLine("ZOOPRANK - Puhtaampi ja kuivempi tunne joka p\x84iv\x84 arsessasi...");  // 16
}

}  // namespace

int EndpartMain() {
    EndpartRun run;
    RunEndpart(run.State());
    return 0;                                     // 17
}

}  // namespace zp
