// TL_Pik.PCX: the greetings background. A Mandelbrot spiral glows on the
// left; columns 212 to 319 are a calm dark panel for the two pages of
// greetings (typed at columns 221-316, rows 1-196). Palette 5; entries 95
// (bright) to 108 (near the panel) are the text's ramp.
#include <cmath>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 212;
constexpr int kMaxIterations = 600;
const Rgb kPanelTop = Hex(0x080c24);
const Rgb kPanelBottom = Hex(0x04040e);

// Smooth escape count of c = (re, im), or -1 inside the set.
float Escape(double re, double im) {
    double x = 0, y = 0;
    for (int i = 0; i < kMaxIterations; ++i) {
        const double xx = x * x, yy = y * y;
        if (xx + yy > 256.0) return static_cast<float>(i + 1 - std::log2(std::log2(xx + yy) * 0.5));
        y = 2 * x * y + im;
        x = xx - yy + re;
    }
    return -1;
}

Rgb FractalColour(float escape) {
    if (escape < 0) return {};
    const float t = std::fmod(std::sqrt(escape) * 0.22f, 1.0f);
    return Gradient({Hex(0x000018), Hex(0x0a2a80), Hex(0x20a0e0), Hex(0xe8fcff), Hex(0xffc040), Hex(0xa02808),
                     Hex(0x200008), Hex(0x000018)},
                    t);
}

// The spiral at (x, y) in pixels of the screen.
Rgb SpiralColour(float x, float y) {
    const double centreRe = -0.7453, centreIm = 0.1127, step = 0.0125 / 200.0;
    // Rows are 1.2 times as tall as columns are wide on the screen.
    const double re = centreRe + (static_cast<double>(x) - 105.0) * step;
    const double im = centreIm + (static_cast<double>(y) - 100.0) * step * 1.2;
    return FractalColour(Escape(re, im));
}

Rgb PanelColour(int x, int y) {
    Rgb colour = Mix(kPanelTop, kPanelBottom, static_cast<float>(y) / (kScreenHeight - 1));
    if (x == kPanelLeft || x == kPanelLeft + 1) colour = Hex(0x4060c0);  // the panel's edge
    if (x == kPanelLeft - 1) colour = Hex(0x182040);
    return colour;
}

}  // namespace

Picture MakeGreetingsPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, SpiralColour);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            if (x >= kPanelLeft - 1) {
                At(canvas, x, y) = PanelColour(x, y);
                continue;
            }
            // The fractal dims toward the panel so the edge stays quiet.
            const float dim = 1.0f - 0.6f * SmoothStep(150.0f, 210.0f, static_cast<float>(x));
            At(canvas, x, y) = At(canvas, x, y) * dim;
        }

    Picture out;
    FillRamp(out.palette, 95, 108, {Hex(0xffffe8), Hex(0xffe070), Hex(0xe08038), Hex(0x603048), Hex(0x141430)});
    const std::vector<int> candidates =
        ChoosePalette(out.palette, {&canvas}, {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108});
    out.pixels = Quantize(canvas, out.palette, candidates, 0.6f);
    return out;
}

}  // namespace art
