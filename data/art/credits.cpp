// CODE.PCX, GfX.PCX and MuZa.PCX share palette 7: it is chosen from all
// three pages together. Entries 185 and 186 are the credits' text colours,
// 195 and 196 their flashes; the pictures never use them.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

Canvas PaintCreditBackdrop() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const float down = static_cast<float>(y) / (kScreenHeight - 1);
            const float across = static_cast<float>(x) / (kScreenWidth - 1);
            Rgb colour = Gradient({Hex(0x0a0a20), Hex(0x06061a), Hex(0x0c0418)}, down);
            colour = colour + Hex(0x100820) * (across * across);
            At(canvas, x, y) = colour;
        }
    // Copper bars close the page at the top and bottom.
    const Rgb copper[] = {Hex(0x301048), Hex(0x8040a0), Hex(0xf0a0ff), Hex(0x8040a0), Hex(0x301048)};
    for (int k = 0; k < 5; ++k)
        for (int x = 0; x < kScreenWidth; ++x) {
            At(canvas, x, 2 + k) = copper[k];
            At(canvas, x, 190 + k) = copper[k];
        }
    return canvas;
}

void PaintWindowFrame(Canvas& canvas) {
    for (int d = 1; d <= 3; ++d) {
        const Rgb light = Mix(Hex(0x9090c0), Hex(0xe0e0ff), static_cast<float>(d) / 3);
        const Rgb dark = Mix(Hex(0x101030), Hex(0x404070), static_cast<float>(d) / 3);
        for (int x = kWindowLeft - d; x <= kWindowRight + d; ++x) {
            At(canvas, x, kWindowTop - d) = light;
            At(canvas, x, kWindowBottom + d) = dark;
        }
        for (int y = kWindowTop - d; y <= kWindowBottom + d; ++y) {
            At(canvas, kWindowLeft - d, y) = light;
            At(canvas, kWindowRight + d, y) = dark;
        }
    }
}

void PaintPageTitle(Canvas& canvas, const std::string& title) {
    // Every title has the same height; a long one is narrowed to the window's width.
    Mask mask = RenderLettering(title, Typeface::SansBold, 40, 1.05f, 2, 3);
    const int room = kWindowRight - kWindowLeft + 8;
    if (mask.width > room)
        mask = RenderLettering(title, Typeface::SansBold, 40, 1.05f * static_cast<float>(room) / static_cast<float>(mask.width), 1, 3);
    ChromeStyle style = MakeTitleChrome();
    style.shadowAlpha = 0.8f;
    PaintChrome(canvas, mask, kWindowRight + 3 - mask.width, kWindowTop - 6 - mask.height, style);
}

CreditPictures MakeCreditPictures() {
    const Canvas code = PaintCodePage(), gfx = PaintGfxPage(), muzak = PaintMuzakPage();
    Palette palette{};
    SetEntry(palette, 185, Hex(0xffe890));
    SetEntry(palette, 186, Hex(0xa0e0ff));
    SetEntry(palette, 195, Hex(0xffffff));
    SetEntry(palette, 196, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(palette, {&code, &gfx, &muzak}, {185, 186, 195, 196});

    CreditPictures out;
    out.code = {Quantize(code, palette, candidates, 0.6f), palette};
    out.gfx = {Quantize(gfx, palette, candidates, 0.6f), palette};
    out.muzak = {Quantize(muzak, palette, candidates, 0.6f), palette};
    return out;
}

}  // namespace art
