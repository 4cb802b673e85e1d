// The window's picture scaled on the processor: enlarged by whole multiples
// with nearest-neighbour sampling, then linear the rest of the way, pixel for
// pixel as a graphics card's two steps would sample at texel centres, in
// 32-bit pixels of 8-bit channels in any order. A whole multiple is a copy
// pattern (each pixel written k times, each row copied down), not a filter.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::live {

// Where one output column or row samples the picture: between source a and
// source b, b weighing w 256ths.
struct Tap {
    int a, b, w;
    bool operator==(const Tap&) const = default;
};

// The taps of an output of `size` pixels over `source` pixels.
std::vector<Tap> ScaleTaps(int source, int size, bool nearest);

// One direction of the scaling: the taps, and for each source pixel the
// output pixels that sample it, [first, last] (first -1: none).
struct Axis {
    std::vector<Tap> taps;
    std::vector<int> first, last;
    int whole = 0;  // k when output pixel i is source i / k throughout, else 0
};

Axis ScaleAxis(int source, int size, bool nearest);

// The output pixels [*begin, *end) that sample source pixels [s0, s1);
// false when none does.
bool OutputSpan(const Axis& axis, int s0, int s1, int* begin, int* end);

// Fills output columns [x0, x1) of rows [y0, y1) of out (the picture's top
// left, pitch in pixels) from the picture, sourceWidth pixels a row.
void ScaleBlock(const uint32_t* picture, int sourceWidth, const Axis& xs, const Axis& ys, int x0, int x1, int y0,
                int y1, uint32_t* out, int pitch);

// The whole picture: every output column and row.
void ScalePicture(const uint32_t* picture, int sourceWidth, const Axis& xs, const Axis& ys, uint32_t* out,
                  int pitch);

// a and b mixed, b weighing w 256ths, each 8-bit channel apart.
inline uint32_t MixPixels(uint32_t a, uint32_t b, int w) {
    const uint32_t v = static_cast<uint32_t>(w), u = 256 - v;
    const uint32_t low = (((a & 0x00FF00FF) * u + (b & 0x00FF00FF) * v) >> 8) & 0x00FF00FF;
    const uint32_t high = (((a >> 8) & 0x00FF00FF) * u + ((b >> 8) & 0x00FF00FF) * v) & 0xFF00FF00;
    return low | high;
}

}  // namespace pc::live
