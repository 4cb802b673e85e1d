#include "platform/live/scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

Axis ScaleAxis(int source, int size, bool nearest) {
    Axis axis;
    axis.taps = ScaleTaps(source, size, nearest);
    axis.first.assign(static_cast<size_t>(std::max(source, 0)), -1);
    axis.last.assign(axis.first.size(), -1);
    auto mark = [&](int s, int i) {
        if (s < 0 || s >= source) return;
        if (axis.first[s] < 0) axis.first[s] = i;
        axis.last[s] = i;
    };
    for (int i = 0; i < size; ++i) {
        const Tap& t = axis.taps[i];
        mark(t.a, i);
        if (t.w) mark(t.b, i);
    }
    const int k = source > 0 ? size / source : 0;
    bool whole = k > 0 && size == source * k;
    for (int i = 0; whole && i < size; ++i) whole = axis.taps[i] == Tap{i / k, i / k, 0};
    axis.whole = whole ? k : 0;
    return axis;
}

bool OutputSpan(const Axis& axis, int s0, int s1, int* begin, int* end) {
    *begin = -1;
    *end = -1;
    s0 = std::max(s0, 0);
    s1 = std::min<int>(s1, static_cast<int>(axis.first.size()));
    for (int s = s0; s < s1; ++s) {
        if (axis.first[s] < 0) continue;
        if (*begin < 0 || axis.first[s] < *begin) *begin = axis.first[s];
        *end = std::max(*end, axis.last[s] + 1);
    }
    return *begin >= 0;
}

namespace {

uint32_t Sample(const uint32_t* row, const Tap& t) { return t.w == 0 ? row[t.a] : MixPixels(row[t.a], row[t.b], t.w); }

// Source pixels [s0, s1) of row a, or of rows a and b mixed w 256ths, into
// mixed; returns where the row's pixels are.
const uint32_t* MixRow(const uint32_t* a, const uint32_t* b, int w, int s0, int s1, uint32_t* mixed) {
    if (w == 0) return a;
    int s = s0;
#ifdef __SSE2__
    // Four pixels at a time, a channel in 16 bits: a * (256 - w) + b * w
    // stays below 65536, so this is MixPixels to the bit.
    const __m128i zero = _mm_setzero_si128();
    const __m128i u = _mm_set1_epi16(static_cast<int16_t>(256 - w)), v = _mm_set1_epi16(static_cast<int16_t>(w));
    for (; s + 4 <= s1; s += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + s));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + s));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), u),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), v));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), u),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + s),
                         _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
    }
#endif
    for (; s < s1; ++s) mixed[s] = MixPixels(a[s], b[s], w);
    return mixed;
}

// Each source pixel of [s0, s1) written k times from o on.
void RepeatPixels(const uint32_t* row, int k, int s0, int s1, uint32_t* o) {
    int s = s0;
#ifdef __SSE2__
    if (k == 4 && reinterpret_cast<uintptr_t>(o) % 16 == 0) {
        // Four pixels at a time, each spread over a store of its own, past
        // the caches: the window system reads them next, nothing here does.
        for (; s + 4 <= s1; s += 4, o += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + s));
            _mm_stream_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi32(v, 0x00));
            _mm_stream_si128(reinterpret_cast<__m128i*>(o + 4), _mm_shuffle_epi32(v, 0x55));
            _mm_stream_si128(reinterpret_cast<__m128i*>(o + 8), _mm_shuffle_epi32(v, 0xAA));
            _mm_stream_si128(reinterpret_cast<__m128i*>(o + 12), _mm_shuffle_epi32(v, 0xFF));
        }
    }
#endif
    for (; s < s1; ++s, o += k)
        for (int j = 0; j < k; ++j) o[j] = row[s];
}

// One output row from source row a, or from rows a and b mixed w 256ths;
// mixed has room for a source row.
void ScaleRow(const uint32_t* a, const uint32_t* b, int w, const Axis& xs, int x0, int x1, uint32_t* line,
              uint32_t* mixed) {
    const int k = xs.whole;
    if (k > 0 && x0 % k == 0 && x1 % k == 0) {
        // A row of whole multiples: mixed once a source pixel, then repeated.
        const int s0 = x0 / k, s1 = x1 / k;
        return RepeatPixels(MixRow(a, b, w, s0, s1, mixed), k, s0, s1, line + x0);
    }
    for (int x = x0; x < x1; ++x) {
        const Tap& t = xs.taps[x];
        line[x] = w == 0 ? Sample(a, t) : MixPixels(Sample(a, t), Sample(b, t), w);
    }
}

// True when ScaleRow writes rows from start on with streaming stores.
bool Streams(const Axis& xs, const uint32_t* start) {
#ifdef __SSE2__
    return xs.whole == 4 && reinterpret_cast<uintptr_t>(start) % 16 == 0;
#else
    (void)xs;
    (void)start;
    return false;
#endif
}

}  // namespace

void ScaleBlock(const uint32_t* picture, int sourceWidth, const Axis& xs, const Axis& ys, int x0, int x1, int y0,
                int y1, uint32_t* out, int pitch) {
    if (x1 <= x0) return;
    thread_local std::vector<uint32_t> mixed;
    mixed.resize(static_cast<size_t>(std::max(sourceWidth, 0)));
    const bool streams = Streams(xs, out + x0) && pitch % 4 == 0;
    for (int y = y0; y < y1; ++y) {
        uint32_t* line = out + static_cast<size_t>(y) * pitch;
        const Tap& t = ys.taps[y];
        // A row like the one above is a copy of it, unless rows are written
        // past the caches, where reading the one above costs more.
        if (y > y0 && t == ys.taps[y - 1] && !streams) {
            std::memcpy(line + x0, line - pitch + x0, static_cast<size_t>(x1 - x0) * sizeof *line);
            continue;
        }
        ScaleRow(picture + static_cast<size_t>(t.a) * sourceWidth, picture + static_cast<size_t>(t.b) * sourceWidth,
                 t.w, xs, x0, x1, line, mixed.data());
    }
#ifdef __SSE2__
    _mm_sfence();  // the streamed pixels are in memory before anyone is told
#endif
}

void ScalePicture(const uint32_t* picture, int sourceWidth, const Axis& xs, const Axis& ys, uint32_t* out,
                  int pitch) {
    ScaleBlock(picture, sourceWidth, xs, ys, 0, static_cast<int>(xs.taps.size()), 0, static_cast<int>(ys.taps.size()),
               out, pitch);
}

}  // namespace pc::live
