// DIXXO.DAT: the group's mascot, the monkey of the credit pages, as a
// badge: his head turned a little to the right, a red cap tipped over one
// ear, one brow up, his eyes wide under firm lids, a grin pulled up to one side;
// the striped shirt below, a round of light on a deep teal wall behind
// him, all in a gilt fillet and a navy and gold frame that reaches the
// 71 x 75 box's edge, stored column by column. Drawn as a pixel artist
// draws a sprite: each form shaded in a short ramp of its own from a lamp
// high at the top left, bold dark outlines even all round and between parts,
// shadows cast where one form overhangs another.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "data/art/recipes.h"

namespace art {

namespace {

constexpr int kColumns = 71;
constexpr int kRows = 75;
// The frame's band, one colour across its whole depth: the orbit's trails
// are smeared from the picture's outer rows and columns, as deep as seven
// of them when it is shown small, and a line inside that depth would
// streak every trail with a seam.
constexpr int kRim = 7;
// Inside it a gilt fillet two pixels wide, so that one of them is always
// shown when the picture is drawn small and a row or column is left out.
constexpr int kFilletWidth = 2;

// What a pixel shows.
enum Zone {
    kOutside, kRimTop, kRimLeft, kRimRight, kRimBottom, kFillet, kWall,
    kFur, kInnerEar, kFace, kEyeWhite, kPupil, kGlint, kLid, kBrow, kNostril, kMouth, kTeeth, kTongue, kCrease,
    kCap, kBrim, kBadge, kShirtRed, kShirtWhite, kCollar, kNeck,
};

bool IsFigure(Zone z) { return z > kWall; }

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

int Ring(int x, int y) { return std::min({x, kColumns - 1 - x, y, kRows - 1 - y}); }

// ---- The figure, in picture pixels (a pixel's centre at x + 0.5) ----

// Rows are shown taller than columns are wide: a round form is drawn a
// little squat.
constexpr Point kHead{34.5f, 33.5f};
constexpr float kHeadRx = 19.0f, kHeadRy = 17.0f;
constexpr Point kNearEar{15.8f, 36.5f}, kNearCup{16.6f, 36.8f};
constexpr Point kFarEar{54.0f, 35.5f}, kFarCup{53.9f, 35.8f};
constexpr Point kNearEye{29.2f, 34.0f}, kFarEye{43.6f, 33.6f};
constexpr Point kMuzzle{38.6f, 44.6f};
constexpr float kMuzzleRx = 14.6f, kMuzzleRy = 9.8f;

// The cap, tipped toward the right ear: (u, v) along its band and up
// through its crown.
constexpr Point kCapBase{34.0f, 23.0f};
constexpr float kCapTilt = 0.2f;
constexpr Point kBill{16.3f, -1.2f};  // the bill's round, in the cap's own terms
constexpr float kBillRu = 10.2f, kBillRv = 3.9f;
Point CapLocal(Point p) {
    const float dx = p.x - kCapBase.x, dy = p.y - kCapBase.y;
    const float c = std::cos(kCapTilt), s = std::sin(kCapTilt);
    return {dx * c + dy * s, dx * s - dy * c};
}

// The lids, a little lowered over the near eye, less under the far
// eye's raised brow; what lies above the line is the lid's ink.
float LidLine(bool near, float x) {
    return near ? kNearEye.y - 2.6f + 0.05f * (x - kNearEye.x) : kFarEye.y - 3.2f + 0.08f * (x - kFarEye.x);
}

// The grin: flat and shut at the left corner, pulled up and open toward
// the right one. t runs 0 to 1 across the mouth.
constexpr float kMouthLeft = 28.0f, kMouthRight = 50.5f;
float UpperLip(float t) { return 47.6f - 4.4f * t * t; }
float Opening(float t) {
    if (t < 0.3f) return 0.0f;
    return 5.6f * std::pow(std::sin(3.14159f * (t - 0.3f) / 0.7f), 0.7f);
}

// The group's letter in gold on the cap's front panel, pixelled by hand;
// its stroke two pixels thick, so that it keeps its shape when the
// picture is shown small and a row or a column of it is left out.
bool InBadge(Point p) {
    static const char* const kLetter[] = {"#####", "...##", "..##.", ".##..", "##...", "#####"};
    const int x = static_cast<int>(std::floor(p.x)) - 38, y = static_cast<int>(std::floor(p.y)) - 15;
    return x >= 0 && y >= 0 && x < 5 && y < 6 && kLetter[y][x] == '#';
}

bool InCap(Point p) {
    const Point c = CapLocal(p);
    return c.y > -0.4f && (c.x / 18.4f) * (c.x / 18.4f) + (c.y / 13.0f) * (c.y / 13.0f) < 1.0f;
}
bool InBrim(Point p) {
    const Point c = CapLocal(p);
    return c.x > 5.5f && InEllipse(c, kBill, kBillRu, kBillRv);
}

// The face: two lobes round the eyes, the near brow low and flat, the far
// one lifted; and the muzzle.
bool InMask(Point p) {
    const bool nearLobe = InEllipse(p, {kNearEye.x + 0.3f, 34.4f}, 7.6f, 7.4f) && p.y > 28.2f + 0.015f * (p.x - 29.0f) * (p.x - 29.0f);
    const bool farLobe = InEllipse(p, {kFarEye.x + 0.2f, 33.2f}, 6.6f, 8.6f);
    return nearLobe || farLobe || InEllipse(p, kMuzzle, kMuzzleRx, kMuzzleRy);
}

// A stroke of a brush pressed harder at its start than at its end: a
// lock of hair drawn to a point, a brow.
bool InBrush(Point p, Point from, Point to, float startWidth, float endWidth) {
    const float ux = to.x - from.x, uy = to.y - from.y;
    const float t = Clamp01(((p.x - from.x) * ux + (p.y - from.y) * uy) / (ux * ux + uy * uy));
    const float dx = p.x - (from.x + ux * t), dy = p.y - (from.y + uy * t);
    const float width = startWidth + (endWidth - startWidth) * t;
    return dx * dx + dy * dy < width * width;
}

bool InHead(Point p) {
    // Two locks of hair stick out from under the cap behind the near ear.
    const bool locks = InBrush(p, {21.0f, 21.0f}, {11.0f, 18.5f}, 3.2f, 0.0f) ||
                       InBrush(p, {19.5f, 25.5f}, {10.0f, 26.0f}, 3.0f, 0.0f) ||
                       InBrush(p, {20.0f, 44.0f}, {14.0f, 47.0f}, 2.6f, 0.0f);  // and a tuft on the near cheek
    return InEllipse(p, kHead, kHeadRx, kHeadRy) || InEllipse(p, kNearEar, 5.6f, 6.0f) ||
           InEllipse(p, kFarEar, 4.2f, 5.6f) || locks;
}

// The shirt: square shoulders turned a little with the head.
bool InShirt(Point p) {
    const float sx = (p.x - 36.5f) / 31.0f, sy = (p.y - 74.0f) / 19.5f;
    return sx * sx * sx * sx + sy * sy < 1.0f;
}
float CollarValue(Point p) {
    const float a = (p.x - 37.5f) / 11.0f, b = (p.y - 54.5f) / 4.2f;
    return a * a + b * b;
}

Zone EyeZone(Point p, bool near) {
    const Point eye = near ? kNearEye : kFarEye;
    const float rx = near ? 4.4f : 3.8f, ry = 4.8f;
    if (!InEllipse(p, eye, rx, ry)) return kOutside;
    if (p.y < LidLine(near, p.x)) return kLid;
    // The pupils glance back at the viewer, to the left and a little down.
    const Point pupil{eye.x - (near ? 1.1f : 0.9f), eye.y + 1.0f};
    if (InEllipse(p, pupil, near ? 2.3f : 2.0f, 2.7f)) {
        // One pixel of catch-light at the pupil's top, toward the lamp.
        const bool glint = std::floor(p.x) == std::floor(pupil.x - 0.3f) && std::floor(p.y) == std::floor(pupil.y - 1.2f);
        return glint ? kGlint : kPupil;
    }
    return kEyeWhite;
}

Zone FigureZone(Point p) {
    if (InBrim(p)) return kBrim;
    if (InCap(p)) return InBadge(p) ? kBadge : kCap;
    for (const bool near : {true, false})
        if (const Zone eye = EyeZone(p, near); eye != kOutside) return eye;
    // The brows: the near one drawn down toward the nose, the far one raised in an arch.
    if (InBrush(p, {33.8f, 29.4f}, {23.5f, 27.8f}, 1.1f, 0.6f) || InBrush(p, {38.8f, 26.6f}, {43.0f, 23.9f}, 0.8f, 1.1f) ||
        InBrush(p, {43.0f, 23.9f}, {49.2f, 25.6f}, 1.1f, 0.6f))
        return kBrow;
    if (InEllipse(p, {36.3f, 40.0f}, 1.2f, 0.9f) || InEllipse(p, {40.9f, 39.6f}, 1.1f, 0.9f)) return kNostril;
    const float t = (p.x - kMouthLeft) / (kMouthRight - kMouthLeft);
    if (t > 0.0f && t < 1.0f) {
        const float upper = UpperLip(t), open = Opening(t);
        if (open < 0.9f ? std::fabs(p.y - upper - 0.2f) < 0.55f : (p.y > upper - 0.3f && p.y < upper + open)) {
            if (open < 0.9f) return kMouth;
            // The upper teeth in a band under the lip, the tongue at the
            // bottom of the open side.
            if (p.y < upper + std::min(2.4f, open * 0.5f) && t < 0.94f) return kTeeth;
            return p.y > upper + open - 1.7f && t > 0.5f && t < 0.86f ? kTongue : kMouth;
        }
    }
    // The creases: a dimple at the shut corner, the cheek pushed up at the open one.
    if (OnStroke(p, {{kMouthLeft + 0.4f, 47.4f}, {26.6f, 46.2f}}, 0.55f) ||
        OnStroke(p, {{50.2f, 43.2f}, {51.6f, 41.0f}}, 0.55f))
        return kCrease;
    if (InMask(p)) return kFace;
    if (InEllipse(p, kNearCup, 3.3f, 3.8f) || InEllipse(p, kFarCup, 2.2f, 3.6f)) return kInnerEar;
    if (InHead(p)) return kFur;
    if (InShirt(p)) {
        const float collar = CollarValue(p);
        if (collar < 0.55f) return kNeck;
        if (collar < 1.5f) return kCollar;
        const float bow = p.y - 0.018f * (p.x - 38.0f) * (p.x - 38.0f);
        return static_cast<int>(std::floor((bow - 55.0f) / 3.6f)) % 2 == 0 ? kShirtRed : kShirtWhite;
    }
    return kWall;
}

// The drawing's point a pixel shows: the figure set a pixel lower than
// drawn, clear of the frame's top.
Point FigurePoint(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) - 0.5f}; }

Zone ZoneAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return kOutside;
    if (Ring(x, y) < kRim) return BandAt(x, y);
    if (Ring(x, y) < kRim + kFilletWidth) return kFillet;
    return FigureZone(FigurePoint(x, y));
}

// ---- Light ----

// The lamp high at the top left, on a round form at p: from -1 (turned
// away) to 1 (facing it).
float Lit(Point p, Point centre, float rx, float ry) {
    const float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    return -0.66f * nx - 0.5f * ny + 0.56f * nz;
}

// A level cut into a ramp's steps.
int Step(float light, std::initializer_list<float> steps) {
    int tone = 0;
    for (const float s : steps) tone += light > s;
    return tone;
}

const Rgb kFurTones[6] = {Hex(0x2a1206), Hex(0x4a220e), Hex(0x703818), Hex(0x965426), Hex(0xbc763e), Hex(0xdc9c60)};
const Rgb kSkin[6] = {Hex(0x8a5032), Hex(0xb07048), Hex(0xd09866), Hex(0xe8b882), Hex(0xf8d6a4), Hex(0xfff2d8)};
const Rgb kRed[4] = {Hex(0x701020), Hex(0xa81c2c), Hex(0xd83440), Hex(0xf86868)};
const Rgb kWhite[4] = {Hex(0x7c7ca0), Hex(0xb0b0cc), Hex(0xe0e0ee), Hex(0xffffff)};
const Rgb kNavy[3] = {Hex(0x141c48), Hex(0x243478), Hex(0x3c54a8)};
const Rgb kGold[4] = {Hex(0x6a4410), Hex(0xb07e24), Hex(0xe8c050), Hex(0xfff0b0)};
const Rgb kTeal[2] = {Hex(0x0c4848), Hex(0x16706a)};
const Rgb kInk = Hex(0x140804);

// The head's fur: lit from the top left, the far side in shade and, just
// inside its edge there, a cool rim of the wall's light thrown back.
Rgb FurColour(Point p) {
    const float light = Lit(p, {kHead.x - 1.0f, kHead.y + 1.0f}, kHeadRx + 1.5f, kHeadRy + 1.5f);
    // Three tones from the middle of the ramp: the darkest stays for the
    // ink, the lightest for the lit rims, clear of the skin's tan.
    int tone = 1 + Step(light, {0.0f, 0.45f});
    // The ears are forms of their own.
    if (InEllipse(p, kNearEar, 5.6f, 6.0f) && !InEllipse(p, kHead, kHeadRx, kHeadRy))
        tone = 1 + Step(Lit(p, kNearEar, 5.6f, 6.0f), {-0.1f, 0.45f});
    if (InEllipse(p, kFarEar, 4.2f, 5.6f) && !InEllipse(p, kHead, kHeadRx, kHeadRy))
        tone = 1 + Step(Lit(p, kFarEar, 4.2f, 5.6f), {0.0f});
    Rgb colour = kFurTones[std::clamp(tone, 1, 3)];
    const float nx = (p.x - kHead.x) / kHeadRx, ny = (p.y - kHead.y) / kHeadRy;
    if (nx * nx + ny * ny > 0.8f && nx * nx + ny * ny < 1.0f && nx > 0.45f && ny > -0.2f) colour = Mix(kFurTones[2], kTeal[1], 0.3f);
    return colour;
}

// The bare skin in two clear pairs of tones: the lobes round the eyes a
// tan, lit and shaded as one round; the muzzle a cream a step lighter
// standing out of them, its chin below the grin in its own shade; one
// highlight on the nose's ridge.
Rgb SkinColour(Point p) {
    if (!InEllipse(p, kMuzzle, kMuzzleRx, kMuzzleRy)) return kSkin[Lit(p, {36.5f, 32.0f}, 17.0f, 12.0f) > 0.35f ? 2 : 1];
    if (InEllipse(p, {38.0f, 37.6f}, 3.2f, 1.2f)) return kSkin[5];
    const float light = Lit(p, {kMuzzle.x - 1.0f, kMuzzle.y - 2.0f}, kMuzzleRx + 1.0f, kMuzzleRy + 2.0f);
    const bool chin = p.y > UpperLip(Clamp01((p.x - kMouthLeft) / (kMouthRight - kMouthLeft))) + 5.0f;
    return kSkin[light > 0.3f && !chin ? 4 : 3];
}

Rgb CapColour(Point p) {
    const Point c = CapLocal(p);
    const float light = Lit(p, {34.4f, 19.5f}, 19.5f, 14.0f);
    int tone = Step(light, {0.22f, 0.46f, 0.78f});
    // A seam runs down the front panel from the button.
    if (std::fabs(c.x - (1.0f + 0.25f * c.y)) < 0.45f && c.y > 2.0f) tone = std::max(0, tone - 1);
    // The lamp's gleam on the crown's cotton.
    if (InEllipse(c, {-6.5f, 8.6f}, 3.6f, 1.3f)) return Hex(0xffb0a0);
    return kRed[tone];
}

Rgb BrimColour(Point p) {
    const Point c = CapLocal(p);
    // The bill's top catches the lamp; its underside, seen below its
    // front edge, is in deep shade.
    if (!InEllipse(c, {kBill.x, kBill.y + 1.3f}, kBillRu, kBillRv)) return Hex(0x4a0a16);
    return c.x < 13.0f ? kRed[3] : (c.x < 22.0f ? kRed[2] : kRed[1]);
}

Rgb ShirtColour(Zone zone, Point p) {
    const float light = Lit(p, {30.0f, 66.0f}, 34.0f, 16.0f);
    const int tone = Step(light, {0.1f, 0.45f, 0.8f});
    if (zone == kCollar) return kNavy[std::clamp(tone - 1, 0, 2)];
    return zone == kShirtRed ? kRed[tone] : kWhite[tone];
}

// ---- The wall ----

// A deep teal wall, a colour the navy and gold trails never take, so the
// portrait stands clear of them, and cool against the warm cap and fur; on
// it a round of softer light behind the head, edged in a pixel of checks.
Rgb WallColour(int x, int y) {
    const float cx = (static_cast<float>(x) + 0.5f - 34.0f) / 25.0f, cy = (static_cast<float>(y) + 0.5f - 31.0f) / 24.0f;
    const float d = cx * cx + cy * cy + ((x + y) % 2 == 0 ? 0.05f : -0.05f);
    return d < 1.0f ? kTeal[1] : kTeal[0];
}

// ---- The frame ----

// Each band one colour across its width, so that the trails the orbit
// smears out of it are clean; along its length navy cord bound with two
// gold threads, each a rounded line with a bright core, so that every
// trail the frame leaves is a dark ribbon carrying two gold lines along
// the path the picture took. The bands turned from the lamp, bottom and
// right, are the same cord in shade.
struct Stop {
    float at;
    Rgb colour;
};
const Stop kTube[] = {{0.00f, Hex(0x141e42)}, {0.20f, Hex(0x16224a)}, {0.25f, Hex(0x9a6420)}, {0.28f, Hex(0xfff0b0)},
                      {0.31f, Hex(0x9a6420)}, {0.36f, Hex(0x1e2e60)}, {0.50f, Hex(0x24386e)}, {0.64f, Hex(0x16224a)},
                      {0.69f, Hex(0x9a6420)}, {0.72f, Hex(0xf0c060)}, {0.75f, Hex(0x9a6420)}, {0.80f, Hex(0x161f46)},
                      {1.00f, Hex(0x141e42)}};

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
    // The corners gold caps, one colour each: the trails smear the corners
    // out along both edges of every ribbon, so each pass reads as a cord
    // with a gilt edge, clean whichever way the picture travels.
    if (at < kRim || at >= length - kRim) return facing ? Hex(0xc89848) : Hex(0x9a7434);
    const Rgb lit = TubeColour((static_cast<float>(at - kRim) + 0.5f) / static_cast<float>(length - 2 * kRim));
    return facing ? lit : lit * Hex(0xa09890);  // in shade
}

Rgb ZoneColour(Zone zone, int x, int y) {
    const Point p = FigurePoint(x, y);
    switch (zone) {
        case kOutside: return {};
        case kRimTop:
        case kRimLeft:
        case kRimRight:
        case kRimBottom: return RimColour(zone, x, y);
        case kWall: return WallColour(x, y);
        case kFillet: {
            // A gilt fillet round the picture, lit on its top and left.
            const Zone band = BandAt(x, y);
            return band == kRimTop || band == kRimLeft ? Hex(0xe8c060) : Hex(0x9a6c28);
        }
        case kFur: return FurColour(p);
        case kInnerEar: {
            // Each ear a cup: the rim's shadow on its upper left, light on the far wall.
            const bool near = p.x < kHead.x;
            const Point cup = near ? kNearCup : kFarCup;
            const bool wall = p.x - cup.x + p.y - cup.y > 0.5f;
            return near ? (wall ? Hex(0xf8c4a0) : Hex(0xc88460)) : (wall ? Hex(0xc88460) : Hex(0x9c5c40));
        }
        case kFace: return SkinColour(p);
        case kEyeWhite: return Hex(0xffffff);
        case kPupil: return Hex(0x1c0c10);
        case kGlint: return Hex(0xffffff);
        case kLid: return kInk;
        case kBrow: return p.x < 26.0f || p.x > 47.0f ? kFurTones[1] : kFurTones[0];
        case kNostril: return Hex(0x4a200e);
        case kMouth: return Hex(0x300810);
        case kTongue: return Hex(0xc84858);
        case kTeeth: return Hex(0xffffff);
        case kCrease: return kSkin[0];
        case kCap: return CapColour(p);
        case kBrim: return BrimColour(p);
        case kBadge: return p.y < 16.0f ? kGold[3] : Hex(0xf8d468);
        case kShirtRed:
        case kShirtWhite:
        case kCollar: return ShirtColour(zone, p);
        case kNeck: return kFurTones[0];
    }
    return {};
}

// Where two parts meet along a line of ink inside the figure, and on
// which side the line lies.
bool InnerLine(Zone here, Zone there) {
    if (here == there || !IsFigure(here) || !IsFigure(there)) return false;
    const auto skin = [](Zone z) { return z == kFace || z == kCrease; };
    const auto eye = [](Zone z) { return z == kEyeWhite || z == kPupil || z == kGlint; };
    const auto shirt = [](Zone z) { return z == kShirtRed || z == kShirtWhite; };
    if (here == kLid && eye(there)) return true;                       // the lash line
    if (skin(here) && (eye(there) || there == kLid)) return true;        // round the eyes
    if (skin(here) && (there == kTeeth || there == kTongue)) return true;  // the lips
    // Between the cap, the fur, the face and the ears a line on both
    // sides, two pixels, so that the parts stay apart when shown small.
    const auto part = [&](Zone z) { return skin(z) || z == kInnerEar || z == kCap || z == kBrim; };
    if ((here == kFur && part(there)) || (part(here) && here != kInnerEar && there == kFur)) return true;
    if (here == kCap && there == kBrim) return true;
    if ((shirt(here) || here == kNeck) && there == kCollar) return true;
    if (shirt(here) && (there == kFur || skin(there))) return true;
    if (here == kCollar && (there == kFur || skin(there))) return true;
    return false;
}

Rgb InnerLineColour(Zone zone) {
    switch (zone) {
        case kLid: return kInk;
        case kFace: return Hex(0x3a180a);
        case kCap: return Hex(0x3c0810);
        case kCollar: return Mix(kNavy[0], kInk, 0.5f);
        case kShirtRed:
        case kShirtWhite:
        case kNeck: return Hex(0x1c0c18);
        default: return Hex(0x1e0c04);
    }
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// No speck of shading on its own: a pixel of skin, fur or cap that shares
// its colour with fewer than two of its neighbours takes the colour most of
// them have, so the shading lies in clusters that hold when the picture is
// shown small.
void CleanSpecks(Canvas& canvas) {
    for (int pass = 0; pass < 2; ++pass) {
        const Canvas before = canvas;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                const Zone here = ZoneAt(x, y);
                if (here != kFace && here != kFur && here != kCap) continue;
                const Rgb mine = At(before, x, y);
                std::vector<std::pair<Rgb, int>> seen;
                int same = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || ZoneAt(x + dx, y + dy) != here) continue;
                        const Rgb there = At(before, x + dx, y + dy);
                        same += Same(mine, there);
                        const auto found = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return Same(s.first, there); });
                        if (found == seen.end()) seen.push_back({there, 1});
                        else ++found->second;
                    }
                if (same >= 2 || seen.empty()) continue;
                At(canvas, x, y) = std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                       return a.second < b.second;
                                   })->first;
            }
    }
}

// Shadows the forms cast: the cap on the head and the far brow, the chin
// on the collar and the shirt, the figure on the wall down and to the
// right of it, and the frame on the wall below its top and right of its
// left side, two pixels fading.
void CastShadows(Canvas& canvas) {
    const auto capped = [](Zone z) { return z == kCap || z == kBrim || z == kBadge; };
    const auto headed = [](Zone z) { return z == kFace || z == kFur || z == kCrease || z == kMouth; };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const Zone here = ZoneAt(x, y);
            const auto under = [&](auto test) { return test(ZoneAt(x, y - 1)) || test(ZoneAt(x, y - 2)); };
            float shade = 1.0f;
            if ((here == kFur || here == kFace || here == kLid) && under(capped)) shade = 0.7f;
            if ((here == kShirtRed || here == kShirtWhite || here == kCollar) && under(headed)) shade = 0.62f;
            if (here == kWall) {
                if (IsFigure(ZoneAt(x - 3, y - 2))) shade = 0.74f;
                const int fromFrame = std::min(y, x) - kRim - kFilletWidth;
                if (fromFrame == 0) shade *= 0.58f;
                if (fromFrame == 1) shade *= 0.8f;
            }
            At(canvas, x, y) = At(canvas, x, y) * shade;
        }
}

// Outlines: ink two pixels deep round the figure, one inside its
// silhouette and one outside, so that the edge stays bold and even when
// the picture is shown small; a darker tone between its parts.
void InkOutlines(Canvas& canvas) {
    const std::pair<int, int> around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const Zone here = ZoneAt(x, y);
            bool silhouette = false, inner = false;
            for (const auto& [dx, dy] : around) {
                const Zone there = ZoneAt(x + dx, y + dy);
                silhouette = silhouette || (here == kWall ? IsFigure(there) : IsFigure(here) && there == kWall);
                inner = inner || InnerLine(here, there);
            }
            if (silhouette) At(canvas, x, y) = kInk;
            else if (inner) At(canvas, x, y) = InnerLineColour(here);
        }
}

// Touches of light where the lamp strikes the rims of the forms on its
// side: the cap's crown, the locks and the near ear, the near shoulder.
void LightRims(Canvas& canvas) {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const Zone here = ZoneAt(x, y);
            const bool rim = ZoneAt(x - 1, y - 1) == kWall || ZoneAt(x - 1, y) == kWall || ZoneAt(x, y - 1) == kWall;
            if (rim || (here != kCap && here != kFur && here != kShirtRed && here != kShirtWhite)) continue;
            const bool edge = ZoneAt(x - 2, y - 2) == kWall || ZoneAt(x - 2, y) == kWall || ZoneAt(x, y - 2) == kWall;
            if (!edge || x > 40) continue;
            if (here == kCap) At(canvas, x, y) = kRed[3];
            else if (here == kFur) At(canvas, x, y) = kFurTones[4];
            else At(canvas, x, y) = here == kShirtRed ? kRed[3] : kWhite[3];
        }
}

}  // namespace

RawPicture MakeMascot() {
    Canvas canvas = MakeCanvas(kColumns, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) At(canvas, x, y) = ZoneColour(ZoneAt(x, y), x, y);
    CleanSpecks(canvas);
    CastShadows(canvas);
    InkOutlines(canvas);
    LightRims(canvas);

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
