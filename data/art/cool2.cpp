// cool2.pcx: the checkered ball, patched up after a knock, in the old grid
// studio; a riveted sign on the floor holds a glowing socket for each
// letter of the first typed line (rows 145-152), and the stage's dark
// front a strip of glass for the second (rows 180-187). Palette 2;
// entries 81-88 and 161-168 are the typed lines' vertical ramps and are
// left out of the picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "data/art/raytrace.h"
#include "data/art/recipes.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
// A level camera with its view shifted down, so that the wall stands
// square to it and its ruling falls on whole pixels.
constexpr Vec3 kEye{0.0f, 3.5f, -10.0f};
constexpr float kFov = 0.27f, kShift = -0.228f, kAspect = 320.0f / 240.0f;
const Vec3 kBall{0.3f, 2.15f, 0.0f};
constexpr float kRadius = 1.15f;
const Vec3 kLight = Normalize({-0.42f, 0.42f, -0.8f});
constexpr float kLampSize = 0.085f;  // the lamp's angular radius: the shadow's soft edge
constexpr float kWall = 2.6f;
// The ruling: 18 columns and 15 rows a square on the wall, square on the screen.
// A line of it at column 162, so that the ball's middle stands in a square.
constexpr float kGrid = 18 * (kWall - kEye.z) * 2 * kFov / 240;
constexpr int kRulingColumn = 162;
constexpr int kStageTop = 173;  // the stage's front edge; below it, its dark face
constexpr int kSamples = 4;     // per pixel and axis

// Which of steps + 1 flat tones a level from 0 to 1 falls in at pixel (x,
// y), with a seam of alternate pixels a pixel wide about each half step;
// run is how far the level moves from one pixel to the next.
int PaintedStep(float level, float run, int steps, int x, int y) {
    const float f = level * static_cast<float>(steps), below = std::floor(f);
    if (std::fabs(f - below - 0.5f) < 0.5f * std::fmin(run * static_cast<float>(steps), 0.4f))
        return static_cast<int>(below) + ((x + y) & 1);
    return static_cast<int>(std::lround(f));
}

// The ball's own frame: its axis leans right in the picture and tips its
// top pole toward the viewer, so the bands of latitude bow into curves.
Vec3 BallFrame(Vec3 q) {
    const float lean = -0.36f, tip = 0.24f, turn = 0.18f;
    const float x1 = q.x * std::cos(lean) - q.y * std::sin(lean);
    const float y1 = q.x * std::sin(lean) + q.y * std::cos(lean);
    const float y2 = y1 * std::cos(tip) - q.z * std::sin(tip);
    const float z2 = y1 * std::sin(tip) + q.z * std::cos(tip);
    return {x1 * std::cos(turn) + z2 * std::sin(turn), y2, -x1 * std::sin(turn) + z2 * std::cos(turn)};
}

// 16 checks around and 8 from pole to pole, as on the old ball: toward
// the rim they foreshorten into slivers, toward the poles they taper.
bool RedCheck(Vec3 q) {
    const int around = static_cast<int>(std::floor((std::atan2(q.z, q.x) + kPi) / (2 * kPi) * 16));
    const int down = static_cast<int>(std::floor(std::acos(std::fmax(-1.0f, std::fmin(1.0f, q.y))) / kPi * 8));
    return ((around + down) & 1) == 0;
}

// Lit as a painter shades a glossy ball: the lamp from high front left,
// four flat tones a check from its shadow to its lit side, a hard white
// hot spot in a ring of pale tint, a touch of light thrown back from the
// floor along the shaded rim, and a dark line round it all.
constexpr int kBallTones = 6;  // 0-3 the body, 4 the spot's ring, 5 its white
const Rgb kRedTones[kBallTones] = {Hex(0x48061a), Hex(0x8a0c20), Hex(0xc8162a), Hex(0xf03038), Hex(0xff9c94), Hex(0xffffff)};
const Rgb kWhiteTones[kBallTones] = {Hex(0x3e3c66), Hex(0x76749e), Hex(0xb2b0d2), Hex(0xe6e4f4), Hex(0xf8f6fe), Hex(0xffffff)};
const Rgb kBallRim = Hex(0x1c0610);

struct BallLight {
    bool rim, red;
    int tone;
};

BallLight LightBall(const Ray& ray, float t) {
    const Vec3 p = ray.origin + ray.direction * t;
    const Vec3 n = Normalize(p - kBall);
    const Vec3 toEye = ray.direction * -1.0f;
    const float facing = Dot(n, toEye);
    if (facing < 0.2f) return {true, false, 0};  // the rim: a dark line round the ball
    const bool red = RedCheck(BallFrame(n));
    const float spot = Specular(n, kLight, toEye, 90.0f);
    if (spot > 0.6f) return {false, red, 5};
    if (spot > 0.3f) return {false, red, 4};
    const float lit = Dot(n, kLight);
    int tone = lit < 0.12f ? 0 : lit < 0.48f ? 1 : lit < 0.8f ? 2 : 3;
    if (tone == 0 && facing < 0.42f && n.y < 0.05f && lit < -0.2f) tone = 1;  // light off the floor
    return {false, red, tone};
}

Rgb BallTone(bool red, int tone) {
    const int i = tone < 0 ? 0 : tone >= kBallTones ? kBallTones - 1 : tone;
    return red ? kRedTones[i] : kWhiteTones[i];
}

Rgb ShadeBall(const Ray& ray, float t) {
    const BallLight light = LightBall(ray, t);
    return light.rim ? kBallRim : BallTone(light.red, light.tone);
}

// How much of the lamp a point sees past the ball: 0 in the shadow's
// core, 1 in the open, a smooth edge between as the lamp is a disc.
float LampSeen(Vec3 p) {
    const Vec3 toBall = kBall - p;
    const float distance = std::sqrt(Dot(toBall, toBall));
    const float along = Dot(toBall, kLight) / distance;
    if (along <= 0) return 1.0f;
    const float apart = std::acos(std::fmin(1.0f, along));
    const float ball = std::asin(std::fmin(1.0f, kRadius / distance));
    return SmoothStep(ball - kLampSize, ball + kLampSize, apart);
}

Ray ViewRay(float sx, float sy) {
    const float px = (2 * (sx + 0.5f) / kScreenWidth - 1) * kFov * kAspect;
    const float py = (1 - 2 * (sy + 0.5f) / kScreenHeight) * kFov + kShift;
    return Ray{kEye, Normalize({px, py, 1.0f})};
}

// The wall's ruling in the screen's columns and rows: one pixel wide, on whole pixels.
float WallLine(Vec3 p) {
    const float depth = kWall - kEye.z;
    const float sx = ((p.x - kEye.x) / depth / (kFov * kAspect) + 1) * kScreenWidth / 2 - 0.5f;
    const float sy = (1 - ((p.y - kEye.y) / depth - kShift) / kFov) * kScreenHeight / 2 - 0.5f;
    const float base = (1 - ((0 - kEye.y) / depth - kShift) / kFov) * kScreenHeight / 2 - 0.5f;
    const float column = std::fabs(std::remainder(sx - kRulingColumn, 18.0f));
    const float row = std::fabs(std::remainder(sy - std::round(base), 15.0f));
    return column < 0.5f || row < 0.5f ? 1.0f : 0.0f;
}

float GridLine(float v, float width) {
    const float f = std::fabs(v / kGrid - std::round(v / kGrid)) * kGrid;
    return f < width ? 1.0f : 0.0f;
}

// The studio's own ramps in the palette, one entry a tone: the wall's
// fourteen from dusky indigo through mauve to the warm cream of the
// lamp's pool, the floor's fourteen cooler, and the ruling's eight from
// deep violet to plum, so that every step is the painter's and not the
// quantizer's.
constexpr int kSquareTones = 200, kSquareToneCount = 28, kLineTones = 228, kLineToneCount = 8;
constexpr int kPlaneTones = kSquareToneCount / 2, kTopTone = kPlaneTones - 1;

Rgb SixBitColour(float r, float g, float b) { return {std::round(r) / 63.0f, std::round(g) / 63.0f, std::round(b) / 63.0f}; }
Rgb SquareTone(bool floor, int tone) {
    const float t = static_cast<float>(tone) / kTopTone;
    if (floor) return SixBitColour(8 + 46 * t, 6 + 42 * std::pow(t, 1.2f), 22 + 28 * t);
    return SixBitColour(10 + 51 * t, 9 + 47 * std::pow(t, 1.15f), 24 + 24 * t);
}
Rgb LineTone(int level) { return SixBitColour(7 + 4 * level, 2 + 2 * level, 18 + 3 * level); }
int LineLevel(int tone) { return (tone * (kLineToneCount - 1) + kTopTone / 2) / kTopTone; }

// The floor ruling's edges, a third and two thirds of the way from a
// square to its line, one tone for each level of the lines.
constexpr int kEdgeTones = 236;
Rgb EdgeTone(int level, int thirds) {
    const Rgb square = SquareTone(true, (level * kTopTone + (kLineToneCount - 1) / 2) / (kLineToneCount - 1));
    return Mix(square, LineTone(level), static_cast<float>(thirds) / 3.0f);
}

// A square's, a line's or an edge's colour at one of the plane's tones;
// thirds is how much of the pixel the line covers, 0 to 3.
Rgb StudioTone(bool floor, int thirds, int tone) {
    tone = std::clamp(tone, 0, kTopTone);
    if (thirds <= 0) return SquareTone(floor, tone);
    return thirds >= 3 ? LineTone(LineLevel(tone)) : EdgeTone(LineLevel(tone), thirds);
}

void FillStudioRamps(Palette& palette) {
    for (int i = 0; i < kPlaneTones; ++i) {
        SetEntry(palette, kSquareTones + i, SquareTone(false, i));
        SetEntry(palette, kSquareTones + kPlaneTones + i, SquareTone(true, i));
    }
    for (int i = 0; i < kLineToneCount; ++i) SetEntry(palette, kLineTones + i, LineTone(i));
    for (int i = 0; i < kLineToneCount; ++i)
        for (int k = 1; k <= 2; ++k) SetEntry(palette, kEdgeTones + (k - 1) * kLineToneCount + i, EdgeTone(i, k));
}

// The sign for the first line: a box standing on the floor in front of
// the ball, its front square to the camera on whole pixels (columns and
// rows below, both included), its top seen in perspective behind it.
constexpr int kSignLeft = 94, kSignRight = 248, kSignTop = 131, kSignBottom = 168;
constexpr float kSignDeep = 0.55f;

// The world's x and y at a screen column or row (pixel centres at whole
// numbers) on a plane square to the camera, depth ahead of the eye.
float WorldX(float sx, float depth) { return ((sx + 0.5f) / (kScreenWidth / 2) - 1) * kFov * kAspect * depth + kEye.x; }
float WorldY(float sy, float depth) { return ((1 - (sy + 0.5f) / (kScreenHeight / 2)) * kFov + kShift) * depth + kEye.y; }

struct Box {
    Vec3 low, high;
};

Box SignBox() {
    // The front's bottom edge lies on the floor: that fixes how far away it stands.
    const float depth = -kEye.y / ((1 - (kSignBottom + 1.0f) / (kScreenHeight / 2)) * kFov + kShift);
    return {{WorldX(kSignLeft - 0.5f, depth), 0.0f, kEye.z + depth},
            {WorldX(kSignRight + 0.5f, depth), WorldY(kSignTop - 0.5f, depth), kEye.z + depth + kSignDeep}};
}

const Box kSign = SignBox();

// Distance along the ray into the box, or a negative value; normal is the face met.
float HitBox(const Ray& ray, const Box& box, Vec3* normal = nullptr) {
    float near = -1e9f, far = 1e9f;
    Vec3 face;
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(direction[axis]) < 1e-6f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return -1.0f;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis], t1 = (high[axis] - origin[axis]) / direction[axis];
        const float sign = t0 < t1 ? -1.0f : 1.0f;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > near) {
            near = t0;
            face = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
        }
        far = std::fmin(far, t1);
        if (near > far) return -1.0f;
    }
    if (near < 1e-4f) return -1.0f;
    if (normal) *normal = face;
    return near;
}

// How much of the lamp a point sees past the sign: the lamp's disc
// sampled at a dozen points, so the shadow's edge is soft.
float SignSeen(Vec3 p) {
    const Box& box = kSign;
    if (p.z < box.low.z - 0.05f || p.x < box.low.x - 0.05f) return 1.0f;  // the lamp is in front of it, to the left
    const Vec3 u = Normalize(Cross(kLight, {0.0f, 1.0f, 0.0f})), v = Cross(u, kLight);
    constexpr int kPoints = 12;
    int seen = 0;
    for (int i = 0; i < kPoints; ++i) {
        const float r = kLampSize * std::sqrt((i + 0.5f) / kPoints), a = 2.39996f * static_cast<float>(i);
        const Vec3 toLamp = Normalize(kLight + u * (r * std::cos(a)) + v * (r * std::sin(a)));
        seen += HitBox(Ray{p, toLamp}, box) < 0;
    }
    return static_cast<float>(seen) / kPoints;
}

// Where the floor's ruling meets the wall: the world x of the wall's line at kRulingColumn.
constexpr float kFirstColumn = (kWall - kEye.z) * (2 * (kRulingColumn + 0.5f) / kScreenWidth - 1) * kFov * kAspect;

// The studio: a wall and a floor ruled in violet, lit by one spot from
// high front left aimed at the wall behind the ball. Its cone falls on
// the wall as a broad warm disc and on the floor as a dimmer tongue of
// light, as it meets the floor aslant; round both the studio is dusky,
// darkest into the corner where the two meet.
struct StudioPoint {
    Vec3 p;
    bool onFloor;
    float line;   // 1 on the ruling, 0 on a square
    float light;  // 0 to 1
};

const Vec3 kSpot = kBall + kLight * 9.0f;
const Vec3 kSpotAim = Normalize(Vec3{0.9f, 2.0f, kWall} - kSpot);

// The spot's light on a plane: its cone's soft edge between the cosines
// outer and inner, a hotter heart round its axis, and the plane's slant to it.
float SpotLight(Vec3 p, Vec3 normal, float outer, float inner) {
    const Vec3 toPoint = Normalize(p - kSpot);
    const float along = Dot(toPoint, kSpotAim);
    const float cone = 0.08f + 0.74f * SmoothStep(outer, inner, along) + 0.16f * SmoothStep(inner + 0.01f, 0.998f, along);
    return cone * std::sqrt(Clamp01(-Dot(toPoint, normal)));
}

StudioPoint StudioAt(const Ray& ray) {
    const float wallT = (kWall - ray.origin.z) / ray.direction.z;
    const float floorT = HitPlane(ray, 0.0f);
    const bool onFloor = floorT > 0 && (ray.direction.z <= 0 || floorT < wallT);
    const float t = onFloor ? floorT : wallT;
    const Vec3 p = ray.origin + ray.direction * t;
    const float width = 0.0021f * t;
    float line, light;
    if (onFloor) {
        line = std::fmax(GridLine(p.x - kFirstColumn, width), GridLine(p.z - kWall, width * 0.85f));
        light = (0.14f + 0.95f * SpotLight(p, {0.0f, 1.0f, 0.0f}, 0.88f, 0.975f)) * (1 - 0.4f * std::exp(-(kWall - p.z) / 0.5f));
    } else {
        line = WallLine(p);
        light = (0.08f + 0.9f * SpotLight(p, {0.0f, 0.0f, -1.0f}, 0.968f, 0.984f)) * (1 - 0.45f * std::exp(-p.y / 0.45f));
    }
    return {p, onFloor, line, Clamp01(light)};
}

// How much of the lamp a point sees past the ball and the sign; the
// floor is in the dark right at the sign's foot.
float LampSeenInStudio(Vec3 p) {
    const Box& box = kSign;
    const float dx = std::fmax(0.0f, std::fmax(box.low.x - p.x, p.x - box.high.x));
    const float dz = std::fmax(0.0f, std::fmax(box.low.z - p.z, p.z - box.high.z));
    const float foot = p.y < 0.01f ? Clamp01(std::sqrt(dx * dx + dz * dz) / 0.07f) : 1.0f;
    return std::fmin(foot, LampSeen(p) * SignSeen(p));
}

// The shadows in two flat tones, the core and its soft edge, laid over
// the lit tones and never lighter than them: step 0 the core, 1 the
// edge, 2 the open studio.
int ShadowedTone(int tone, int shadow) {
    if (shadow == 0) return std::min(tone, 2);
    return shadow == 1 ? std::min(tone, 6) : tone;
}

Rgb Studio(const Ray& ray) {
    const StudioPoint s = StudioAt(ray);
    const float seen = LampSeenInStudio(s.p);
    const int tone = static_cast<int>(std::lround(s.light * kTopTone));
    return StudioTone(s.onFloor, static_cast<int>(std::lround(s.line * 3)), ShadowedTone(tone, seen < 0.25f ? 0 : seen < 0.75f ? 1 : 2));
}

// The sign's top: blue enamel lit by the lamp, brightest at its front edge.
Rgb ShadeSignTop(Vec3 p) {
    const Box& box = kSign;
    const float back = (p.z - box.low.z) / (box.high.z - box.low.z);
    return Gradient({Hex(0xa8b4e4), Hex(0x7484c0), Hex(0x4c5a96)}, back);
}

Rgb Trace(const Ray& ray) {
    const Box& sign = kSign;
    const float t = HitSphere(ray, kBall, kRadius);
    Vec3 face;
    const float s = HitBox(ray, sign, &face);
    if (s > 0 && (t <= 0 || s < t)) return face.y > 0 ? ShadeSignTop(ray.origin + ray.direction * s) : Hex(0x202848);
    if (t > 0) return ShadeBall(ray, t);
    return Studio(ray);
}

// A recessed strip of dark glass across the stage's front for the second
// line, rows top..top+7 holding its letters: shaded above, a lit lip
// below, and a faint sheen along the glass a row under its top.
void PaintGlassStrip(Canvas& canvas, int top) {
    for (int y = top - 2; y <= top + 9; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            Rgb colour;
            if (y == top - 2) colour = Hex(0x02030a);  // the recess's shaded edge
            else if (y == top + 9) colour = Hex(0x56607a);  // its lit lip
            else if (y == top - 1) colour = Hex(0x0c1830);
            else colour = Mix(Hex(0x081428), Hex(0x030610), static_cast<float>(y - top) / 8.0f);
            At(canvas, x, y) = colour;
        }
}

// The stage's front: a bright edge catching the lamp, then dark lacquer
// that deepens toward the bottom of the screen.
void PaintStageFront(Canvas& canvas) {
    for (int y = kStageTop; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const float across = (static_cast<float>(x) - 171.0f) / 200.0f;
            const float sheen = std::exp(-across * across * 3.0f);
            Rgb colour;
            if (y == kStageTop) colour = Mix(Hex(0x8c86a8), Hex(0xf0ecff), sheen);
            else if (y == kStageTop + 1) colour = Mix(Hex(0x4c4868), Hex(0xa8a2c4), sheen);
            else if (y == kStageTop + 2) colour = Hex(0x06060e);
            else {
                const float down = static_cast<float>(y - kStageTop - 3) / static_cast<float>(kScreenHeight - kStageTop - 3);
                colour = Mix(Gradient({Hex(0x20223a), Hex(0x14162a), Hex(0x0a0b18)}, down), Hex(0x2a2c4a),
                             sheen * (1 - down) * 0.5f);
            }
            At(canvas, x, y) = colour;
        }
}

// The letters the program types on the sign, from its 8 x 8 font: their
// columns, the row they stand on, and their rows of pixels (the top bit
// is the leftmost pixel).
constexpr int kLetterRow = 145;
struct SignLetter {
    int column;
    uint8_t rows[8];
    Rgb glow;
};
const SignLetter kSignLetters[] = {
    {109, {0x78, 0xcc, 0xc0, 0x78, 0x0c, 0xcc, 0x78, 0x00}, Hex(0x4a2206)},  // S
    {145, {0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0x78, 0x00}, Hex(0x4a2206)},  // U
    {181, {0xcc, 0xcc, 0x78, 0x30, 0x78, 0xcc, 0xcc, 0x00}, Hex(0x4a2206)},  // X
    {226, {0x30, 0x78, 0x78, 0x30, 0x30, 0x00, 0x30, 0x00}, Hex(0x560c0a)},  // !, in a red lamp of its own
};

bool LetterPixel(const SignLetter& letter, int x, int y) {
    const int column = x - letter.column, row = y - kLetterRow;
    return column >= 0 && column < 8 && row >= 0 && row < 8 && (letter.rows[row] >> (7 - column) & 1) != 0;
}

// The sign's front: an enamel rim bevelled four pixels wide round a dark
// recessed panel, riveted at the corners. Each letter sits in a socket of
// its own that glows faintly round it; a pixel of shadow falls right of
// and below every stroke, so the typed letters stand off the glass.
void PaintSignFront(Canvas& canvas) {
    constexpr int kRimWidth = 4;
    for (int y = kSignTop; y <= kSignBottom; ++y)
        for (int x = kSignLeft; x <= kSignRight; ++x) {
            const int left = x - kSignLeft, right = kSignRight - x, top = y - kSignTop, bottom = kSignBottom - y;
            const int n = std::min({left, right, top, bottom});
            // The side a pixel of the rim belongs to, mitred at the corners: 0 top, 1 left, 2 right, 3 bottom.
            const int side = top == n && top <= left && top < right ? 0 : left == n && left < bottom ? 1 : bottom == n && bottom <= right ? 3 : right == n ? 2 : 1;
            Rgb colour;
            if (n == 0) {
                const Rgb edge[4] = {Hex(0xeef0ff), Hex(0xb4c0ec), Hex(0x262e58), Hex(0x10142a)};
                colour = edge[side];
            } else if (n < kRimWidth) {
                const Rgb band[4] = {Hex(0x96a6dc), Hex(0x7686c4), Hex(0x3a4680), Hex(0x2a3266)};
                colour = Mix(band[side], band[side] * 0.8f, static_cast<float>(n - 1) / 2.0f);
            } else if (n == kRimWidth) {
                const Rgb lip[4] = {Hex(0x04050c), Hex(0x04050c), Hex(0x4e5888), Hex(0x5a6494)};  // the recess: shaded top and left, lit lip
                colour = lip[side];
            } else {
                // The dark glass, with one flat tone of each socket's light spilling round it.
                colour = Mix(Hex(0x12142a), Hex(0x07080f), static_cast<float>(y - kSignTop) / (kSignBottom - kSignTop));
                for (const SignLetter& letter : kSignLetters) {
                    const int dx = std::max(std::abs(x - letter.column - 3) - 7, std::abs(x - letter.column - 4) - 7);
                    const int dy = std::max(std::abs(y - kLetterRow - 3) - 7, std::abs(y - kLetterRow - 4) - 7);
                    if (dx <= 3 && dy <= 3 && dx + dy <= 4) colour = colour + letter.glow * 0.3f;
                }
            }
            At(canvas, x, y) = colour;
        }
    // Rivets in the rim's corners.
    for (const int rx : {kSignLeft + 1, kSignRight - 2})
        for (const int ry : {kSignTop + 1, kSignBottom - 2}) {
            At(canvas, rx, ry) = Hex(0xffffff);
            At(canvas, rx + 1, ry) = Hex(0x8a98cc);
            At(canvas, rx, ry + 1) = Hex(0x8a98cc);
            At(canvas, rx + 1, ry + 1) = Hex(0x1a2040);
        }
    for (const SignLetter& letter : kSignLetters) {
        const int left = letter.column - 3, right = letter.column + 10, top = kLetterRow - 3, bottom = kLetterRow + 10;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                Rgb colour;
                if (y == top || x == left) colour = Hex(0x000000);
                else if (y == bottom || x == right) colour = Hex(0x2a2642);
                else colour = letter.glow * 0.78f;
                // A halo hugs the strokes; their shadow falls a pixel right and down.
                bool near = false;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) near = near || LetterPixel(letter, x + i, y + j);
                if (near) colour = letter.glow * 1.1f;
                if (LetterPixel(letter, x - 1, y - 1) || LetterPixel(letter, x, y - 1) || LetterPixel(letter, x - 1, y))
                    colour = Hex(0x000000);
                At(canvas, x, y) = colour;
            }
    }
}


// The open studio as a painter lays it: flat tones of each plane's light
// and of the shadows, each step's edge a seam of alternate pixels a pixel
// wide, and the ruling's edges in thirds of the way to the line.
Rgb PaintedStudio(int x, int y, float line) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const StudioPoint s = StudioAt(ViewRay(fx, fy));
    const StudioPoint right = StudioAt(ViewRay(fx + 1, fy)), below = StudioAt(ViewRay(fx, fy + 1));
    // How far a level runs in a pixel, measured on this plane only.
    const auto run = [&](float here, float r, float b, bool rSame, bool bSame) {
        return std::fmax(rSame ? std::fabs(r - here) : 0.0f, bSame ? std::fabs(b - here) : 0.0f);
    };
    const bool rSame = right.onFloor == s.onFloor, bSame = below.onFloor == s.onFloor;
    const int tone = PaintedStep(s.light, run(s.light, right.light, below.light, rSame, bSame), kTopTone, x, y);
    const float seen = LampSeenInStudio(s.p);
    const float seenRun = run(seen, LampSeenInStudio(right.p), LampSeenInStudio(below.p), rSame, bSame);
    const int shadow = PaintedStep(seen, seenRun, 2, x, y + 1);
    return StudioTone(s.onFloor, static_cast<int>(std::lround(line * 3)), ShadowedTone(tone, shadow));
}

// Inside the rim the ball is laid in flat tones with no blend: each pixel
// takes the check most of it falls in, so the checks' edges stay crisp;
// only the rim keeps its blend into the studio.
void PaintBallTones(Canvas& canvas) {
    for (int y = 0; y < kStageTop; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            int redCount = 0, inside = 0;
            BallLight centre{true, false, 0};
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const Ray ray = ViewRay(static_cast<float>(x) + (i + 0.5f) / kSamples - 0.5f,
                                            static_cast<float>(y) + (j + 0.5f) / kSamples - 0.5f);
                    const float t = HitSphere(ray, kBall, kRadius);
                    if (t <= 0) continue;
                    const BallLight light = LightBall(ray, t);
                    if (light.rim) continue;
                    ++inside;
                    redCount += light.red;
                    if (i == kSamples / 2 && j == kSamples / 2) centre = light;
                }
            if (inside < kSamples * kSamples || centre.rim) continue;
            At(canvas, x, y) = BallTone(2 * redCount >= inside, centre.tone);
        }
}

// The old ball has taken a knock: two crossed strips of sticking plaster
// on its shoulder, away from the hot spot, each with its pad and holes.
void PaintPlaster(Canvas& canvas) {
    const Point centre{198.0f, 46.0f};
    const Point strips[2][2] = {{{centre.x - 9.0f, centre.y - 6.0f}, {centre.x + 9.0f, centre.y + 6.0f}},
                                {{centre.x - 7.5f, centre.y + 7.5f}, {centre.x + 7.5f, centre.y - 7.5f}}};
    for (int y = static_cast<int>(centre.y) - 12; y <= static_cast<int>(centre.y) + 12; ++y)
        for (int x = static_cast<int>(centre.x) - 13; x <= static_cast<int>(centre.x) + 13; ++x) {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float nearest = 1e9f, lit = 0;
            for (int k = 1; k >= 0; --k) {  // the second strip lies on top
                const float d = SegmentDistance(p, strips[k][0], strips[k][1]);
                if (d < 3.4f && nearest >= 2.5f) {
                    nearest = d;
                    // The lamp is up and to the left: each strip's upper edge catches it.
                    const Point a = strips[k][0], b = strips[k][1];
                    const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    lit = (k == 0 ? side > 0 : side < 0) ? 1.0f : 0.0f;
                }
            }
            if (nearest > 3.4f) continue;
            const float pad = std::fmax(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y));
            Rgb colour;
            if (nearest >= 2.5f) colour = Hex(0x5a2c1c);                              // its edge
            else if (pad < 3.1f) colour = (x + y) % 3 == 0 ? Hex(0xc89068) : Hex(0xfae6cc);  // the pad, with holes
            else colour = nearest > 1.3f && lit == 0 ? Hex(0xc48a5c) : Hex(0xeab88a);
            At(canvas, x, y) = colour;
        }
}

}  // namespace

Picture MakeBoingPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kStageTop; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            Rgb sum;
            float line = 0;
            bool open = true;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const Ray ray = ViewRay(static_cast<float>(x) + (i + 0.5f) / kSamples - 0.5f,
                                            static_cast<float>(y) + (j + 0.5f) / kSamples - 0.5f);
                    sum = sum + Trace(ray);
                    open = open && HitSphere(ray, kBall, kRadius) <= 0 && HitBox(ray, kSign) <= 0;
                    line += StudioAt(ray).line;
                }
            At(canvas, x, y) = Clamped(sum * (1.0f / (kSamples * kSamples)));
            if (open) At(canvas, x, y) = PaintedStudio(x, y, line / (kSamples * kSamples));
        }
    PaintBallTones(canvas);
    PaintPlaster(canvas);
    PaintStageFront(canvas);
    PaintSignFront(canvas);
    PaintGlassStrip(canvas, 180);

    Picture out;
    // The typed lines' ramps, top row first: gold for the first, ice for the second.
    // The first's is hot gold with a dark band across the middle, as polished metal shows its horizon.
    const uint32_t gold[8] = {0xfffce0, 0xffe880, 0xffc838, 0xff9c10, 0xc85808, 0xf08a20, 0xffc060, 0xffe0a0};
    for (int i = 0; i < 8; ++i) SetEntry(out.palette, 161 + i, Hex(gold[i]));
    FillRamp(out.palette, 81, 88, {Hex(0xe8ffff), Hex(0x80e0ff), Hex(0x40a0ff), Hex(0x2850d8)});
    std::vector<int> reserved{81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168};
    for (int i = 0; i < kSquareToneCount; ++i) reserved.push_back(kSquareTones + i);
    for (int i = 0; i < kLineToneCount; ++i) reserved.push_back(kLineTones + i);
    for (int i = 0; i < 2 * kLineToneCount; ++i) reserved.push_back(kEdgeTones + i);
    std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, reserved);
    FillStudioRamps(out.palette);
    for (int i = 0; i < kSquareToneCount; ++i) candidates.push_back(kSquareTones + i);
    for (int i = 0; i < kLineToneCount; ++i) candidates.push_back(kLineTones + i);
    for (int i = 0; i < 2 * kLineToneCount; ++i) candidates.push_back(kEdgeTones + i);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
