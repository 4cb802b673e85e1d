// DIXXO.DAT: the group's mascot, a grinning monkey raytraced from
// ellipsoids, 71 x 75 on black, stored column by column.
#include <cmath>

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
    {{-0.21f, 0.12f, 0.36f}, {0.27f, 0.29f, 0.27f}, kFace},
    {{0.21f, 0.12f, 0.36f}, {0.27f, 0.29f, 0.27f}, kFace},
    {{0.00f, -0.25f, 0.38f}, {0.44f, 0.29f, 0.30f}, kMuzzle},
    {{0.00f, -1.02f, -0.35f}, {0.86f, 0.42f, 0.45f}, kShirt},
    {{0.00f, -0.62f, -0.10f}, {0.22f, 0.22f, 0.22f}, kFur},
    {{-0.19f, 0.15f, 0.57f}, {0.13f, 0.14f, 0.10f}, kEyeWhite},
    {{0.19f, 0.15f, 0.57f}, {0.13f, 0.14f, 0.10f}, kEyeWhite},
    {{-0.16f, 0.12f, 0.66f}, {0.065f, 0.075f, 0.03f}, kPupil},
    {{0.22f, 0.12f, 0.66f}, {0.065f, 0.075f, 0.03f}, kPupil},
    {{-0.22f, 0.37f, 0.52f}, {0.17f, 0.045f, 0.06f}, kBrow},
    {{0.22f, 0.41f, 0.50f}, {0.17f, 0.045f, 0.06f}, kBrow},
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
        if (y > upper - 0.05f) return Hex(0xfff4e0);  // teeth
        return Mix(Hex(0x500010), Hex(0xc02030), Clamp01((upper - y) / 0.12f - 0.2f));
    }
    if (std::fabs(y - upper) < 0.018f && std::fabs(x) < 0.40f) return Hex(0x602010);
    for (float side : {-0.07f, 0.07f}) {
        const float dx = x - side, dy = y + 0.12f;
        if (dx * dx * 1.6f + dy * dy < 0.0011f) return Hex(0x402010);  // nostrils
    }
    return skin;
}

Rgb MaterialColour(Material material, Vec3 p) {
    switch (material) {
        case kFur:
        case kTuft: return Mix(Hex(0x48240a), Hex(0x7a4420), FractalNoise(p.x * 9 + 4, p.y * 9 + 4, 3, 7));
        case kFace: return Hex(0xffdcb4);
        case kMuzzle: return MuzzleColour(p);
        case kEyeWhite: return Hex(0xf8f8ff);
        case kPupil: return Hex(0x101018);
        case kInnerEar: return Hex(0xd89070);
        case kBrow: return Hex(0x3a1c08);
        case kShirt: return std::fmod(p.y + 4.0f, 0.16f) < 0.08f ? Hex(0xd02040) : Hex(0xf0f0f0);
    }
    return {};
}

Rgb TraceMascot(const Ray& ray) {
    float nearest = 1e9f;
    const Blob* hit = nullptr;
    for (const Blob& blob : kBlobs) {
        const float t = HitBlob(ray, blob);
        if (t > 0 && t < nearest) nearest = t, hit = &blob;
    }
    if (!hit) return {};
    const Vec3 p = ray.origin + ray.direction * nearest;
    const Vec3 n = BlobNormal(*hit, p);
    const Vec3 toLight = Normalize({-0.5f, 0.6f, 0.8f});
    const Vec3 toEye = ray.direction * -1.0f;
    const Rgb base = MaterialColour(hit->material, p);
    const float gloss = hit->material == kEyeWhite || hit->material == kPupil ? 60.0f : 14.0f;
    const float shine = hit->material == kFur || hit->material == kTuft ? 0.15f : 0.55f;
    const float ambient = hit->material == kFur || hit->material == kTuft ? 0.16f : 0.3f;
    Rgb colour = base * (ambient + 0.85f * Lambert(n, toLight));
    colour = colour + Rgb{1, 1, 1} * (shine * Specular(n, toLight, toEye, gloss));
    // A cool rim light from behind, as the chrome pictures have.
    const float rim = std::pow(1.0f - std::max(0.0f, Dot(n, toEye)), 3.0f);
    colour = colour + Hex(0x4070ff) * (rim * 0.55f);
    return Clamped(colour);
}

}  // namespace

RawPicture MakeMascot() {
    Canvas canvas = MakeCanvas(kColumns, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            Rgb sum;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    // Shown pixels are 1.2 times as tall as wide: a row spans more of the head.
                    const float sx = (static_cast<float>(x) + (i + 0.5f) / kSamples - 35.5f) / 36.0f;
                    const float sy = (37.5f - static_cast<float>(y) - (j + 0.5f) / kSamples) * 1.2f / 36.0f;
                    sum = sum + TraceMascot(Ray{{sx * 1.0f, sy - 0.10f, 5.0f}, {0, 0, -1}});
                }
            // The bust fades out toward the bottom, so the picture's border stays black.
            const float fade = Clamp01(static_cast<float>(kRows - 2 - y) / 10.0f);
            At(canvas, x, y) = sum * (fade / (kSamples * kSamples));
        }

    RawPicture out;
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {});  // the background stays colour 0
    const std::vector<uint8_t> rows = Quantize(canvas, out.palette, candidates, 0.6f);
    out.bytes.assign(static_cast<size_t>(kColumns * kRows), 0);
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            out.bytes[static_cast<size_t>(kRows * i + j)] = rows[static_cast<size_t>(j * kColumns + i)];
    return out;
}

}  // namespace art
