// DIXXO.DAT: the group's mascot, a grinning monkey in a striped shirt on a
// sky blue wall, its head drawn large to fill a navy and gold frame that
// reaches the 71 x 75 box's edge, stored column by column. Drawn as a pixel
// artist draws a sprite: areas shaded in a few hard tones, dark outlines,
// the face's shapes mirrored about the middle column and lit from the top
// left.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kColumns = 71;
constexpr int kRows = 75;
constexpr float kMiddle = 35.5f;  // the middle column's centre: the face mirrors about it
constexpr float kSquat = 0.93f;  // the drawing's height to its width
constexpr int kRim = 5;          // the frame's band: as deep as the orbit's trails ever show of it
// Inside it, one pixel of bevel between the band and the wall.

// What a pixel shows.
enum Zone {
    kOutside, kRimTop, kRimLeft, kRimRight, kRimBottom, kField, kFur, kInnerEar, kFace,
    kEyeWhite, kPupil, kGlint, kNostril, kMouth, kTeeth, kShirtRed, kShirtWhite, kCollar, kNeck,
};

bool IsFrame(Zone z) { return z >= kRimTop && z <= kRimBottom; }

// The frame: four bands mitred at the corners. The band a pixel of the
// frame belongs to.
Zone BandAt(int x, int y) {
    const int left = x, right = kColumns - 1 - x, top = y, bottom = kRows - 1 - y;
    const int nearest = std::min({left, right, top, bottom});
    if (top == nearest && top <= left && top < right) return kRimTop;
    if (left == nearest && left < bottom) return kRimLeft;
    if (bottom == nearest && bottom <= right) return kRimBottom;
    return right == nearest && right < top ? kRimRight : (left == nearest ? kRimLeft : kRimTop);
}

Zone FrameZone(int x, int y) {
    const int nearest = std::min({x, kColumns - 1 - x, y, kRows - 1 - y});
    return nearest > kRim ? kField : BandAt(x, y);
}

Point Mirrored(Point p) { return {p.x < kMiddle ? p.x : 2 * kMiddle - p.x, p.y}; }

// The muzzle: the grin's skin, with a chin below it.
bool InMuzzle(Point p) { return InEllipse(p, {kMiddle, 39.6f}, 14.0f, 10.8f); }

// The mouth's edges, dx from the middle: the upper lip's line lifts into
// the corners of the grin, the lower one hangs in a deep bow.
constexpr float kMouthHalf = 11.5f;
constexpr float kEyeX = kMiddle - 6.4f;  // the left eye's centre
// The left ear, set close to the head so that, drawn large, both ears stay
// inside the frame; its cup a little nearer the face.
constexpr Point kEarCentre{kMiddle - 16.3f, 31.5f}, kEarCup{kMiddle - 16.6f, 31.5f};
float UpperLip(float dx) { return 39.6f - 0.04f * dx * dx; }
float LowerLip(float dx) { return UpperLip(dx) + 7.4f * (1.0f - (dx / kMouthHalf) * (dx / kMouthHalf)); }

// The tuft on the crown: three stiff hairs fanned out of the scalp, each
// tapering to a point.
bool InTuft(Point p) {
    return OnStroke(p, {{kMiddle - 2.2f, 14.0f}, {kMiddle - 5.0f, 8.2f}}, 2.1f, 0.6f) ||
           OnStroke(p, {{kMiddle + 0.2f, 14.0f}, {kMiddle + 0.8f, 7.2f}}, 2.2f, 0.6f) ||
           OnStroke(p, {{kMiddle + 2.6f, 14.0f}, {kMiddle + 5.8f, 8.6f}}, 2.1f, 0.6f);
}

// The portrait's zones, the face drawn on its left half and mirrored.
Zone PortraitZone(Point p) {
    const Point m = Mirrored(p);  // m.x <= kMiddle
    const float dx = kMiddle - m.x;
    // The face: eyes, nose and the grin first, as they lie on top.
    // Small eyes set in the light mask, dark pupils filling most of them,
    // still big enough to stay round when the picture is shown at half its size.
    const Point eye{kEyeX, 27.6f}, pupil{kEyeX + 0.5f, 28.0f};
    if (InEllipse(m, pupil, 2.6f, 3.1f)) {
        // One catch-light in each pupil, both toward the lamp at the top
        // left, on the pupil's rim: shown small, a lost catch-light leaves
        // a notch in a round pupil, never a ring.
        const float glintX = (p.x < kMiddle ? pupil.x : 2 * kMiddle - pupil.x) - 0.9f;
        return std::fabs(p.x - glintX) < 0.85f && std::fabs(p.y - (pupil.y - 1.2f)) < 0.85f ? kGlint : kPupil;
    }
    if (InEllipse(m, eye, 4.5f, 5.1f)) return kEyeWhite;
    if (InEllipse(m, {kMiddle - 2.2f, 35.0f}, 1.3f, 1.0f)) return kNostril;
    // The grin: one dark shape, a lip's width of it above a broad band of
    // white teeth, so that shown small it still reads as teeth in a grin.
    if (dx < kMouthHalf && m.y > UpperLip(dx) && m.y < LowerLip(dx)) {
        if (m.y > 41.4f - 0.03f * dx * dx && m.y < UpperLip(dx) + 5.8f && dx < 9.8f) return kTeeth;
        return kMouth;
    }
    const bool mask = InEllipse(m, {kEyeX, 27.2f}, 7.4f, 8.8f) ||
                      InMuzzle(m);
    if (mask) return kFace;
    // The head and the ears, then the tuft of three hairs.
    if (InEllipse(m, kEarCup, 3.1f, 3.6f)) return kInnerEar;
    if (InEllipse(m, {kMiddle, 30.0f}, 16.8f, 18.0f) || InEllipse(m, kEarCentre, 5.5f, 6.0f) ||
        InTuft(p))
        return kFur;
    // The shirt: square shoulders, a navy round collar, then stripes that bow round the body.
    const float sx = dx / 32.0f, sy = (m.y - 80.0f) / 31.0f;
    if (std::pow(std::fabs(sx), 4.0f) + sy * sy < 1.0f) {
        const float collar = (dx / 9.5f) * (dx / 9.5f) + ((m.y - 48.5f) / 4.2f) * ((m.y - 48.5f) / 4.2f);
        if (collar < 0.6f) return kNeck;
        if (collar < 1.7f) return kCollar;
        const float bow = m.y - 0.02f * dx * dx;
        return static_cast<int>(std::floor((bow - 51.0f) / 4.0f)) % 2 == 0 ? kShirtRed : kShirtWhite;
    }
    return kField;
}

// The point of the drawing a pixel shows: the drawing enlarged so that the
// head fills the frame, its crown a little below the frame's top; and a
// little squat, as rows are shown taller than columns are wide.
constexpr float kZoom = 1.25f;
constexpr float kCrown = 12.0f, kCrownRow = 12.5f;  // the head's top in the drawing, and where it lands
Point DesignPoint(int x, int y) {
    const float row = 30.0f + (static_cast<float>(y) + 0.5f - 30.0f) / kSquat;
    return {kMiddle + (static_cast<float>(x) + 0.5f - kMiddle) / kZoom, kCrown + (row - kCrownRow) / kZoom};
}

Zone ZoneAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return kOutside;
    const Zone frame = FrameZone(x, y);
    if (frame != kField) return frame;
    return PortraitZone(DesignPoint(x, y));
}

// The light on a round body at p: the lamp high at the top left, in three
// hard steps (shadow 0, body 1, light 2).
int LightStep(Point p, Point centre, float rx, float ry) {
    const float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    const float light = -0.45f * nx - 0.5f * ny + 0.74f * nz;
    return light < 0.46f ? 0 : (light < 0.74f ? 1 : 2);
}

Rgb Tone(const Rgb (&tones)[3], int step) { return tones[std::clamp(step, 0, 2)]; }

const Rgb kFurTones[3] = {Hex(0x4e2410), Hex(0x7c4018), Hex(0xa4642e)};
const Rgb kFaceTones[6] = {Hex(0x8c5430), Hex(0xb47c50), Hex(0xd8a474), Hex(0xf0c494), Hex(0xffe0b8), Hex(0xfff4e0)};

// The light a lamp high at the top left throws on a round body at p, from
// -1 (turned away) to 1 (facing it).
float Lit(Point p, Point centre, float rx, float ry) {
    const float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    return -0.45f * nx - 0.55f * ny + 0.70f * nz;
}

// The face's bare skin, modelled in six tones: the muzzle and its cheeks
// stand out of the face and catch more of the lamp, the chin turns away
// below the grin, and the nose's tip holds a highlight.
int FaceTone(Point p) {
    const Point nose{kMiddle - 0.3f, 33.2f};
    if (InEllipse(p, nose, 4.2f, 2.6f)) {
        if (InEllipse(p, {nose.x - 1.3f, nose.y - 0.9f}, 1.2f, 0.9f)) return 5;
        return Lit(p, nose, 4.2f, 2.6f) > 0.55f ? 4 : 3;
    }
    const bool muzzle = InMuzzle(p);
    float light = muzzle ? Lit(p, {kMiddle - 1.5f, 36.0f}, 16.0f, 11.0f) + 0.6f
                         : 1.35f * Lit(p, {kMiddle - 1.0f, 26.0f}, 19.0f, 15.0f) - 0.3f;
    // The cheeks: a round of light high on each side of the muzzle.
    for (const float side : {-1.0f, 1.0f})
        if (InEllipse(p, {kMiddle + side * 8.2f - 0.6f, 36.0f}, 3.4f, 2.3f)) light += 0.22f;
    const float steps[5] = {-0.05f, 0.25f, 0.5f, 0.72f, 0.9f};
    int tone = 0;
    while (tone < 5 && light > steps[tone]) ++tone;
    // Never the darkest tone, so the face's edge stays clear of the fur and
    // the chin stays a light round under the grin; the muzzle a pale patch
    // a step or two over the mask round the eyes, so it stands out of the face.
    return muzzle ? std::clamp(tone, p.x > kMiddle + 4.0f ? 1 : 2, 4) : std::clamp(tone, p.x > kMiddle + 2.0f ? 0 : 1, 2);  // the brightest tone is the nose's own
}
const Rgb kRedTones[3] = {Hex(0x981828), Hex(0xd82c3c), Hex(0xf85860)};
const Rgb kWhiteTones[3] = {Hex(0xa8a8c8), Hex(0xe4e4f0), Hex(0xffffff)};
const Rgb kNavyTones[3] = {Hex(0x141c48), Hex(0x243478), Hex(0x3c54a8)};
const Rgb kInk = Hex(0x140804);
constexpr Point kChest{kMiddle - 7.0f, 57.0f};  // the shoulders' round, lit from the top left
const Rgb kFeatureLine = Hex(0x2c1408);  // round the teeth
// Round each eye a pixel of dark brown, so that the small whites stay
// whole against the light mask when the picture is shown small.
const Rgb kEyeRim = Hex(0x4a2212);

// The backdrop: a sky blue wall, light against the frame's navy so that
// the brown head stands out of it, glowing behind the head and deepening
// in four tones toward the frame; each pair of tones meets in a band of
// checks a pixel or two wide, as a painter softens a glow by hand, so no
// hard ring shows.
Rgb FieldColour(int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f - 35.5f) / 30.0f, dy = (static_cast<float>(y) + 0.5f - 30.0f) / 34.0f;
    const float d = dx * dx + dy * dy;
    const Rgb tones[4] = {Hex(0x78b0ee), Hex(0x689fe2), Hex(0x5688d0), Hex(0x4470b8)};
    const float rings[3] = {0.36f, 0.66f, 0.98f};
    int tone = 0;
    while (tone < 3 && d > rings[tone] + ((x + y) % 2 == 0 ? 0.06f : -0.06f)) ++tone;
    return tones[tone];
}

// The frame: each band one colour across its width, so that the trails the
// orbit smears out of it are clean; along its length it is navy cord bound
// with two gold threads, each a rounded line with a bright core, so that
// every trail the frame leaves is a dark ribbon carrying two gold lines
// along the path the picture took, and the screen stays dark enough for the
// portrait to stand out. The bands turned from the lamp, bottom and right,
// are the same cord in shade.
struct Stop {
    float at;
    Rgb colour;
};
const Stop kTube[] = {{0.00f, Hex(0x141e42)}, {0.20f, Hex(0x16224a)}, {0.25f, Hex(0x9a6420)}, {0.28f, Hex(0xfff0b0)},
                      {0.31f, Hex(0x9a6420)}, {0.36f, Hex(0x1e2e60)}, {0.50f, Hex(0x24386e)}, {0.64f, Hex(0x16224a)},
                      {0.69f, Hex(0x9a6420)}, {0.72f, Hex(0xf0c060)}, {0.75f, Hex(0x9a6420)}, {0.80f, Hex(0x161f46)},
                      {1.00f, Hex(0x141e42)}};
const Rgb kTubeEdge = Hex(0x0a0e24);

Rgb TubeColour(float t) {
    size_t k = 1;
    while (k + 1 < std::size(kTube) && kTube[k].at < t) ++k;
    const Stop& from = kTube[k - 1];
    const Stop& to = kTube[k];
    return Mix(from.colour, to.colour, Clamp01((t - from.at) / (to.at - from.at)));
}

Rgb RimColour(Zone band, int x, int y) {
    const bool horizontal = band == kRimTop || band == kRimBottom;
    const int at = horizontal ? x : y, length = horizontal ? kColumns : kRows;
    const bool facing = band == kRimTop || band == kRimLeft;
    const bool lip = std::min({x, kColumns - 1 - x, y, kRows - 1 - y}) == kRim;
    // Inside the band a dark lip the same all round the picture: a light
    // one on the band's inner edge would streak the orbit's trails with a
    // hairline.
    if (lip) return Hex(0x080c20);
    // The corners gold caps, one colour each: the trails smear the corners
    // out along both edges of every ribbon, so each pass reads as a cord
    // with a lit edge, clean whichever way the picture travels.
    if (at < kRim || at >= length - kRim) return facing ? Hex(0xc89848) : Hex(0x9a7434);
    const Rgb lit = TubeColour((static_cast<float>(at - kRim) + 0.5f) / static_cast<float>(length - 2 * kRim));
    const Rgb colour = facing ? lit : lit * Hex(0xa09890);  // in shade
    return colour;
}

// The face's tone at pixel (x, y), with no lone pixel: one whose tone none
// of its neighbours in the face shares takes the tone most of them have.
int CleanFaceTone(int x, int y) {
    const int tone = FaceTone(DesignPoint(x, y));
    if (tone == 5) return tone;  // the nose's highlight is meant to be small
    int count[6] = {};
    bool alone = true;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (ZoneAt(x + dx, y + dy) != kFace) continue;
        const int there = FaceTone(DesignPoint(x + dx, y + dy));
        alone = alone && there != tone;
        ++count[there];
    }
    const int most = static_cast<int>(std::max_element(count, count + 6) - count);
    return alone && count[most] >= 2 ? most : tone;
}

Rgb ZoneColour(Zone zone, int x, int y, Point p) {
    switch (zone) {
        case kOutside: return {};
        case kRimTop:
        case kRimLeft:
        case kRimRight:
        case kRimBottom: return RimColour(zone, x, y);
        case kField: return FieldColour(x, y);
        case kFur: {
            // A fourth, glossy tone where the crown and the tuft face the lamp.
            const float light = Lit(p, {kMiddle - 1.0f, 29.0f}, 20.5f, 19.5f);
            if (light > 0.84f) return Hex(0xc4804a);
            if (light < 0.24f) return Hex(0x3a1a0a);  // the side turned from the lamp, in deep shade
            return Tone(kFurTones, LightStep(p, {kMiddle - 1.0f, 29.0f}, 20.5f, 19.5f));
        }
        case kInnerEar: {
            // Each ear a cup: its rim's shadow on the lit side's upper left, light on the far wall.
            const float side = p.x < kMiddle ? -1.0f : 1.0f;
            const Point cup{kMiddle + side * (kMiddle - kEarCup.x), kEarCup.y};
            const bool wall = p.x - cup.x + p.y - cup.y > 0.5f;
            return p.x < kMiddle ? (wall ? Hex(0xffcca8) : Hex(0xd8946c)) : (wall ? Hex(0xecb08c) : Hex(0xc07c5c));
        }
        case kFace: return kFaceTones[CleanFaceTone(x, y)];
        case kEyeWhite: return Hex(0xffffff);
        case kPupil: return Hex(0x180c20);
        case kGlint: return Hex(0xffffff);
        case kNostril: return Hex(0x5a2814);
        case kMouth: return Hex(0x4c0c14);
        case kTeeth: return Hex(0xffffff);
        case kShirtRed: return Tone(kRedTones, LightStep(p, kChest, 30.0f, 14.0f));
        case kShirtWhite: return Tone(kWhiteTones, LightStep(p, kChest, 30.0f, 14.0f));
        case kCollar: return Tone(kNavyTones, LightStep(p, kChest, 30.0f, 14.0f));
        case kNeck: return p.y < 47.0f ? kFurTones[0] : Mix(kFurTones[0], kFurTones[1], 0.5f);  // under the chin
    }
    return {};
}

// Which parts meet along an inner line: the face's features, and where fur meets skin or shirt.
bool InnerLine(Zone here, Zone there) {
    if (here == there || IsFrame(here) || IsFrame(there) || here == kField || there == kField) return false;
    const auto feature = [](Zone z) { return z == kTeeth; };
    const bool inside = there == kPupil || there == kGlint || there == kMouth;
    if (feature(here) && !feature(there) && !inside) return true;
    const auto body = [](Zone z) {
        return z == kFur || z == kFace || z == kShirtRed || z == kShirtWhite || z == kInnerEar || z == kCollar ||
               z == kNeck;
    };
    const bool stripes = (here == kShirtRed || here == kShirtWhite) && (there == kShirtRed || there == kShirtWhite);
    const bool fur = (here == kFur || here == kNeck) && (there == kFur || there == kNeck);
    return body(here) && body(there) && !stripes && !fur;
}

// One line colour for each part, a deep tone of its own colour, as a
// painter keeps a few line colours rather than one for every shade.
Rgb InnerLineColour(Zone zone) {
    switch (zone) {
        case kFace: return Mix(kFaceTones[1], kInk, 0.7f);
        case kInnerEar: return Mix(Hex(0xb87058), kInk, 0.7f);
        case kCollar: return Mix(kNavyTones[0], kInk, 0.5f);
        default: return Mix(kFurTones[0], kInk, 0.6f);
    }
}

}  // namespace

RawPicture MakeMascot() {
    Canvas canvas = MakeCanvas(kColumns, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            At(canvas, x, y) = ZoneColour(ZoneAt(x, y), x, y, DesignPoint(x, y));
    // No speck of shading on its own: a pixel of skin or fur that shares
    // its colour with fewer than two of its neighbours takes the colour
    // most of them have, so the shading lies in clusters that hold when the
    // picture is shown small.
    for (int pass = 0; pass < 2; ++pass) {
        const Canvas before = canvas;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                const Zone here = ZoneAt(x, y);
                if (here != kFace && here != kFur) continue;
                const Rgb mine = At(before, x, y);
                if (mine.r == kFaceTones[5].r && mine.g == kFaceTones[5].g) continue;  // the nose's highlight
                std::vector<std::pair<Rgb, int>> seen;
                int same = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || ZoneAt(x + dx, y + dy) != here) continue;
                        const Rgb there = At(before, x + dx, y + dy);
                        const auto same_colour = [&](const std::pair<Rgb, int>& s) {
                            return s.first.r == there.r && s.first.g == there.g && s.first.b == there.b;
                        };
                        same += same_colour({mine, 0});
                        const auto found = std::find_if(seen.begin(), seen.end(), same_colour);
                        if (found == seen.end()) seen.push_back({there, 1});
                        else ++found->second;
                    }
                if (same >= 2 || seen.empty()) continue;
                At(canvas, x, y) = std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                       return a.second < b.second;
                                   })->first;
            }
    }
    // Outlines: the figure's silhouette in ink two pixels deep against the
    // field, so that it holds when the picture is shown small; sockets round
    // the eyes, and one pixel of ink round the teeth and between fur, skin
    // and shirt.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const Zone here = ZoneAt(x, y);
            if (IsFrame(here) || here == kField || here == kOutside) continue;
            bool silhouette = false, inner = false, socket = false;
            // The hairs of the tuft are too slight for ink inside them: the
            // wall's side of their outline is enough.
            const int depth = here == kFur && InTuft(DesignPoint(x, y)) && y < 12 ? 0 : 4;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d == 0 || d > depth) continue;
                    const Zone there = ZoneAt(x + dx, y + dy);
                    silhouette = silhouette || there == kField;
                    socket = socket || (here == kFace && there == kEyeWhite && d == 1);
                    inner = inner || (d == 1 && InnerLine(here, there) && (here > there));
                }
            // Just inside the ink, where the head and shoulders face the
            // lamp, a rim of light parts them from the wall.
            const bool lit = !silhouette && (here == kFur || here == kShirtRed || here == kShirtWhite) &&
                             ((y < 30 && x < 44 && ZoneAt(x, y - 3) == kField) ||
                              (x < 30 && (ZoneAt(x - 3, y) == kField || ZoneAt(x - 4, y) == kField)) ||
                              (x < 40 && ZoneAt(x - 2, y - 2) == kField));
            if (silhouette) At(canvas, x, y) = kInk;
            else if (lit)
                At(canvas, x, y) = here == kFur ? Hex(0xd8985c) : Tone(here == kShirtRed ? kRedTones : kWhiteTones, 2);
            else if (socket) At(canvas, x, y) = kEyeRim;
            else if (inner) At(canvas, x, y) = here == kTeeth ? kFeatureLine : InnerLineColour(here);
        }
    // A pixel more of ink round the figure on the wall's side, so that the
    // outline stays bold when the picture is shown at half its size.
    {
        const Canvas before = canvas;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                if (ZoneAt(x, y) != kField) continue;
                bool touches = false;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Zone there = ZoneAt(x + dx, y + dy);
                    touches = touches || (there != kField && !IsFrame(there) && there != kOutside);
                }
                if (touches) At(canvas, x, y) = kInk;
            }
    }
    // The frame casts a pixel of shadow on the field below its top and right of its left side.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (ZoneAt(x, y) == kField && (IsFrame(ZoneAt(x, y - 1)) || IsFrame(ZoneAt(x - 1, y))))
                At(canvas, x, y) = At(canvas, x, y) * 0.6f;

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
