// CODE.PCX, GfX.PCX and MuZa.PCX share palette 7: it is chosen from all
// three pages together. Entries 185 and 186 are the credits' text colours,
// 195 and 196 their flashes; the pictures never use them.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

Canvas PaintCreditBackdrop() {
    // One flat night: the pages' pictures and lettering carry the shading.
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, Hex(0x070a1e));
    // Thin rules close the page: the chrome's sky blue at the top, its gold at the bottom.
    const Rgb top[] = {Hex(0x183060), Hex(0x8cc0f0), Hex(0x183060)};
    const Rgb bottom[] = {Hex(0x482408), Hex(0xe8b050), Hex(0x482408)};
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < kScreenWidth; ++x) {
            At(canvas, x, 3 + k) = top[k];
            At(canvas, x, 192 + k) = bottom[k];
        }
    return canvas;
}

void PaintWindowFrame(Canvas& canvas, const Window& window) {
    for (int d = 1; d <= 3; ++d) {
        const Rgb light = Mix(Hex(0x8090b8), Hex(0xe0e8ff), static_cast<float>(d == 2));
        const Rgb dark = Mix(Hex(0x101428), Hex(0x404868), static_cast<float>(d == 2));
        for (int x = window.left - d; x <= window.right + d; ++x) {
            At(canvas, x, window.top - d) = d == 3 ? Hex(0x02030a) : light;
            At(canvas, x, window.bottom + d) = d == 3 ? Hex(0x02030a) : dark;
        }
        for (int y = window.top - d; y <= window.bottom + d; ++y) {
            At(canvas, window.left - d, y) = d == 3 ? Hex(0x02030a) : light;
            At(canvas, window.right + d, y) = d == 3 ? Hex(0x02030a) : dark;
        }
    }
}

ChromeStyle PageTitleStyle(const std::vector<Rgb>& environment, Rgb outline) {
    ChromeStyle style;
    style.environment = environment;
    style.outline = outline;
    style.bevel = 2;
    style.relief = 5.0f;
    style.shadowOffset = 3;
    style.shadowAlpha = 0.8f;
    return style;
}

void PaintPageTitle(Canvas& canvas, const Mask& title, const ChromeStyle& style) {
    constexpr int kRightMargin = 14, kBaseline = 46;
    PaintChrome(canvas, title, kScreenWidth - kRightMargin - title.width, kBaseline - title.baseline, style);
}

CreditPictures MakeCreditPictures() {
    const Canvas code = PaintCodePage(), gfx = PaintGfxPage(), muzak = PaintMuzakPage();
    Palette palette{};
    SetEntry(palette, 185, Hex(0xffe890));
    SetEntry(palette, 186, Hex(0xa0e0ff));
    SetEntry(palette, 195, Hex(0xffffff));
    SetEntry(palette, 196, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(palette, {&code, &gfx, &muzak}, {185, 186, 195, 196}, 160);

    CreditPictures out;
    out.code = {Quantize(code, palette, candidates, 0.0f), palette};
    out.gfx = {Quantize(gfx, palette, candidates, 0.0f), palette};
    out.muzak = {Quantize(muzak, palette, candidates, 0.0f), palette};
    return out;
}

}  // namespace art
