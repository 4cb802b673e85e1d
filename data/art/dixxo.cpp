// DIXXO.DAT: the group's mascot, a grinning monkey raytraced from
// ellipsoids, in a gold frame that fills the 71 x 75 box, outlined
// in ink on black, stored column by column.
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kColumns = 71;
constexpr int kRows = 75;
constexpr int kSamples = 3;  // per pixel and axis

enum Material { kFur, kFace, kMuzzle, kEyeWhite, kPupil, kInnerEar, kBrow, kTuft, kShirt };

struct Blob {
    Vec3 centre, radii;
    Material material;
};

// The head looks at the viewer; x to the right, y up, z toward the eye.
const Blob kBlobs[] = {
    {{0.00f, 0.02f, 0.00f}, {0.66f, 0.62f, 0.60f}, kFur},
    {{-0.70f, 0.06f, -0.10f}, {0.26f, 0.27f, 0.16f}, kFur},
    {{0.70f, 0.06f, -0.10f}, {0.26f, 0.27f, 0.16f}, kFur},
    {{-0.72f, 0.06f, 0.00f}, {0.16f, 0.17f, 0.10f}, kInnerEar},
    {{0.72f, 0.06f, 0.00f}, {0.16f, 0.17f, 0.10f}, kInnerEar},
    {{0.00f, 0.10f, 0.42f}, {0.47f, 0.30f, 0.24f}, kFace},
    {{0.00f, -0.25f, 0.38f}, {0.44f, 0.29f, 0.30f}, kMuzzle},
    {{0.00f, -1.34f, -0.35f}, {1.02f, 0.62f, 0.45f}, kShirt},
    {{-0.56f, -0.94f, -0.30f}, {0.40f, 0.30f, 0.36f}, kShirt},
    {{0.56f, -0.94f, -0.30f}, {0.40f, 0.30f, 0.36f}, kShirt},
    {{0.00f, -0.62f, -0.10f}, {0.22f, 0.22f, 0.22f}, kFur},
    {{-0.20f, 0.15f, 0.57f}, {0.16f, 0.17f, 0.10f}, kEyeWhite},
    {{0.20f, 0.15f, 0.57f}, {0.16f, 0.17f, 0.10f}, kEyeWhite},
    {{-0.19f, 0.11f, 0.68f}, {0.10f, 0.115f, 0.03f}, kPupil},
    {{0.19f, 0.11f, 0.68f}, {0.10f, 0.115f, 0.03f}, kPupil},
    {{-0.21f, 0.37f, 0.64f}, {0.16f, 0.07f, 0.10f}, kBrow},
    {{0.21f, 0.37f, 0.64f}, {0.16f, 0.07f, 0.10f}, kBrow},
    {{0.00f, 0.70f, 0.05f}, {0.10f, 0.22f, 0.10f}, kTuft},
    {{-0.14f, 0.66f, 0.02f}, {0.08f, 0.17f, 0.08f}, kTuft},
    {{0.14f, 0.66f, 0.02f}, {0.08f, 0.17f, 0.08f}, kTuft},
};

float HitBlob(const Ray& ray, const Blob& blob) {
    const Vec3 o{(ray.origin.x - blob.centre.x) / blob.radii.x, (ray.origin.y - blob.centre.y) / blob.radii.y,
                 (ray.origin.z - blob.centre.z) / blob.radii.z};
    const Vec3 d{ray.direction.x / blob.radii.x, ray.direction.y / blob.radii.y, ray.direction.z / blob.radii.z};
    const float a = Dot(d, d), b = Dot(o, d), c = Dot(o, o) - 1;
    const float disc = b * b - a * c;
    if (disc < 0) return -1;
    return (-b - std::sqrt(disc)) / a;
}

Vec3 BlobNormal(const Blob& blob, Vec3 p) {
    const Vec3 q = p - blob.centre;
    return Normalize({q.x / (blob.radii.x * blob.radii.x), q.y / (blob.radii.y * blob.radii.y),
                      q.z / (blob.radii.z * blob.radii.z)});
}

// The grin on the muzzle: a wide smile with a row of teeth.
Rgb MuzzleColour(Vec3 p) {
    const Rgb skin = Hex(0xffdcb4);
    const float x = p.x, y = p.y;
    const float upper = -0.27f + 0.55f * x * x;
    const float lower = -0.31f - 0.16f + 1.3f * x * x;
    if (std::fabs(x) < 0.34f && y < upper && y > lower) {
        if (y > upper - 0.06f) return Hex(0xfff4e0);  // teeth
        return y < lower + 0.07f ? Hex(0xc03040) : Hex(0x40080c);  // the mouth, the tongue at its floor
    }
    if (std::fabs(y - upper) < 0.035f && std::fabs(x) < 0.42f) return Hex(0x3a1006);  // the grin's line, two pixels
    for (float side : {-0.07f, 0.07f}) {
        const float dx = x - side, dy = y + 0.12f;
        if (dx * dx * 1.6f + dy * dy < 0.0011f) return Hex(0x402010);  // nostrils
    }
    return skin;
}

Rgb MaterialColour(Material material, Vec3 p) {
    switch (material) {
        case kFur:
        case kTuft: return Hex(0x8a4e20);
        case kFace: return Hex(0xffdcb4);
        case kMuzzle: return MuzzleColour(p);
        case kEyeWhite: return Hex(0xf8f8ff);
        case kPupil: return Hex(0x101018);
        case kInnerEar: return Hex(0xd89070);
        case kBrow: return Hex(0x200c04);
        case kShirt: return std::fmod(p.y + 4.0f, 0.30f) < 0.15f ? Hex(0xd02040) : Hex(0xf0f0f0);
    }
    return {};
}

// The blob a ray meets first, or none.
const Blob* HitHead(const Ray& ray, float& distance) {
    distance = 1e9f;
    const Blob* hit = nullptr;
    for (const Blob& blob : kBlobs) {
        const float t = HitBlob(ray, blob);
        if (t > 0 && t < distance) distance = t, hit = &blob;
    }
    return hit;
}

Rgb ShadeHead(const Ray& ray, const Blob& blob, float distance) {
    const Vec3 p = ray.origin + ray.direction * distance;
    const Vec3 n = BlobNormal(blob, p);
    const Vec3 toLight = Normalize({-0.5f, 0.6f, 0.8f});
    const Vec3 toEye = ray.direction * -1.0f;
    const Rgb base = MaterialColour(blob.material, p);
    const bool furry = blob.material == kFur || blob.material == kTuft;
    const float gloss = blob.material == kEyeWhite || blob.material == kPupil ? 60.0f : 14.0f;
    // Eyes and brows flat, so their shapes read when the badge is shown small.
    const bool flat = blob.material == kEyeWhite || blob.material == kPupil || blob.material == kBrow;
    const bool shirt = blob.material == kShirt;
    const float shine = furry || flat || shirt ? 0.0f : 0.45f;
    const float ambient = furry ? 0.28f : 0.38f;
    // Hard steps of light, as a pixel artist shades: shadow, body, light,
    // and on the face one more between shadow and body.
    const float light = flat ? 0.95f : ambient + 0.8f * Lambert(n, toLight);
    const bool skin = blob.material == kFace || blob.material == kMuzzle;
    float step = light < 0.55f ? 0.55f : (light < 0.9f ? 0.85f : 1.08f);
    if (skin && light >= 0.45f && light < 0.7f) step = 0.72f;
    if (shirt) step = light < 0.6f ? 0.72f : 1.0f;  // cloth in two tones
    const Rgb colour = base * step;
    const float glint = Specular(n, toLight, toEye, gloss) * shine;
    return Clamped(glint > 0.3f ? Mix(colour, Hex(0xffffff), 0.7f) : colour);
}

// The badge: a portrait in a bevelled gold frame with round corners that
// fills the box but for its outermost pixels, so that the trails the
// orbit leaves are unbroken ribbons of the frame.
constexpr float kCentreX = 35.5f, kCentreY = 37.5f, kHalfWidth = 34.5f, kHalfHeight = 36.5f;
constexpr float kCorner = 3.0f, kFrame = 4.0f;

// Signed distance in pixels to the frame's outer edge, negative inside.
float FrameDistance(float x, float y) {
    const float qx = std::fabs(x - kCentreX) - (kHalfWidth - kCorner);
    const float qy = std::fabs(y - kCentreY) - (kHalfHeight - kCorner);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

// The head's ray for a point of the box: shown rows are 1.16 times as tall as columns are wide.
Ray HeadRay(float x, float y) {
    const float scale = 31.0f;
    return Ray{{(x - kCentreX) / scale, (kCentreY - 7.0f - y) * 1.16f / scale, 5.0f}, {0, 0, -1}};
}

Rgb BadgeColour(float x, float y) {
    const float d = FrameDistance(x, y);
    if (d >= 0.0f) return {};
    if (d > -kFrame) {
        // Bevelled gold: the outer half faces up and left, the inner half down and right.
        const float e = 0.05f;
        const float gx = (FrameDistance(x + e, y) - FrameDistance(x - e, y)) / (2 * e);
        const float gy = (FrameDistance(x, y + e) - FrameDistance(x, y - e)) / (2 * e);
        const float across = -d / kFrame;  // 0 outer edge, 1 inner edge
        const float slope = across < 0.5f ? 1.0f : -1.0f;
        const float facing = (gx * -0.6f + gy * -0.8f) * slope;  // 1 toward the light
        const float light = Clamp01(0.5f + 0.42f * facing + 0.12f * std::sin(across * 3.14159f));
        // Five clean steps of gold, one per band of the bevel's light.
        return Gradient({Hex(0x4a2404), Hex(0x9a5c10), Hex(0xd89828), Hex(0xf8d060), Hex(0xfff8c8)},
                        std::floor(light * 4.99f) / 4.0f);
    }
    float distance = 0;
    const Ray ray = HeadRay(x, y);
    if (const Blob* blob = HitHead(ray, distance)) return ShadeHead(ray, *blob, distance);
    // The field behind the head: one flat sky blue.
    return Hex(0x2850b8);
}

// What a pixel of the box shows: outside, frame, field, or the head's material.
constexpr int kOutside = -3, kFramed = -2, kField = -1;

int ZoneAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return kOutside;
    const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
    const float d = FrameDistance(cx, cy);
    if (d >= 0.0f) return kOutside;
    if (d > -kFrame) return kFramed;
    float distance = 0;
    const Blob* blob = HitHead(HeadRay(cx, cy), distance);
    if (!blob) return kField;
    // Face and muzzle are one skin; ears and tufts are fur.
    switch (blob->material) {
        case kMuzzle: return kFace;
        case kTuft: return kFur;
        default: return blob->material;
    }
}

}  // namespace

RawPicture MakeMascot() {
    Canvas canvas = MakeCanvas(kColumns, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const int zone = ZoneAt(x, y);
            // The head one sample to a pixel, so its clusters stay hard;
            // the frame and field smoothed.
            if (zone >= 0) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                float distance = 0;
                const Ray ray = HeadRay(cx, cy);
                if (const Blob* blob = HitHead(ray, distance)) At(canvas, x, y) = ShadeHead(ray, *blob, distance);
                continue;
            }
            Rgb sum;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                    sum = sum + BadgeColour(static_cast<float>(x) + (i + 0.5f) / kSamples,
                                            static_cast<float>(y) + (j + 0.5f) / kSamples);
            At(canvas, x, y) = sum * (1.0f / (kSamples * kSamples));
        }
    // Outlines, as a pixel artist draws them: black around the badge, the
    // frame's inner edge and the head; dark brown between the head's parts,
    // on one side of each boundary only.
    const Rgb ink = Hex(0x100804), line = Hex(0x3a1806);
    for (int y = 1; y < kRows - 1; ++y)
        for (int x = 1; x < kColumns - 1; ++x) {
            const int here = ZoneAt(x, y);
            if (here == kOutside) continue;
            bool outer = false, inner = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int there = ZoneAt(x + dx, y + dy);
                outer = outer || there == kOutside || (here == kFramed && there == kField) ||
                        (here >= 0 && there == kField);
                const bool pupil = here == kPupil || there == kPupil;
                inner = inner || (here >= 0 && there >= 0 && here != there && !pupil && (dx + dy) > 0);
            }
            // The head's outline two pixels thick, so it holds when shown small.
            if (here >= 0 && !outer)
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        outer = outer || (dx * dx + dy * dy <= 5 && ZoneAt(x + dx, y + dy) == kField);
            if (outer) At(canvas, x, y) = ink;
            else if (inner) At(canvas, x, y) = line;
        }
    // A white catch-light in each pupil.
    for (int y = 1; y < kRows - 1; ++y)
        for (int x = 1; x < kColumns - 1; ++x)
            if (ZoneAt(x, y) == kPupil && ZoneAt(x - 1, y) != kPupil && ZoneAt(x, y - 1) != kPupil &&
                ZoneAt(x + 1, y) == kPupil && ZoneAt(x, y + 1) == kPupil)
                At(canvas, x + 1, y + 1) = Hex(0xffffff);

    RawPicture out;
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {});  // the background stays colour 0
    const std::vector<uint8_t> rows = Quantize(canvas, out.palette, candidates, 0.0f);
    out.bytes.assign(static_cast<size_t>(kColumns * kRows), 0);
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            out.bytes[static_cast<size_t>(kRows * i + j)] = rows[static_cast<size_t>(j * kColumns + i)];
    return out;
}

}  // namespace art
