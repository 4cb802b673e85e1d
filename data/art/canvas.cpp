/*
 * Draws pictures in floating point colour and reduces them to bytes that index a palette of 6-bit
 * components. Recipes paint a Canvas with the blending, sampling, shape and noise functions.
 * ChoosePalette then picks colours from the finished canvases, writes them to the palette and
 * returns the entries that may be used. Quantize needs that filled palette and that list, so it
 * comes last. The random numbers and the noise depend only on seeds and coordinates, which makes
 * the results repeatable.
 */
#include "data/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// The operators do not clamp, because sums, differences and squares of colours may leave the range
// 0 to 1 on the way; Clamped brings a result back.
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
Rgb Clamped(Rgb c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)}; }
float Luminance(Rgb c) { return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b; }

Rgb Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f};
}

Rgb Gradient(const std::vector<Rgb>& stops, float t) {
    if (stops.empty()) return {};
    if (stops.size() == 1) return stops[0];
    const float place = Clamp01(t) * static_cast<float>(stops.size() - 1);
    // The index stops at the last pair, so that t = 1 reads no stop past the end but mixes that
    // pair with weight 1. With three stops, t = 0.75 gives place 1.5: halfway between the second
    // and the third.
    const size_t i = std::min(static_cast<size_t>(place), stops.size() - 2);
    return Mix(stops[i], stops[i + 1], place - static_cast<float>(i));
}

// The edges must differ, since their difference is the divisor. With edge0 above edge1 the curve
// falls instead of rising.
float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

int DitheredStep(float level, int x, int y, float spread) {
    static const int kOrder[2][4] = {{0, 2, 1, 3}, {1, 3, 0, 2}};
    const int base = static_cast<int>(std::floor(level));
    const float part = level - static_cast<float>(base);
    // With spread 1 the thresholds are 0.125, 0.375, 0.625 and 0.875, so level 3.5 gives 4 on half
    // of the pixels and 3 on the others. Spread 0 makes every threshold 0.5, which is plain
    // rounding without a pattern.
    const float threshold = 0.5f + ((static_cast<float>(kOrder[y & 1][x & 3]) + 0.5f) / 4.0f - 0.5f) * spread;
    return part > threshold ? base + 1 : base;
}

// Hashing the row gives it a dash width of 2 to 4 pixels and a shift of 0 to 3; hashing the row
// with the dash number gives all pixels of a dash the same value. Share 0 lights nothing and share
// 1 everything, and raising the share only adds dashes to those already lit.
bool DashLit(int px, int py, float share) {
    const auto mix = [](uint32_t v) {
        v ^= v >> 16, v *= 0x7feb352du, v ^= v >> 15, v *= 0x846ca68bu, v ^= v >> 16;
        return v;
    };
    const uint32_t row = mix(static_cast<uint32_t>(py) * 0x9e3779b9u + 0x51u);
    const int width = 2 + static_cast<int>(row % 3);
    // Adding 64 keeps the dividend from going negative for px down to -64; below zero the division
    // would round towards zero and make one dash too wide.
    const int cell = (px + static_cast<int>((row >> 8) % 4) + 64) / width;
    const uint32_t dash = mix(row ^ static_cast<uint32_t>(cell) * 0x85ebca6bu);
    return share > static_cast<float>(dash % 1024) / 1024.0f;
}

Canvas MakeCanvas(int width, int height, Rgb fill) {
    return Canvas{width, height, std::vector<Rgb>(static_cast<size_t>(width * height), fill)};
}

// No bounds check: x equal to the width lands on the next row. Callers clip first, as BlendPixel
// and PaintFourSamples do.
Rgb& At(Canvas& canvas, int x, int y) { return canvas.pixels[static_cast<size_t>(y * canvas.width + x)]; }
Rgb At(const Canvas& canvas, int x, int y) { return canvas.pixels[static_cast<size_t>(y * canvas.width + x)]; }

void BlendPixel(Canvas& canvas, int x, int y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    Rgb& p = At(canvas, x, y);
    p = Mix(p, colour, Clamp01(alpha));
}

// The colour function gets coordinates relative to left and top, so clipping at the canvas edge
// does not shift the pattern. The average of the four samples replaces the pixel; it is not
// blended with it.
void PaintFourSamples(Canvas& canvas, int left, int top, int width, int height,
                      const std::function<Rgb(float x, float y)>& colour) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            Rgb sum;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    sum = sum + colour(static_cast<float>(x) + i * 0.5f, static_cast<float>(y) + j * 0.5f);
            // Clamping follows the averaging, so one sample of 2 among three of 0 gives 0.5, not
            // 0.25.
            At(canvas, cx, cy) = Clamped(sum * 0.25f);
        }
}

uint8_t SixBit(float component) { return static_cast<uint8_t>(std::lround(Clamp01(component) * 63.0f)); }

void SetEntry(Palette& palette, int index, Rgb colour) {
    palette[static_cast<size_t>(index * 3)] = SixBit(colour.r);
    palette[static_cast<size_t>(index * 3 + 1)] = SixBit(colour.g);
    palette[static_cast<size_t>(index * 3 + 2)] = SixBit(colour.b);
}

Rgb EntryColour(const Palette& palette, int index) {
    const size_t i = static_cast<size_t>(index * 3);
    return {palette[i] / 63.0f, palette[i + 1] / 63.0f, palette[i + 2] / 63.0f};
}

void FillRamp(Palette& palette, int first, int last, const std::vector<Rgb>& stops) {
    for (int i = first; i <= last; ++i) {
        // A ramp of one entry takes the first stop; the test avoids dividing zero by zero. Both
        // ends are included: from 16 to 20, entry 18 gets t = 0.5.
        const float t = last == first ? 0.0f : static_cast<float>(i - first) / static_cast<float>(last - first);
        SetEntry(palette, i, Gradient(stops, t));
    }
}

std::vector<int> FreeEntries(int first, int last, const std::vector<int>& reserved) {
    std::vector<int> entries;
    for (int i = first; i <= last; ++i)
        if (std::find(reserved.begin(), reserved.end(), i) == reserved.end()) entries.push_back(i);
    return entries;
}

namespace {

// Weighted squared distance; green counts most, as the eye sees it.
float Distance(Rgb a, Rgb b) {
    const Rgb d = a - b;
    // No square root, because the result is only compared with other distances.
    return 3 * d.r * d.r + 4 * d.g * d.g + 2 * d.b * d.b;
}

// A half-open range of the shared colour vector. The boxes split that vector between them, and
// reordering colours inside one box leaves the others valid.
struct Box {
    size_t begin, end;
    float error;
    int channel;
};

float Channel(Rgb c, int channel) { return channel == 0 ? c.r : (channel == 1 ? c.g : c.b); }

Box MeasureBox(const std::vector<Rgb>& colours, size_t begin, size_t end) {
    Rgb sum, square;
    Rgb low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (size_t i = begin; i < end; ++i) {
        const Rgb c = colours[i];
        sum = sum + c;
        square = square + c * c;
        low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
        high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
    }
    const float n = static_cast<float>(end - begin);
    const Rgb mean = sum * (1.0f / n);
    // Mean of the squares less the square of the mean, which needs only one pass over the colours.
    const Rgb variance = square * (1.0f / n) - mean * mean;
    const Rgb range = high - low;
    // These factors are about the square roots of 3, 4 and 2, so that the ranges are compared with
    // the same weights as in Distance.
    const float wr = range.r * 1.73f, wg = range.g * 2.0f, wb = range.b * 1.41f;
    const int channel = wg >= wr && wg >= wb ? 1 : (wr >= wb ? 0 : 2);
    // Multiplying by the number of pixels turns the spread into a total error, so a large area
    // with a mild spread can be split before a few stray pixels.
    const float error = (3 * variance.r + 4 * variance.g + 2 * variance.b) * n;
    // A single pixel gets error 0 whatever rounding left in the variance, so it is not chosen for
    // a split that would leave an empty half.
    return Box{begin, end, end - begin > 1 ? error : 0.0f, channel};
}

Rgb MeanOf(const std::vector<Rgb>& colours, size_t begin, size_t end) {
    Rgb sum;
    for (size_t i = begin; i < end; ++i) sum = sum + colours[i];
    return sum * (1.0f / static_cast<float>(end - begin));
}

}  // namespace

// Median cut: the box with the greatest error is halved until there are enough boxes, then their
// means are refined. The result can hold fewer colours than count when no box has any error left.
std::vector<Rgb> ChooseColours(const std::vector<const Canvas*>& canvases, int count) {
    std::vector<Rgb> colours;
    for (const Canvas* canvas : canvases)
        for (const Rgb& c : canvas->pixels) colours.push_back(Clamped(c));
    if (colours.empty() || count <= 0) return {};

    std::vector<Box> boxes{MeasureBox(colours, 0, colours.size())};
    while (static_cast<int>(boxes.size()) < count) {
        size_t worst = 0;
        for (size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].error > boxes[worst].error) worst = i;
        // A copy, because boxes[worst] is overwritten with the lower half before the end of the
        // old range is used for the upper half.
        const Box box = boxes[worst];
        if (box.error <= 0) break;
        const size_t middle = box.begin + (box.end - box.begin) / 2;
        const int channel = box.channel;
        // A full sort is not needed: this puts the middle element in place with no greater values
        // before it and no smaller ones after it. Equal values may fall on both sides. A range
        // from 10 to 15 splits at 12, into two and three pixels.
        std::nth_element(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                         colours.begin() + static_cast<std::ptrdiff_t>(middle),
                         colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                         [channel](Rgb a, Rgb b) { return Channel(a, channel) < Channel(b, channel); });
        boxes[worst] = MeasureBox(colours, box.begin, middle);
        boxes.push_back(MeasureBox(colours, middle, box.end));
    }
    std::vector<Rgb> chosen;
    for (const Box& box : boxes) chosen.push_back(MeanOf(colours, box.begin, box.end));

    // A few rounds of k-means over a sample settle the colours on the pixels.
    for (int round = 0; round < 3; ++round) {
        std::vector<Rgb> sums(chosen.size());
        std::vector<int> counts(chosen.size(), 0);
        for (size_t i = 0; i < colours.size(); i += 3) {
            size_t best = 0;
            float bestDistance = 1e9f;
            for (size_t k = 0; k < chosen.size(); ++k) {
                const float d = Distance(colours[i], chosen[k]);
                if (d < bestDistance) bestDistance = d, best = k;
            }
            sums[best] = sums[best] + colours[i];
            ++counts[best];
        }
        // A colour that no sampled pixel was nearest to keeps its old value, which also avoids
        // dividing by zero.
        for (size_t k = 0; k < chosen.size(); ++k)
            if (counts[k] > 0) chosen[k] = sums[k] * (1.0f / static_cast<float>(counts[k]));
    }
    return chosen;
}

// Colours are taken by value because they are sorted here. The entries should be in ascending
// order for the palette to climb in brightness. With more colours than entries the brightest are
// dropped.
void PlaceColours(Palette& palette, const std::vector<int>& entries, std::vector<Rgb> colours) {
    std::stable_sort(colours.begin(), colours.end(),
                     [](Rgb a, Rgb b) { return Luminance(a) < Luminance(b); });
    for (size_t i = 0; i < entries.size(); ++i)
        SetEntry(palette, entries[i], i < colours.size() ? colours[i] : Rgb{});
}

std::vector<int> ChoosePalette(Palette& palette, const std::vector<const Canvas*>& canvases,
                               const std::vector<int>& reserved, int colours) {
    // Entries 0 and 255 stay out of the choice: 0 is set separately below, and 255 is left as the
    // caller had it.
    const std::vector<int> entries = FreeEntries(1, 254, reserved);
    const int count = static_cast<int>(entries.size());
    std::vector<Rgb> chosen = ChooseColours(canvases, colours > 0 ? std::min(colours, count) : count);
    // Fewer colours than entries: each colour takes a run of entries, so
    // that the palette still climbs from dark to bright.
    std::stable_sort(chosen.begin(), chosen.end(), [](Rgb a, Rgb b) { return Luminance(a) < Luminance(b); });
    std::vector<Rgb> spread;
    // Four colours over eight entries give the indices 0, 0, 1, 1, 2, 2, 3, 3. There are never
    // more colours than entries here, so each colour gets at least one.
    for (int i = 0; i < count && !chosen.empty(); ++i)
        spread.push_back(chosen[static_cast<size_t>(i) * chosen.size() / static_cast<size_t>(count)]);
    PlaceColours(palette, entries, spread);
    SetEntry(palette, 0, {});
    // Reserved entries are missing from this list, which is what keeps Quantize from using them.
    std::vector<int> candidates{0};
    candidates.insert(candidates.end(), entries.begin(), entries.end());
    return candidates;
}

namespace {

// The nearest candidate to a 6-bit colour, remembered per colour.
struct NearestEntry {
    // Held by reference: both must outlive this object, and neither may change while it is in use,
    // or remembered answers would no longer fit.
    const Palette& palette;
    const std::vector<int>& candidates;
    std::vector<int16_t> cache = std::vector<int16_t>(64 * 64 * 64, -1);

    int operator()(int r, int g, int b) {
        // Quantize adds the error carried so far to the colour, which can push it outside 0 to 63
        // and so outside the cache.
        r = std::clamp(r, 0, 63), g = std::clamp(g, 0, 63), b = std::clamp(b, 0, 63);
        int16_t& hit = cache[static_cast<size_t>((r << 12) | (g << 6) | b)];
        if (hit < 0) {
            int best = candidates.empty() ? 0 : candidates[0];
            int bestDistance = 1 << 30;
            for (int index : candidates) {
                const int dr = palette[static_cast<size_t>(index * 3)] - r;
                const int dg = palette[static_cast<size_t>(index * 3 + 1)] - g;
                const int db = palette[static_cast<size_t>(index * 3 + 2)] - b;
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                // On a tie the earlier candidate stays. An empty list gives entry 0.
                if (d < bestDistance) bestDistance = d, best = index;
            }
            hit = static_cast<int16_t>(best);
        }
        return hit;
    }
};

}  // namespace

std::vector<uint8_t> Quantize(const Canvas& canvas, const Palette& palette,
                              const std::vector<int>& candidates, float dither) {
    static const int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    NearestEntry nearest{palette, candidates};
    std::vector<uint8_t> out(canvas.pixels.size(), 0);
    // Pattern dither: a plan of sixteen entries whose mean is the colour,
    // laid out by brightness over the 4x4 ordered matrix. Where the colour
    // is in the palette the plan is one entry and the area stays clean.
    struct Plan {
        std::array<uint8_t, 16> entries;
    };
    std::vector<int> planOf(64 * 64 * 64, -1);
    std::vector<Plan> plans;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const Rgb c = Clamped(At(canvas, x, y));
            const float r = c.r * 63.0f, g = c.g * 63.0f, b = c.b * 63.0f;
            // Pixels that round to the same 6-bit colour share a plan, built from the unrounded
            // colour of the first one met. The reference stays valid because planOf does not grow;
            // only plans does.
            int& slot = planOf[static_cast<size_t>((SixBit(c.r) << 12) | (SixBit(c.g) << 6) | SixBit(c.b))];
            if (slot < 0) {
                Plan plan{};
                float er = 0, eg = 0, eb = 0;
                for (int k = 0; k < 16; ++k) {
                    // Each pick aims at the colour plus the error left by the picks before it.
                    // With dither 1, a red of 11 and entries that differ only in red, 10 and then
                    // 14, the picks run 10, 10, 14, 10 and repeat, which averages 11. Dither 0
                    // picks the nearest entry sixteen times.
                    const int index = nearest(static_cast<int>(std::lround(r + er * dither)),
                                              static_cast<int>(std::lround(g + eg * dither)),
                                              static_cast<int>(std::lround(b + eb * dither)));
                    plan.entries[static_cast<size_t>(k)] = static_cast<uint8_t>(index);
                    er += r - palette[static_cast<size_t>(index * 3)];
                    eg += g - palette[static_cast<size_t>(index * 3 + 1)];
                    eb += b - palette[static_cast<size_t>(index * 3 + 2)];
                }
                std::stable_sort(plan.entries.begin(), plan.entries.end(), [&](uint8_t a, uint8_t e) {
                    return Luminance(EntryColour(palette, a)) < Luminance(EntryColour(palette, e));
                });
                slot = static_cast<int>(plans.size());
                plans.push_back(plan);
            }
            const Plan& plan = plans[static_cast<size_t>(slot)];
            // The matrix holds each rank from 0 to 15 once, so a full 4x4 block of one colour
            // shows its plan exactly. Pixel (0, 0) takes the darkest entry and (1, 0) the one of
            // rank 8.
            out[static_cast<size_t>(y * canvas.width + x)] = plan.entries[static_cast<size_t>(kBayer[(y & 3) * 4 + (x & 3)])];
        }
    }
    return out;
}

float SegmentDistance(Point p, Point a, Point b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float length = vx * vx + vy * vy;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // measures to the end, 5 away. A segment of no length counts as the point a.
    const float t = length > 0 ? Clamp01(((p.x - a.x) * vx + (p.y - a.y) * vy) / length) : 0.0f;
    const float dx = p.x - a.x - vx * t, dy = p.y - a.y - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

bool InEllipse(Point p, Point centre, float rx, float ry) {
    const float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
    return dx * dx + dy * dy < 1.0f;
}

// The width reaches to each side of the path, so the stroke is twice as wide. A negative endWidth
// means no taper, and a path of fewer than two points covers nothing.
bool OnStroke(Point p, const std::vector<Point>& path, float width, float endWidth) {
    if (endWidth < 0) endWidth = width;
    for (size_t i = 1; i < path.size(); ++i) {
        // The taper goes by segment, not by distance, and ends at endWidth: three points from
        // width 4 to 2 give segments of 3 and 2.
        const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        if (SegmentDistance(p, path[i - 1], path[i]) < width + (endWidth - width) * t) return true;
    }
    return false;
}

// An xorshift step maps zero to zero, so only a state other than zero gives a varying sequence.
uint32_t Random::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The upper 24 bits fit a float exactly, so the result stays below 1; converting all 32 could
// round up to 1.
float Random::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

// With n of zero or less no number is drawn, so the sequence does not move on.
int Random::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

namespace {

float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

}  // namespace

// Rounding down rather than towards zero keeps the cells even across zero: x = -0.25 lies in cell
// -1 at 0.75. The smoothed weights level the slope at the lattice points, which hides the cell
// edges.
float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * tx;
    const float bottom = Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so that the layers do not repeat one lattice at different
        // scales.
        sum += ValueNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(i) * 101u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Dividing by the total weight keeps the result within 0 to 1: three octaves weigh 1 + 0.5 +
    // 0.25 = 1.75. At least one octave is needed, or the weight is zero.
    return sum / weight;
}

}  // namespace art
