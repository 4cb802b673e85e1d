// presents.dat: the band that bounces on the presents screen, 320 wide.
// Gold "presents" between two copper bars on black; the top and bottom
// five rows are colour 0, so the moving band leaves no trail.
#include <cmath>

#include "data/art/lettering.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kBandRows = 54;
constexpr int kFileSize = 25900;
constexpr int kEdgeRows = 5;

// A copper line: a few rows whose colour swells to a bright middle.
void PaintCopperLine(Canvas& canvas, int top, int rows, Rgb dark, Rgb bright) {
    for (int j = 0; j < rows; ++j) {
        const float swell = std::sin((static_cast<float>(j) + 0.5f) / static_cast<float>(rows) * 3.14159265f);
        for (int x = 0; x < canvas.width; ++x) {
            // Fades out toward both ends of the line.
            const float across = std::sin((static_cast<float>(x) + 0.5f) / static_cast<float>(canvas.width) * 3.14159265f);
            const float level = std::pow(swell, 0.25f) * std::pow(across, 0.3f);
            At(canvas, x, top + j) = Mix(Rgb{}, Mix(dark, bright, swell * swell), level);
        }
    }
}

}  // namespace

RawPicture MakePresentsBand() {
    Canvas band = MakeCanvas(kScreenWidth, kBandRows);
    // The upper line in the chrome's sky blue, the lower in its gold.
    constexpr int kLineRows = 5;
    PaintCopperLine(band, kEdgeRows, kLineRows, Hex(0x183890), Hex(0xd8f0ff));
    PaintCopperLine(band, kBandRows - kEdgeRows - kLineRows, kLineRows, Hex(0x703810), Hex(0xfff0b0));

    // The word, ascender to descender, keeps two clear rows from each line.
    constexpr int kClear = 1, kMargin = 3;
    const int room = kBandRows - 2 * (kEdgeRows + kLineRows + kClear);
    int size = 44;
    Mask word = RenderLettering("presents", Typeface::SansBold, size, 1.2f, 2, kMargin, 1.0f);
    while (word.height - 2 * kMargin > room && size > 12)
        word = RenderLettering("presents", Typeface::SansBold, --size, 1.2f, 2, kMargin, 1.0f);
    ChromeStyle style;
    // Polished gold: a warm sky that whitens to a bright horizon over dark
    // bronze ground, a hard bevel lit from the upper left, a heavy dark ink
    // and one glint.
    style.environment = {Hex(0xc86810), Hex(0xffb830), Hex(0xfff4b8), Hex(0x3a1402), Hex(0x8a4810),
                         Hex(0xe8a030)};
    style.outline = Hex(0x0c0402);
    style.outlineWidth = 2;
    style.bevel = 1;
    style.relief = 9.0f;
    style.bevelLight = 0.45f;
    style.highlight = Hex(0xfff8c0);
    style.glint = true;
    const int left = (kScreenWidth - word.width) / 2;
    const int top = (kBandRows - word.height) / 2;
    PaintChrome(band, word, left, top, style);
    for (int x = 0; x < kScreenWidth; ++x)
        for (int j = 0; j < kEdgeRows; ++j) At(band, x, j) = At(band, x, kBandRows - 1 - j) = {};

    RawPicture out;
    const std::vector<int> candidates = ChoosePalette(out.palette, {&band}, {}, 32);  // black stays colour 0
    out.bytes = Quantize(band, out.palette, candidates, 0.0f);
    for (int j = 0; j < kEdgeRows; ++j)
        for (int x = 0; x < kScreenWidth; ++x)
            out.bytes[static_cast<size_t>(j * kScreenWidth + x)] =
                out.bytes[static_cast<size_t>((kBandRows - 1 - j) * kScreenWidth + x)] = 0;
    out.bytes.resize(kFileSize, 0);
    return out;
}

}  // namespace art
