// The recipes: each makes one picture (or one set of pictures sharing a
// palette) together with the palette it is shown with.
#pragma once

#include <cstdint>
#include <vector>

#include "data/art/canvas.h"

namespace art {

// A full-screen picture: 64000 palette indices, row by row.
struct Picture {
    std::vector<uint8_t> pixels;
    Palette palette{};
};

// A raw data file of palette indices and the palette it is shown with.
struct RawPicture {
    std::vector<uint8_t> bytes;
    Palette palette{};
};

struct CreditPictures {
    Picture code, gfx, muzak;  // one palette, shared by the three
};

struct FontArt {
    std::vector<uint8_t> bytes;  // 25 glyph records
    Palette typewriter{};        // palette 1: "demo called"
    Palette title{};             // palette 6: the title lines and the points' rainbow
};

RawPicture MakeMascot();          // DIXXO.DAT, palette 4
RawPicture MakePresentsBand();    // presents.dat, palette 3
FontArt MakeBigFont();            // Fontit.DAT, palettes 1 and 6
Picture MakeTitleCard();          // pu3.pcx, its own palette
Picture MakeBoingPicture();       // cool2.pcx, palette 2
Picture MakeGreetingsPicture();   // TL_Pik.PCX, palette 5
CreditPictures MakeCreditPictures();  // CODE.PCX, GfX.PCX, MuZa.PCX, palette 7
Picture MakeMembersPicture();     // members.pcx, palette 8

// The subjects of the three credit pages, painted in true colour; the
// shared palette is chosen from all three.
Canvas PaintCodePage();
Canvas PaintGfxPage();
Canvas PaintMuzakPage();

}  // namespace art
