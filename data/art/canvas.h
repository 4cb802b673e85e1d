// The painter's toolkit every picture recipe shares: colours, a true-colour
// canvas, 6-bit palettes with their ramps, and the quantizer that brings a
// canvas down to a palette.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// A colour with components 0..1 (brighter values are clamped when stored).
struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator-(Rgb a, Rgb b);
Rgb operator*(Rgb a, float s);
Rgb operator*(Rgb a, Rgb b);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Clamped(Rgb c);
float Luminance(Rgb c);
// 0xRRGGBB, as a painter writes it down.
Rgb Hex(uint32_t rgb);
// A colour along a gradient of evenly spaced stops, t from 0 to 1.
Rgb Gradient(const std::vector<Rgb>& stops, float t);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
// A level between two whole steps, dithered as a painter does it: one pixel
// in four of the upper step, staggered row by row, then every other column,
// then all but one in four. No two pixels of a step meet only at their
// corners, so the dither never falls into a checkerboard. Spread is how
// much of the way from one step to the next is dithered.
int DitheredStep(float level, int x, int y, float spread = 1.0f);

// Whether a pixel takes the lighter of two neighbouring steps, share 0 to
// 1 of the way across the seam between them. The lighter step breaks into
// the darker in short dashes of two to four pixels, each row's dashes set
// off from the last's, so a seam reads brushed in by hand: ragged, a few
// rows deep, never a checkerboard or a straight edge.
bool DashLit(int px, int py, float share);

// A true-colour picture that recipes paint before it is quantized.
struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

Canvas MakeCanvas(int width, int height, Rgb fill = {});
Rgb& At(Canvas& canvas, int x, int y);
Rgb At(const Canvas& canvas, int x, int y);
// Blends colour over pixel (x, y) with opacity alpha; ignores pixels off the canvas.
void BlendPixel(Canvas& canvas, int x, int y, Rgb colour, float alpha);
// Paints the width x height block at (left, top): each pixel (x, y) of the
// block is the average of colour(x + i / 2, y + j / 2) for i and j 0 and 1,
// in the block's own coordinates. Pixels off the canvas are skipped.
void PaintFourSamples(Canvas& canvas, int left, int top, int width, int height,
                      const std::function<Rgb(float x, float y)>& colour);

// 256 entries of red, green and blue, 0..63, as the palette file stores them.
using Palette = std::array<uint8_t, 768>;

uint8_t SixBit(float component);
void SetEntry(Palette& palette, int index, Rgb colour);
Rgb EntryColour(const Palette& palette, int index);
// Entries first..last (both included) along a gradient of stops.
void FillRamp(Palette& palette, int first, int last, const std::vector<Rgb>& stops);

// Every entry from first to last that is not in the reserved list.
std::vector<int> FreeEntries(int first, int last, const std::vector<int>& reserved);

// Finds count representative colours of the pixels (median cut refined by a
// few rounds of k-means); picks from several canvases share one palette.
std::vector<Rgb> ChooseColours(const std::vector<const Canvas*>& canvases, int count);
// Writes the colours into the given entries, darkest first, so that index
// order follows brightness.
void PlaceColours(Palette& palette, const std::vector<int>& entries, std::vector<Rgb> colours);
// Gives pictures their palette: colours chosen from all the canvases fill
// every entry from 1 to 254 but the reserved ones, and entry 0 is black.
// Colours, when given, caps how many different colours there are.
// Returns the entries the pictures are quantized to: 0, so that black stays
// colour 0, and the chosen ones.
std::vector<int> ChoosePalette(Palette& palette, const std::vector<const Canvas*>& canvases,
                               const std::vector<int>& reserved, int colours = 0);

// The candidates' entries for every pixel: the nearest one with dither 0, or
// an ordered pattern of entries that mixes to the colour with dither 1
// (between, a pattern that keeps closer to the nearest entry).
std::vector<uint8_t> Quantize(const Canvas& canvas, const Palette& palette,
                              const std::vector<int>& candidates, float dither);

// Shapes a painter blocks silhouettes with, in screen pixels.
struct Point {
    float x, y;
};
float SegmentDistance(Point p, Point a, Point b);
bool InEllipse(Point p, Point centre, float rx, float ry);
// A stroke of the brush along a drawn path, thinning from width at its
// start to endWidth at its end (the same when endWidth is below 0).
bool OnStroke(Point p, const std::vector<Point>& path, float width, float endWidth = -1);

// A small deterministic generator (xorshift32), one per recipe, fixed seed.
struct Random {
    uint32_t state;
    uint32_t Next();
    float Unit();                 // 0 <= value < 1
    int Below(int n);             // 0 .. n-1
};

// Smooth value noise in 0..1 on a lattice of hashed values, and its fractal sum.
float ValueNoise(float x, float y, uint32_t seed);
float FractalNoise(float x, float y, int octaves, uint32_t seed);

}  // namespace art
