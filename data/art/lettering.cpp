/*
 * Builds coverage masks for letters and turns them into metal-looking art in two separate ways.
 * RenderLettering gets its mask from FreeType; BlurMask, GrowMask and ScaleMask derive new masks
 * from it, and PaintChrome combines them to blend shadow, outline and reflections straight onto a
 * canvas. RasterizeLetter instead samples polygon letters, and ShadeMetal turns such a mask into
 * palette indices whose colours FillMetal stores, so those two must agree on the index layout.
 * Masks are row-major floats, 0 for empty and 1 for full, and share MaskAt for reading.
 */
#include "data/art/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#ifndef ART_FONT_DIR
// A build may define its own directory; it has to hold the three DejaVu files that FontPath names.
#define ART_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace art {

// Reading outside the mask gives 0, so the neighbourhood loops below can run past a border without
// their own checks. The border therefore acts as empty space: blurs fade towards it and slopes
// fall off at it.
float MaskAt(const Mask& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return 0.0f;
    return mask.value[static_cast<size_t>(y * mask.width + x)];
}

Mask MakeMask(int width, int height) {
    return Mask{width, height, std::vector<float>(static_cast<size_t>(width * height), 0.0f)};
}

namespace {

std::string FontPath(Typeface face) {
    const std::string dir = ART_FONT_DIR;
    switch (face) {
        case Typeface::SerifBold: return dir + "/DejaVuSerif-Bold.ttf";
        case Typeface::MonoBold: return dir + "/DejaVuSansMono-Bold.ttf";
        case Typeface::SansBold: break;
    }
    // SansBold leaves the switch by its break and lands here, as would a value outside the
    // enumeration.
    return dir + "/DejaVuSans-Bold.ttf";
}

// The face and library of one rendering, released on every road out.
struct FontHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because FT_Done_FreeType also destroys the faces its library still owns,
    // and releasing the face after that would touch freed memory. The null checks cover a start
    // that failed halfway.
    ~FontHandles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

// Draws the text glyph by glyph on an oversized canvas, then crops it to the inked pixels plus
// margin on each side. The string is read byte by byte, each byte being one character code from 0
// to 255. Throws if FreeType or the font file cannot be opened.
Mask RenderLettering(const std::string& text, Typeface typeface, int pixelHeight, float squeeze, int tracking,
                     int margin, float weight) {
    FontHandles font;
    const std::string path = FontPath(typeface);
    if (FT_Init_FreeType(&font.library) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(font.library, path.c_str(), 0, &font.face) != 0)
        throw std::runtime_error("cannot read the font " + path + " (Debian package fonts-dejavu-core)");
    FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelHeight));
    // FreeType matrices are 16.16 fixed point, so 0x10000 is 1.0 and a squeeze of 0.5 becomes
    // 32768. Only x is scaled. The transform is applied when a glyph is loaded and covers its
    // advance too, so squeezed letters also move closer together.
    FT_Matrix matrix{static_cast<FT_Fixed>(squeeze * 65536.0f), 0, 0, 0x10000};
    FT_Set_Transform(font.face, &matrix, nullptr);

    const int baseline = pixelHeight + margin;
    const int width = static_cast<int>(text.size()) * (pixelHeight * 2 + tracking) + 2 * margin + 8;
    Mask canvas = MakeMask(width, pixelHeight * 2 + 2 * margin);
    // The pen counts in 64ths of a pixel, as FreeType's advances do. With a margin of 4 it starts
    // at 384, which is pixel 6.
    long pen = static_cast<long>(margin + 2) * 64;
    for (unsigned char ch : text) {
        // Emboldening needs an outline, hence no embedded bitmaps. A character that fails to load
        // is skipped without moving the pen, so it leaves no gap.
        if (FT_Load_Char(font.face, ch, FT_LOAD_NO_BITMAP) != 0) continue;
        const FT_GlyphSlot glyph = font.face->glyph;
        // This must come between loading and rendering, while the slot still holds an outline. It
        // leaves the slot's advance alone, so a heavier weight narrows the gaps between letters;
        // tracking can make up for that.
        if (weight != 0.0f) FT_Outline_Embolden(&glyph->outline, static_cast<FT_Pos>(weight * 64.0f));
        if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(pen / 64) + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
                // Rows are pitch bytes apart, which may be more than the bitmap's width.
                const float v = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column] / 255.0f;
                float& dst = canvas.value[static_cast<size_t>(y * canvas.width + x)];
                // Where neighbouring glyphs overlap, the stronger coverage wins; adding them could
                // go above 1.
                dst = std::max(dst, v);
            }
        }
        // The fraction of a pixel stays in the pen although each glyph is placed on a whole pixel,
        // so rounding errors do not add up along the word. Tracking is in whole pixels and is not
        // squeezed.
        pen += glyph->advance.x + tracking * 64;
    }

    int minX = canvas.width, minY = canvas.height, maxX = -1, maxY = -1;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (MaskAt(canvas, x, y) > 0.0f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // No pixel was inked, as with an empty string or only spaces, so the box is still inside out
    // and must not be used for a size.
    if (maxX < 0) return MakeMask(2 * margin, 2 * margin);
    Mask out = MakeMask(maxX - minX + 1 + 2 * margin, maxY - minY + 1 + 2 * margin);
    // The baseline moves with the crop. With pixelHeight 20 and margin 2 it lies at row 22; if the
    // first inked row is 7, it becomes 22 - 7 + 2 = 17.
    out.baseline = baseline - minY + margin;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            out.value[static_cast<size_t>((y - minY + margin) * out.width + (x - minX + margin))] =
                MaskAt(canvas, x, y);
    return out;
}

// Three passes of a box blur come close to a Gaussian. Each pass runs along rows from a into b,
// then down columns from b back into a, so the cost grows with the radius and not its square. Ink
// spreads up to 3 * radius pixels, and what would pass the border is lost. A radius of 0 or less
// returns a plain copy.
Mask BlurMask(const Mask& mask, int radius) {
    Mask a = mask;
    if (radius <= 0) return a;
    Mask b = MakeMask(mask.width, mask.height);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += MaskAt(a, x + k, y);
                b.value[static_cast<size_t>(y * a.width + x)] = sum * scale;
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += MaskAt(b, x, y + k);
                a.value[static_cast<size_t>(y * a.width + x)] = sum * scale;
            }
    }
    return a;
}

// Each pixel takes the strongest coverage within a disc around it, which thickens the shape and
// keeps its soft edge. The result has the source's size, so the mask needs an empty margin at
// least as wide as the radius or the growth is cut off.
Mask GrowMask(const Mask& mask, int radius) {
    Mask out = MakeMask(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float best = 0;
            // Adding radius to the squared limit rounds the disc outward. Radius 1 gives a limit
            // of 2 and takes in the diagonals; radius 2 gives 6, which admits (2,1) at 5 but not
            // (2,2) at 8.
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius) best = std::max(best, MaskAt(mask, x + dx, y + dy));
            out.value[static_cast<size_t>(y * mask.width + x)] = best;
        }
    return out;
}

Mask ScaleMask(const Mask& mask, int width, int height) {
    Mask out = MakeMask(width, height);
    if (mask.width == 0 || mask.height == 0) return out;
    // Box filter over the source area of each target pixel.
    const float sx = static_cast<float>(mask.width) / static_cast<float>(width);
    // Each target pixel averages a 4 by 4 grid of points spread over its source area. Halving a
    // width of 100 gives sx = 2, and target column 3 samples 6.25, 6.75, 7.25 and 7.75, so source
    // columns 6, 6, 7 and 7. Shrinking by more than four times steps over some source pixels.
    const float sy = static_cast<float>(mask.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            int n = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const int px = static_cast<int>((static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4) * sx);
                    const int py = static_cast<int>((static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4) * sy);
                    sum += MaskAt(mask, px, py);
                    ++n;
                }
            out.value[static_cast<size_t>(y * width + x)] = sum / static_cast<float>(n);
        }
    return out;
}

// The mask's upper left corner lands at x, y. Coverage times opacity is the blend strength, so
// soft edges mix with what is already on the canvas.
void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, float opacity) {
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i) {
            const float a = MaskAt(mask, i, j) * opacity;
            if (a > 0) BlendPixel(canvas, x + i, y + j, colour, a);
        }
}

// Paints from back to front: shadow, outline, letter faces, then the glint. The order matters
// because each layer covers part of the one before. The mask's margin has to leave room for
// outlineWidth, and for 3 pixels more with a soft shadow, since its blur of radius 1 runs three
// passes.
void PaintChrome(Canvas& canvas, const Mask& mask, int x, int y, const ChromeStyle& style) {
    const Mask outline = GrowMask(mask, style.outlineWidth);
    if (style.shadowAlpha > 0) {
        const Mask cast = style.softShadow ? BlurMask(outline, 1) : outline;
        PaintMask(canvas, cast, x + style.shadowOffset, y + style.shadowOffset, style.shadow, style.shadowAlpha);
    }
    PaintMask(canvas, outline, x, y, style.outline);

    // The blurred mask serves as a height map: it climbs from the letter's edge inward and levels
    // out in wide strokes, which gives the bevel its slope.
    const Mask height = BlurMask(mask, style.bevel);
    int top = mask.height, bottom = 0;
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (MaskAt(mask, i, j) > 0.5f) top = std::min(top, j), bottom = std::max(bottom, j);
    // At least 1, so that dividing by it holds for ink one row high or for none at all.
    const float span = static_cast<float>(std::max(1, bottom - top));
    // The environment's first half is the sky, the rest the ground: they
    // meet in one hard horizon that runs straight through the whole word.
    const size_t split = (style.environment.size() + 1) / 2;
    // An odd count gives the sky the extra colour: five colours split into three and two. A single
    // colour leaves the ground empty, and the sky's gradient then serves the whole letter.
    const std::vector<Rgb> sky(style.environment.begin(), style.environment.begin() + static_cast<std::ptrdiff_t>(split));
    const std::vector<Rgb> ground(style.environment.begin() + static_cast<std::ptrdiff_t>(split), style.environment.end());
    const float lx = -0.45f, ly = -0.65f, lz = 0.62f;  // light from the upper left, in front
    float bestGlint = -1;
    int glintX = 0, glintY = 0;
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i) {
            // The letters' own edge is hard; only the outline round them is smoothed.
            if (MaskAt(mask, i, j) < 0.5f) continue;
            // The surface normal comes from the height difference between opposite neighbours, and
            // relief exaggerates it. At an upper edge the height grows with j, so ny is negative
            // and the normal points up the screen, towards the light.
            float nx = -(MaskAt(height, i + 1, j) - MaskAt(height, i - 1, j)) * style.relief;
            float ny = -(MaskAt(height, i, j + 1) - MaskAt(height, i, j - 1)) * style.relief;
            float nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= length, ny /= length, nz /= length;
            // This mirrors the viewing direction (0, 0, 1) about the normal. On a flat face the
            // normal is (0, 0, 1) too, so ry is 0 and the colour depends on the row alone.
            const float ry = 2 * nz * ny;
            const float rx = 2 * nz * nx, rz = 2 * nz * nz - 1;
            const float row = (static_cast<float>(j - top)) / span;
            // The bevel bends the reflection a little, never across the horizon,
            // which is one straight row through every letter.
            const float level = row * 0.8f + 0.1f, t = level + ry * 0.12f;
            // The unbent level picks the half, and only the place within it uses the bent t. A
            // flat pixel a quarter of the way down has level 0.3 and reads the sky at 0.6. The
            // clamp keeps a bent value from running off its gradient.
            Rgb colour = level < 0.5f || ground.empty() ? Gradient(sky, Clamp01(t * 2.0f))
                                                        : Gradient(ground, Clamp01(t * 2.0f - 1.0f));
            // Edges that face the lamp lit, those turned away dark, in hard steps.
            const float facing = nx * lx + ny * ly;
            // Flat faces have a facing of 0 and lie between the two thresholds, so they keep the
            // plain reflection.
            if (style.bevelLight > 0 && facing > 0.18f) colour = Mix(colour, style.highlight, style.bevelLight);
            if (style.bevelLight > 0 && facing < -0.18f) colour = Mix(colour, style.outline, style.bevelLight);
            BlendPixel(canvas, x + i, y + j, Clamped(colour), 1.0f);
            // The score is how well the reflection meets the light, less a strong penalty for
            // being low and a slight one for being far right. On equal scores the first pixel
            // found stays.
            const float glint = rx * lx + ry * ly + rz * lz - 0.6f * row - 0.002f * static_cast<float>(i);
            if (glint > bestGlint) bestGlint = glint, glintX = i, glintY = j;
        }
    // One glint on the whole word, high on a bevel that meets the light
    // squarely, toward the left: a white point with a four-armed star.
    if (!style.glint || bestGlint < 0) return;
    // The star is drawn after the loop, since later letter pixels would otherwise cover its arms.
    // A span of 40 gives arms of 5 pixels.
    const int arm = std::max(2, static_cast<int>(span) / 8);
    BlendPixel(canvas, x + glintX, y + glintY, style.highlight, 1.0f);
    for (int d = 1; d <= arm; ++d) {
        // Dividing by arm + 1 keeps the last pixel faintly visible: with arms of 5 the strength
        // falls from 5/6 to 1/6.
        const float fade = 1.0f - static_cast<float>(d) / static_cast<float>(arm + 1);
        for (const auto& [dx, dy] : {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}})
            BlendPixel(canvas, x + glintX + dx, y + glintY + dy, style.highlight, fade);
    }
}

}  // namespace art

namespace art {

// Lists eight corners clockwise on screen, starting on the top edge. Each cut takes the same
// length from both sides of its corner, so it runs at 45 degrees. A cut of 0 doubles a point,
// which InPolygon tolerates because an edge without height is never counted.
Polygon ChamferedBox(float left, float top, float right, float bottom, float topLeft, float topRight,
                     float bottomRight, float bottomLeft) {
    return {{left + topLeft, top},         {right - topRight, top},       {right, top + topRight},
            {right, bottom - bottomRight}, {right - bottomRight, bottom}, {left + bottomLeft, bottom},
            {left, bottom - bottomLeft},   {left, top + topLeft}};
}

Polygon Box(float left, float top, float right, float bottom, float topLeft, float topRight, float bottomRight,
            float bottomLeft) {
    return ChamferedBox(left, top, right, bottom, topLeft, topRight, bottomRight, bottomLeft);
}

// Even-odd test: a ray from p to the right flips the answer at each edge it crosses. An empty
// polygon never enters the loop and gives false.
bool InPolygon(Point p, const Polygon& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        // The comparison is strict on one side only, so a ray through a shared corner does not
        // count a passing outline twice. It also rules out level edges before the division by b.y
        // - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The silhouette bounds the letter and starts out as solid ink. Pieces then apply in order and the
// last one holding the point decides, so a solid piece listed after a cut can put a bar back into
// the hole.
bool InLetter(const LetterShape& shape, Point p) {
    if (!InPolygon(p, shape.silhouette)) return false;
    bool ink = true;
    for (const LetterPiece& piece : shape.pieces)
        if (InPolygon(p, piece.polygon)) ink = !piece.cut;
    return ink;
}

// Tests 16 points per pixel, so coverage comes in steps of 1/16. The shape's origin falls on the
// upper left corner of pixel (left, top). ShadeMetal counts a pixel as ink from 0.5, which is 8
// hits.
Mask RasterizeLetter(const LetterShape& shape, int width, int height, int left, int top) {
    Mask out = MakeMask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int b = 0; b < 4; ++b)
                for (int a = 0; a < 4; ++a)
                    hits += InLetter(shape, {static_cast<float>(x - left) + (static_cast<float>(a) + 0.5f) / 4,
                                             static_cast<float>(y - top) + (static_cast<float>(b) + 0.5f) / 4});
            out.value[static_cast<size_t>(y * width + x)] = static_cast<float>(hits) / 16.0f;
        }
    return out;
}

namespace {

// The nearest level of a ramp of count steps at place 0..1: whole runs
// of one colour, whose edges follow the horizon's hills.
int RampLevel(float place, int count) {
    // Rounding to the nearest level gives the first and last steps half the width of the others.
    // With five levels, 0.3 becomes 1.2 and so level 1, while 0.4 becomes 1.6 and so level 2.
    return std::clamp(static_cast<int>(std::lround(Clamp01(place) * static_cast<float>(count - 1))), 0, count - 1);
}

}  // namespace

// Stores a colour for the indices that ShadeMetal writes. Sky levels start at kFace with the
// ground levels right behind them, and a change to that order has to be made in both functions.
void FillMetal(Palette& palette, const MetalColours& c) {
    using namespace metal;
    SetEntry(palette, kOutline, c.outline);
    SetEntry(palette, kDepthBottom, c.depthBottom);
    SetEntry(palette, kDepthSide, c.depthSide);
    SetEntry(palette, kDepthCorner, c.depthCorner);
    SetEntry(palette, kDepthLow, c.depthLow);
    std::vector<Rgb> face;
    for (int k = 0; k < kSkyLevels; ++k) face.push_back(Gradient(c.sky, static_cast<float>(k) / (kSkyLevels - 1)));
    for (int k = 0; k < kGroundLevels; ++k)
        face.push_back(Gradient(c.ground, static_cast<float>(k) / (kGroundLevels - 1)));
    for (size_t k = 0; k < face.size(); ++k) SetEntry(palette, kFace + static_cast<int>(k), face[k]);
    // Each bevel level follows the face a quarter of the way down its half.
    const int half = kBevelLevels / 2;
    // The first half of the bevel levels belongs to the sky and the second to the ground, each
    // sampled at the middle of its step. Four levels would give places 0.25 and 0.75 in each half.
    // The split relies on an even count.
    for (int b = 0; b < kBevelLevels; ++b) {
        const bool sky = b < half;
        const float place = (static_cast<float>(b % half) + 0.5f) / half;
        const Rgb base = sky ? Gradient(c.sky, place) : Gradient(c.ground, place);
        SetEntry(palette, kLitBevel + b, Mix(base, c.light, c.lit));
        SetEntry(palette, kDarkBevel + b, Mix(base, c.dark, c.shade));
    }
    SetEntry(palette, kShine, c.shine);
    SetEntry(palette, kGlint, c.glint);
    SetEntry(palette, kDeepShadow, c.deepShadow);
    SetEntry(palette, kColdRim, c.coldRim);
}

// Returns one palette index per pixel, with 0 for background. The passes build on each other:
// letter faces and bevels, then the depth behind them, then an outline round both, then smoothed
// steps, and the glints on top. The ink needs empty room to the right and below for the depth plus
// the outline, because writes outside the mask are dropped.
std::vector<uint8_t> ShadeMetal(const Mask& ink, int top, int rows, const MetalStyle& style) {
    using namespace metal;
    const int w = ink.width, h = ink.height;
    std::vector<uint8_t> out(static_cast<size_t>(w * h), 0);
    const auto inside = [&](int x, int y) { return MaskAt(ink, x, y) >= 0.5f; };
    const auto set = [&](int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < w && y < h) out[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(index);
    };
    const auto get = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h ? out[static_cast<size_t>(y * w + x)] : uint8_t{0};
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y)) continue;
            // The hills repeat across the width, and each value lifts the horizon in its column.
            // With top 10, rows 40, horizon 0.5 and a rise of 2, it lies at 10 + 20 - 2 = 28; row
            // 20 is then (20.5 - 10) / 18, about 0.58 down the sky.
            const int rise = style.hills.empty() ? 0 : style.hills[static_cast<size_t>(x) % style.hills.size()];
            const float horizon = static_cast<float>(top) + style.horizon * static_cast<float>(rows) - static_cast<float>(rise);
            const float row = static_cast<float>(y) + 0.5f;
            const bool sky = row < horizon;
            const float foot = static_cast<float>(top + rows);
            float place = sky ? (row - static_cast<float>(top)) / (horizon - static_cast<float>(top))
                              : (row - horizon) / (foot - horizon);
            // Ink below the foot runs the ground ramp backwards from its end. With a footFade of
            // 10, half a row past the foot gives 0.95.
            if (style.footFade > 0 && row > foot) place = 1.0f - (row - foot) / style.footFade;
            const bool up = !inside(x, y - 1), left = !inside(x - 1, y);
            const bool down = !inside(x, y + 1), right = !inside(x + 1, y);
            const int half = kBevelLevels / 2;
            const int bevel = (sky ? 0 : half) + std::clamp(static_cast<int>(Clamp01(place) * half), 0, half - 1);
            // Pixels open only to the upper left are lit and those open only to the lower right
            // are dark. A thin stroke open on both sides matches neither and keeps the face
            // colour. A pixel closed on four sides but open at its lower right diagonal also goes
            // dark, which joins the dark edges round an inner corner.
            int index;
            if ((up || left) && !(down || right))
                index = up && left ? kShine : kLitBevel + bevel;
            else if ((down || right) && !(up || left))
                // A cut corner's steps take one shade, so its edge reads as one line.
                index = down && !right && !sky && place > 0.75f ? kColdRim : kDarkBevel + bevel;
            else if (!(up || left || down || right) && !inside(x + 1, y + 1))
                index = kDarkBevel + bevel;
            else if (sky)
                index = kFace + RampLevel(place, kSkyLevels);
            else
                index = kFace + kSkyLevels + RampLevel(place, kGroundLevels);
            set(x, y, index);
        }
    // The depth: the letter pushed back down and to the right, its floor
    // under each lower edge and its side along each right edge.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (inside(x, y)) continue;
            bool behind = false;
            // A pixel belongs to the depth if stepping up and left along the diagonal meets ink
            // within style.depth steps.
            for (int k = 1; k <= style.depth; ++k) behind = behind || inside(x - k, y - k);
            if (!behind) continue;
            int below = 0, beside = 0;
            // Counting down leaves the nearest distance in each variable: ink 2 and 3 rows above
            // sets 3, then 2. A 0 means no ink within reach in that direction.
            for (int k = style.depth; k >= 1; --k) {
                if (inside(x, y - k)) below = k;
                if (inside(x - k, y)) beside = k;
            }
            // Under a cut corner the depth is one face turned down and to
            // the right, neither floor nor side.
            // A steep diagonal's side takes the side's two shades all the
            // way down, not a corner at every step: where the ink two rows
            // up reaches no further right, the edge above is steeper than
            // a cut corner.
            const bool steep = !inside(x + 1, y - 2) && !inside(x - 1, y - 2);
            // The order of these cases matters, as the steep diagonals must be caught before the
            // general corner case takes them.
            if (below == 1 && beside == 1 && !inside(x + 1, y - 2)) set(x, y, kDepthSide);
            else if (!below && !beside && steep) set(x, y, kDeepShadow);
            else if (below && beside) set(x, y, kDepthCorner);
            else if (below) set(x, y, below == 1 ? kDepthBottom : kDepthLow);
            else if (beside) set(x, y, beside == 1 ? kDepthSide : kDeepShadow);
            else set(x, y, kDepthCorner);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (get(x, y) != 0) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Outline pixels do not count as neighbours. The pass writes into the array it
                    // reads, and without this test the outline would spread on from its own
                    // pixels.
                    const uint8_t n = get(x + dx, y + dy);
                    edge = edge || (n != 0 && n != kOutline);
                }
            if (edge) out[static_cast<size_t>(y * w + x)] = kOutline;
        }
    // A steep diagonal's outer steps smoothed by hand: where the edge
    // steps one column in the outline's corner, that pixel takes the
    // edge's own colour darkened, between the metal and the outline.
    const auto smoothed = [&](uint8_t n) -> int {
        // Finds the dark bevel shade for a metal index, keeping sky with sky and ground with
        // ground. The range tests rely on the ground levels filling the space between kFace +
        // kSkyLevels and kLitBevel. An index outside the ranges gives 0, and the outline pixel
        // then stays as it is.
        if (n >= kLitBevel && n < kLitBevel + kBevelLevels) return kDarkBevel + (n - kLitBevel);
        if (n >= kDarkBevel && n < kDarkBevel + kBevelLevels) return n;
        if (n >= kFace && n < kFace + kSkyLevels) return kDarkBevel + (n - kFace) * (kBevelLevels / 2) / kSkyLevels;
        if (n >= kFace + kSkyLevels && n < kLitBevel)
            return kDarkBevel + kBevelLevels / 2 + (n - kFace - kSkyLevels) * (kBevelLevels / 2) / kGroundLevels;
        return 0;
    };
    std::vector<std::pair<size_t, int>> steps;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (get(x, y) != kOutline || !inside(x, y + 1)) continue;
            // Holds the column of the ink pixel whose colour is borrowed. For an outline pixel at
            // (5, 5) with ink at (5, 6), (6, 5) and (6, 4) but none at (4, 6), that is column 6.
            int from = 0;
            // The edge facing up and left, or up and right, rising a column a step.
            if (inside(x + 1, y) && inside(x + 1, y - 1) && !inside(x - 1, y + 1)) from = x + 1;
            if (inside(x - 1, y) && inside(x - 1, y - 1) && !inside(x + 1, y + 1)) from = x - 1;
            if (from == 0) continue;
            if (const int index = smoothed(get(from, y))) steps.emplace_back(static_cast<size_t>(y * w + x), index);
        }
    for (const auto& [at, index] : steps) out[at] = static_cast<uint8_t>(index);
    // Stars of light: a white point, arms of shine that reach past the
    // letter onto the dark, and a lit ring where they leave it.
    for (const Point& star : style.glints) {
        // Glints come last so that no outline is drawn round their arms. Fractions of the position
        // are dropped, and set ignores arm pixels that fall outside the mask.
        const int gx = static_cast<int>(star.x), gy = static_cast<int>(star.y);
        set(gx, gy, kGlint);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            for (int d = 1; d <= 3; ++d) set(gx + dx * d, gy + dy * d, d < 3 ? kShine : kLitBevel);
        // The four diagonal neighbours brighten only where something is already drawn, so a star
        // near the edge does not grow into a block on the background.
        for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}})
            if (get(gx + dx, gy + dy) != 0) set(gx + dx, gy + dy, kLitBevel + 1);
    }
    return out;
}

}  // namespace art
