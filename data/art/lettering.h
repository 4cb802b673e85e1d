// Lettering for the pictures: text rasterized from a Debian font with
// FreeType into a coverage mask, mask filters, and the chrome look that
// demo groups gave their names; and the group's own letters, blocked out
// on the pixel grid and shaded as metal in palette indices.
#pragma once

#include <string>
#include <utility>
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

// Letters blocked out on the pixel grid from straight-edged pieces, as a
// painter cuts them: a silhouette, then pieces added to it or cut out of
// it in order (counters, notches, strokes), the whole kept inside the
// silhouette.
using Polygon = std::vector<Point>;
struct LetterPiece {
    Polygon polygon;
    bool cut = false;
};
struct LetterShape {
    int width = 0;  // columns of ink
    Polygon silhouette;
    std::vector<LetterPiece> pieces;
};
// The box from (left, top) to (right, bottom) with its corners cut off at
// 45 degrees by the given sizes, clockwise from the top left.
Polygon ChamferedBox(float left, float top, float right, float bottom, float topLeft, float topRight,
                     float bottomRight, float bottomLeft);
// The same box with every corner square, or cut where given.
Polygon Box(float left, float top, float right, float bottom, float topLeft = 0, float topRight = 0,
            float bottomRight = 0, float bottomLeft = 0);
inline LetterPiece Cut(Polygon polygon) { return {std::move(polygon), true}; }
inline LetterPiece Add(Polygon polygon) { return {std::move(polygon), false}; }
bool InPolygon(Point p, const Polygon& polygon);
bool InLetter(const LetterShape& shape, Point p);
// The shape's coverage of a width x height grid from 4 x 4 samples a cell,
// the shape's origin at (left, top) of the grid.
Mask RasterizeLetter(const LetterShape& shape, int width, int height, int left, int top);

// Hand-shaded metal letters in palette indices, one layout for every
// palette that colours them: 1 the outline, 2 to 5 the extruded depth, a
// face ramp from the top of the letter down (its sky, then its ground
// below the horizon), a lit and a dark bevel ramp, two highlights and a
// cold rim.
namespace metal {
constexpr int kOutline = 1;
constexpr int kDepthBottom = 2, kDepthSide = 3, kDepthCorner = 4, kDepthLow = 5;
constexpr int kSkyLevels = 8, kGroundLevels = 8;
constexpr int kFace = 6;                                   // 6 to 21: sky 6-13, ground 14-21
constexpr int kBevelLevels = 8;
constexpr int kLitBevel = kFace + kSkyLevels + kGroundLevels;  // 22 to 29
constexpr int kDarkBevel = kLitBevel + kBevelLevels;          // 30 to 37
constexpr int kShine = kDarkBevel + kBevelLevels;             // 38: the lit rim's brightest
constexpr int kGlint = kShine + 1;                            // 39: white
constexpr int kDeepShadow = kGlint + 1;                       // 40: the depth's darkest
constexpr int kColdRim = kDeepShadow + 1;                     // 41: a cold light under the letters
}  // namespace metal

struct MetalStyle {
    int depth = 2;           // extruded that many pixels down and right
    float horizon = 0.5f;    // where the sky meets the ground, 0 at the top of the ink to 1 at its foot
    std::vector<int> hills;  // the horizon's rise in pixels, column by column (repeats)
    std::vector<Point> glints;  // stars of light, in grid cells
    // Rows below the ramp's foot (a descender) fall back into the ground's
    // shade over that many rows, away from the light. 0: they keep the foot's.
    float footFade = 0;
};
// The metal's colours: its face ramp (sky then ground), the colours its
// bevels turn toward, and its depth.
struct MetalColours {
    std::vector<Rgb> sky, ground;  // stops, top of the letter to the horizon, horizon to the foot
    Rgb outline, light, dark;
    Rgb depthBottom, depthSide, depthCorner, depthLow, deepShadow;
    Rgb shine, glint, coldRim;
    float lit = 0.55f, shade = 0.5f;
};
// Writes entries 1 to 41 of the metal layout.
void FillMetal(Palette& palette, const MetalColours& colours);

// Shades ink (coverage 0..1) whose letters span rows top to top + rows - 1
// into the metal layout; 0 stays transparent.
std::vector<uint8_t> ShadeMetal(const Mask& ink, int top, int rows, const MetalStyle& style);

}  // namespace art
