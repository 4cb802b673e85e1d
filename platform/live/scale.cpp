#include "platform/live/scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pc::live {

std::vector<Tap> ScaleTaps(int source, int size, bool nearest) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(size, 0)));
    if (source <= 0) return std::vector<Tap>(taps.size(), Tap{0, 0, 0});
    if (nearest) {
        for (int i = 0; i < size; ++i) {
            const int s = std::min(source - 1, static_cast<int>((i + 0.5) * source / size));
            taps[i] = Tap{s, s, 0};
        }
        return taps;
    }
    // The whole multiple, then linear from its texel centres, clamped at the
    // edges as a texture is.
    const int k = std::max(1, size / source);
    const int m = source * k;
    for (int i = 0; i < size; ++i) {
        const double u = (i + 0.5) * m / size - 0.5;
        const double base = std::floor(u);
        const int i0 = std::clamp(static_cast<int>(base), 0, m - 1);
        const int i1 = std::clamp(static_cast<int>(base) + 1, 0, m - 1);
        const int a = i0 / k, b = i1 / k;
        const int w = a == b ? 0 : static_cast<int>(std::lround((u - base) * 256));
        taps[i] = w == 0 ? Tap{a, a, 0} : w == 256 ? Tap{b, b, 0} : Tap{a, b, w};
    }
    return taps;
}

namespace {

void ScaleRow(const uint32_t* source, const std::vector<Tap>& xs, uint32_t* out) {
    for (size_t x = 0; x < xs.size(); ++x) {
        const Tap& t = xs[x];
        out[x] = t.w == 0 ? source[t.a] : MixPixels(source[t.a], source[t.b], t.w);
    }
}

}  // namespace

void ScalePicture(const uint32_t* picture, int sourceWidth, const std::vector<Tap>& xs,
                  const std::vector<Tap>& ys, uint32_t* out, int pitch) {
    const size_t width = xs.size();
    if (width == 0) return;
    // Two source rows scaled across, kept while the rows below still use them.
    std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(width), std::vector<uint32_t>(width)};
    int rowOf[2] = {-1, -1};
    auto scaledRow = [&](int r) -> const uint32_t* {
        for (int i = 0; i < 2; ++i)
            if (rowOf[i] == r) return rows[i].data();
        const int slot = rowOf[0] < rowOf[1] ? 0 : 1;
        ScaleRow(picture + static_cast<size_t>(r) * sourceWidth, xs, rows[slot].data());
        rowOf[slot] = r;
        return rows[slot].data();
    };
    for (size_t y = 0; y < ys.size(); ++y) {
        uint32_t* line = out + y * static_cast<size_t>(pitch);
        const Tap& t = ys[y];
        if (y > 0 && t.a == ys[y - 1].a && t.b == ys[y - 1].b && t.w == ys[y - 1].w) {
            std::memcpy(line, line - pitch, width * sizeof *line);
            continue;
        }
        const uint32_t* a = scaledRow(t.a);
        if (t.w == 0) {
            std::memcpy(line, a, width * sizeof *line);
            continue;
        }
        const uint32_t* b = scaledRow(t.b);
        for (size_t x = 0; x < width; ++x) line[x] = MixPixels(a[x], b[x], t.w);
    }
}

}  // namespace pc::live
