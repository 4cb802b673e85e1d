// Lettering for the pictures: text rasterized from a Debian font with
// FreeType into a coverage mask, mask filters, and the chrome look that
// demo groups gave their names.
#pragma once

#include <string>
#include <vector>

#include "data/art/canvas.h"

namespace art {

enum class Typeface { SansBold, SerifBold, MonoBold };

// Coverage 0..1 per pixel, row by row.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> value;
    int baseline = 0;  // the row the letters stand on, for rendered text
};

float MaskAt(const Mask& mask, int x, int y);  // 0 outside the mask
Mask MakeMask(int width, int height);

// Renders one line of text, cropped to its ink plus margin pixels on every
// side. squeeze scales the letters across (below 1 narrows them), tracking
// adds pixels between letters, and weight thickens (or, below 0, thins) the
// strokes by that many pixels. Throws std::runtime_error when the font file
// cannot be read.
Mask RenderLettering(const std::string& text, Typeface face, int pixelHeight, float squeeze, int tracking,
                     int margin, float weight = 0.0f);

Mask BlurMask(const Mask& mask, int radius);  // three box passes
Mask GrowMask(const Mask& mask, int radius);  // round maximum filter
Mask ScaleMask(const Mask& mask, int width, int height);

struct ChromeStyle {
    std::vector<Rgb> environment;  // sky at the start, ground at the end
    Rgb outline;
    int outlineWidth = 1;
    int bevel = 2;          // blur radius of the height field
    float relief = 3.0f;    // slope of the bevel
    Rgb highlight{1, 1, 1};
    Rgb shadow;
    int shadowOffset = 3;
    float shadowAlpha = 0.0f;
    bool softShadow = true; // blurred, or a hard-edged copy of the outline
    bool glint = false;     // one star of light on the word, for the name that carries it
    float bevelLight = 0.0f; // how strongly the bevel's edges catch the light or fall dark
};

// Paints mask at (x, y) of the canvas as bevelled chrome with an outline
// and an optional drop shadow.
void PaintChrome(Canvas& canvas, const Mask& mask, int x, int y, const ChromeStyle& style);
// Blends a plain colour through the mask.
void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, float opacity = 1.0f);

}  // namespace art
