// members.pcx: the members page. On the left, mountains under a setting
// sun mirrored in a lake, the first stars above; on the right, columns 182
// to 319 are a calm dark panel for the member list (typed at columns
// 188-315, rows 15-185). Palette 8: 185 and 120 are the texts' colours,
// 195 and 130 their flashes. The palette runs from dark to bright, so the
// picture still reads when the end part turns it into a grey ramp.
#include <cmath>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kPanelLeft = 182;
constexpr int kHorizon = 136;
constexpr float kSunX = 92.0f, kSunY = 104.0f, kSunRadius = 34.0f;

Rgb SkyColour(float x, float y) {
    Rgb sky = Gradient({Hex(0x100828), Hex(0x401850), Hex(0xa03060), Hex(0xf07040), Hex(0xffc060)},
                       Clamp01(y / kHorizon));
    const float dx = x - kSunX, dy = (y - kSunY) * 1.2f;
    const float d = std::sqrt(dx * dx + dy * dy);
    sky = sky + Hex(0xff8040) * (0.35f * std::exp(-d / 40.0f));
    // The sun, flattened a little where it sinks into the haze.
    if (d < kSunRadius) sky = Mix(Hex(0xfff8a0), Hex(0xff6048), Clamp01((y - (kSunY - kSunRadius)) / (2 * kSunRadius)));
    return sky;
}

// Height of ridge k (0 the farthest) above the horizon at column x.
float Ridge(int k, float x) {
    const float scale = 0.014f + 0.01f * static_cast<float>(k);
    const float height = 58.0f - 16.0f * static_cast<float>(k);
    const float u = x * scale + static_cast<float>(k) * 7.3f, v = static_cast<float>(k) * 3.1f;
    const uint32_t seed = 31u + static_cast<uint32_t>(k);
    // Ridged noise gives the peaks their sharp crests.
    const float ridged = 1.0f - std::fabs(2.0f * FractalNoise(u, v, 5, seed) - 1.0f);
    return height * (0.65f * ridged * ridged + 0.35f * FractalNoise(u * 3.0f, v, 4, seed + 9u)) + 3.0f;
}

Rgb LandColour(float x, float y) {
    Rgb colour = SkyColour(x, y);
    const Rgb tint[] = {Hex(0x603060), Hex(0x382048), Hex(0x1c1030)};
    for (int k = 0; k < 3; ++k) {
        const float top = kHorizon - Ridge(k, x) * (1.0f - 0.25f * static_cast<float>(k));
        if (y >= top) {
            const float rim = SmoothStep(3.0f, 0.0f, y - top);  // the sun catches the ridge line
            const float rock = FractalNoise(x * 0.15f, y * 0.3f, 3, 77u + static_cast<uint32_t>(k));
            colour = Mix(tint[k] * (0.8f + 0.4f * rock), Hex(0xff9060), rim * 0.5f / static_cast<float>(k + 1));
        }
    }
    return colour;
}

Rgb Scene(float x, float y) {
    if (y < kHorizon) return LandColour(x, y);
    // The lake mirrors the land, rippled and darker.
    const float depth = y - kHorizon;
    const float ripple = std::sin(depth * depth * 0.05f + x * 0.05f) * (1.0f + depth * 0.06f);
    const float mirrored = kHorizon - depth - 1.0f;
    return LandColour(x + ripple, mirrored) * (0.55f - 0.003f * depth) + Hex(0x080420);
}

}  // namespace

Picture MakeMembersPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    PaintFourSamples(canvas, 0, 0, kPanelLeft - 1, kScreenHeight, Scene);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = kPanelLeft - 1; x < kScreenWidth; ++x) {
            const float t = static_cast<float>(y) / (kScreenHeight - 1);
            At(canvas, x, y) = Mix(Hex(0x0c0618), Hex(0x06040e), t);
            if (x == kPanelLeft - 1 || x == kPanelLeft) At(canvas, x, y) = Hex(0xc06070);
        }

    // The first stars over the dusk; the page's words are all typed.
    Random random{0x3e3be75u};
    for (int i = 0; i < 70; ++i) {
        const int x = random.Below(kPanelLeft - 4), y = random.Below(60);
        BlendPixel(canvas, x, y, Hex(0xfff0e0), (0.25f + 0.6f * random.Unit()) * (1.0f - static_cast<float>(y) / 70.0f));
    }

    Picture out;
    SetEntry(out.palette, 185, Hex(0xffd060));
    SetEntry(out.palette, 195, Hex(0xffffff));
    SetEntry(out.palette, 120, Hex(0xa0d8ff));
    SetEntry(out.palette, 130, Hex(0xf0ffff));
    const std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, {120, 130, 185, 195});
    out.pixels = Quantize(canvas, out.palette, candidates, 0.6f);
    return out;
}

}  // namespace art
