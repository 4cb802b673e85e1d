// MuZa.PCX: the musicians' page. In the window: a spectrum analyser with
// its bars mirrored in a glossy floor and an oscilloscope trace over it.
#include <cmath>

#include "data/art/credits.h"
#include "data/art/recipes.h"

namespace art {

namespace {

const int kBarHeights[] = {52, 66, 74, 61, 48, 57, 40, 33, 45, 38, 27, 31, 22, 17, 12, 9};

Rgb BarColour(float height) {
    return Gradient({Hex(0x10c040), Hex(0x80f040), Hex(0xfff040), Hex(0xff8020), Hex(0xff2020)}, height);
}

}  // namespace

Canvas PaintMuzakPage() {
    Canvas canvas = PaintCreditBackdrop();
    const int width = kWindowWidth, height = kWindowHeight;
    const int floor = height - 18;  // the bars stand here; below it, their reflection
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb colour = Mix(Hex(0x040818), Hex(0x102040), static_cast<float>(y) / static_cast<float>(height));
            if (x % 8 == 0 || y % 8 == 0) colour = colour + Hex(0x0c1830);
            At(canvas, kWindowLeft + x, kWindowTop + y) = colour;
        }
    const int barWidth = 7, gap = 1, left = (width - 16 * (barWidth + gap)) / 2;
    for (int b = 0; b < 16; ++b) {
        const int top = floor - kBarHeights[b];
        for (int x = 0; x < barWidth; ++x) {
            const int px = kWindowLeft + left + b * (barWidth + gap) + x;
            const float edge = x == 0 ? 1.25f : (x == barWidth - 1 ? 0.6f : 1.0f);
            for (int y = top; y < floor; ++y) {
                if ((floor - y) % 3 == 0) continue;  // the segments of a LED bar
                At(canvas, px, kWindowTop + y) = BarColour(static_cast<float>(floor - y) / 78.0f) * edge;
            }
            At(canvas, px, kWindowTop + top - 4) = Hex(0xffffff);  // the peak marker
            for (int y = floor; y < height; ++y) {
                const int mirrored = 2 * floor - y - 1;
                if (mirrored < top || (floor - mirrored) % 3 == 0) continue;
                Rgb& p = At(canvas, px, kWindowTop + y);
                p = Mix(p, BarColour(static_cast<float>(floor - mirrored) / 78.0f) * edge,
                        0.45f * (1.0f - static_cast<float>(y - floor) / 18.0f));
            }
        }
    }
    // The oscilloscope's trace, a glowing wave across the bars.
    for (int x = 0; x < width * 4; ++x) {
        const float fx = static_cast<float>(x) / 4.0f;
        const float wave = std::sin(fx * 0.13f) * 14.0f + std::sin(fx * 0.37f) * 6.0f;
        const float fy = 30.0f + wave;
        for (int d = -2; d <= 2; ++d) {
            const float glow = d == 0 ? 0.9f : (std::abs(d) == 1 ? 0.45f : 0.15f);
            BlendPixel(canvas, kWindowLeft + static_cast<int>(fx), kWindowTop + static_cast<int>(fy) + d, Hex(0x80ffff), glow);
        }
    }
    PaintWindowFrame(canvas);
    PaintPageTitle(canvas, "MUZAK");
    return canvas;
}

}  // namespace art
