// The window's picture scaled on the processor, for hosts that draw without a
// graphics card: the same result as the card's two steps (enlarged by whole
// multiples with nearest-neighbour, then linear to the size), pixel for pixel
// at texel centres, in 32-bit pixels of 8-bit channels in any order.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::live {

// Where one output column or row samples the picture: between source a and
// source b, b weighing w 256ths.
struct Tap {
    int a, b, w;
};

// The taps of an output of `size` pixels over `source` pixels.
std::vector<Tap> ScaleTaps(int source, int size, bool nearest);

// Fills a width x height block of out (pitch in pixels) from the picture,
// sourceWidth x sourceHeight pixels; xs and ys from ScaleTaps for width and
// height.
void ScalePicture(const uint32_t* picture, int sourceWidth, const std::vector<Tap>& xs,
                  const std::vector<Tap>& ys, uint32_t* out, int pitch);

// a and b mixed, b weighing w 256ths, each 8-bit channel apart.
inline uint32_t MixPixels(uint32_t a, uint32_t b, int w) {
    const uint32_t v = static_cast<uint32_t>(w), u = 256 - v;
    const uint32_t low = (((a & 0x00FF00FF) * u + (b & 0x00FF00FF) * v) >> 8) & 0x00FF00FF;
    const uint32_t high = (((a >> 8) & 0x00FF00FF) * u + ((b >> 8) & 0x00FF00FF) * v) & 0xFF00FF00;
    return low | high;
}

}  // namespace pc::live
