// cool2.pcx: the checkered ball in the old grid studio, above the stage's
// dark front with two character displays for the lines typed over it
// (rows 145-152 and 180-187). Palette 2; entries 81-88 and 161-168 are the
// typed lines' vertical ramps and are left out of the picture.
#include <cmath>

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

// Lit as a glossy ball: the lamp from high front left, a cool bounce from
// below right, a soft sheen round one hard white hot spot, and a dark rim.
Rgb ShadeBall(const Ray& ray, float t) {
    const Vec3 p = ray.origin + ray.direction * t;
    const Vec3 n = Normalize(p - kBall);
    const Vec3 toEye = ray.direction * -1.0f;
    const bool red = RedCheck(BallFrame(n));
    const float facing = Dot(n, toEye);
    if (facing < 0.2f) return Hex(0x1c0610);  // the rim: a dark line round the ball
    const float diffuse = Clamp01(0.5f * (Dot(n, kLight) + 0.25f) / 1.25f + 0.5f * Lambert(n, kLight));
    const float bounce = Clamp01(Dot(n, Normalize({0.6f, -0.7f, -0.3f}))) * 0.35f;
    const Rgb lit = red ? Hex(0xf02030) : Hex(0xfaf6f2);
    const Rgb dark = red ? Hex(0x3c0410) : Hex(0x4a4866);
    Rgb colour = Mix(dark, lit, diffuse) + Hex(0x6a5a98) * bounce;
    const float sheen = Specular(n, kLight, toEye, 14.0f) * 0.45f;
    const float spot = Specular(n, kLight, toEye, 160.0f);
    colour = Mix(colour, Hex(0xffffff), Clamp01(sheen + (spot > 0.5f ? 1.0f : spot * 1.4f)));
    return Clamped(colour);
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

// The studio's own ramps, so that its squares and lines keep one hue from
// level to level: each step of light adds one to every 6-bit component of
// the lilac squares, and two, one and two to the violet lines.
constexpr int kSquareTones = 200, kSquareToneCount = 28, kLineTones = 228, kLineToneCount = 8;

Rgb SixBitColour(int r, int g, int b) { return {r / 63.0f, g / 63.0f, b / 63.0f}; }
Rgb SquareTone(int level) { return SixBitColour(20 + level, 19 + level, 23 + level); }
Rgb LineTone(int level) { return SixBitColour(13 + 2 * level, 5 + level, 18 + 2 * level); }

void FillStudioRamps(Palette& palette) {
    for (int i = 0; i < kSquareToneCount; ++i) SetEntry(palette, kSquareTones + i, SquareTone(i));
    for (int i = 0; i < kLineToneCount; ++i) SetEntry(palette, kLineTones + i, LineTone(i));
}

// A square's or a line's tone for a level of light from 0 to 1.
Rgb StudioTone(float line, float light) {
    const float t = Clamp01(light);
    return Mix(SquareTone(static_cast<int>(std::lround(t * (kSquareToneCount - 1)))),
               LineTone(static_cast<int>(std::lround(t * (kLineToneCount - 1)))), line);
}

// Where the floor's ruling meets the wall: the world x of the wall's line at kRulingColumn.
constexpr float kFirstColumn = (kWall - kEye.z) * (2 * (kRulingColumn + 0.5f) / kScreenWidth - 1) * kFov * kAspect;

// The middle of the square of the ruling that v lies in, along one axis.
float SquareMiddle(float v, float origin) { return origin + (std::floor((v - origin) / kGrid) + 0.5f) * kGrid; }

// The studio: a pale lilac wall and floor ruled in violet, lit in a wide
// pool round the ball and darker into the corners. Each square of the
// ruling takes one level of the pool's light, so that its steps hide
// under the lines.
Rgb Studio(const Ray& ray) {
    const float wallT = (kWall - ray.origin.z) / ray.direction.z;
    const float floorT = HitPlane(ray, 0.0f);
    const bool onFloor = floorT > 0 && (ray.direction.z <= 0 || floorT < wallT);
    const float t = onFloor ? floorT : wallT;
    const Vec3 p = ray.origin + ray.direction * t;
    const float width = 0.0017f * t;
    const float dx = SquareMiddle(p.x, kFirstColumn) - kBall.x;
    float line, pool;
    if (onFloor) {
        line = std::fmax(GridLine(p.x - kFirstColumn, width), GridLine(p.z - kWall, width * 0.8f));
        const float dz = SquareMiddle(p.z, kWall) - kWall;
        pool = std::exp(-(dx * dx * 0.04f + dz * dz * 0.05f));
    } else {
        line = WallLine(p);
        const float dy = SquareMiddle(p.y, 0.0f) - 2.2f;
        pool = std::exp(-((dx - 0.6f) * (dx - 0.6f) * 0.035f + dy * dy * 0.05f));
    }
    Rgb colour = StudioTone(line, (onFloor ? 0.72f : 0.88f) * (0.45f + 0.6f * pool));
    // The ball's shadow, darker and cooler than the lit studio.
    const float seen = LampSeen(p);
    return Mix(colour * Hex(0x5a5278), colour, 0.15f + 0.85f * seen);
}

Rgb Trace(const Ray& ray) {
    const float t = HitSphere(ray, kBall, kRadius);
    if (t > 0) return ShadeBall(ray, t);
    return Studio(ray);
}

// A recessed display of character cells, one an 8 x 8 letter and a
// column of gap, beginning at column first (any number of them; those
// off the screen are skipped). Rows top..top+7 hold the cells.
void PaintDisplay(Canvas& canvas, int first, int cells, int top, Rgb cell, Rgb glass) {
    const int left = first - 2, right = first + cells * 9;
    for (int y = top - 2; y <= top + 9; ++y)
        for (int x = left; x <= right; ++x) {
            if (x < 0 || x >= kScreenWidth) continue;
            Rgb& p = At(canvas, x, y);
            if (y == top - 2 || x == left) p = Hex(0x02030a);          // the recess's shaded edge
            else if (y == top + 9 || x == right) p = Hex(0x56607a);   // its lit lip
            else {
                const int column = x - first, row = y - top;
                const bool inCell = column >= 0 && column % 9 < 8 && row >= 0 && row < 8;
                p = inCell ? cell : glass;
            }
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

// The sign for the first line: a low box standing on the floor in front
// of the ball, its top lit by the lamp and narrowing toward the vanishing
// point, its dark front holding the display; it sits on a soft contact shadow.
void PaintSign(Canvas& canvas) {
    constexpr int left = 102, right = 240, top = 137, front = 141, bottom = 157;
    constexpr float vanishX = 160.0f, vanishY = 15.0f;
    for (int y = bottom + 1; y <= bottom + 3; ++y)
        for (int x = left - 2; x <= right + 5; ++x) {
            const float fall = static_cast<float>(y - bottom) / 3.0f;
            const float end = x < left ? static_cast<float>(left - x) / 2.0f : x > right ? static_cast<float>(x - right) / 5.0f : 0.0f;
            At(canvas, x, y) = At(canvas, x, y) * (0.45f + 0.55f * Clamp01(std::fmax(fall, end)));
        }
    for (int y = top; y <= bottom; ++y) {
        float from = left, to = right;
        if (y < front) {  // the top face, its back edge drawn toward the vanishing point
            const float k = (static_cast<float>(y) - vanishY) / (static_cast<float>(front) - vanishY);
            from = vanishX + (left - vanishX) * k, to = vanishX + (right - vanishX) * k;
        }
        for (int x = left; x <= right; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            if (cx < from || cx > to + 1.0f) continue;
            Rgb colour;
            if (y == top) colour = Hex(0x5c5a7c);
            else if (y < front) colour = Mix(Hex(0x8a88aa), Hex(0xc8c6e0), static_cast<float>(y - top) / 3.0f);
            else if (y == front) colour = Hex(0xe8e6f8);  // the lit front edge
            else if (y == bottom) colour = Hex(0x0a0a14);
            else colour = Mix(Hex(0x34364e), Hex(0x1c1e32), static_cast<float>(y - front) / static_cast<float>(bottom - front));
            if (x == right && y > front) colour = colour * 0.6f;
            At(canvas, x, y) = colour;
        }
    }
}

}  // namespace

Picture MakeBoingPicture() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kStageTop; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            Rgb sum;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                    sum = sum + Trace(ViewRay(static_cast<float>(x) + (i + 0.5f) / kSamples - 0.5f,
                                              static_cast<float>(y) + (j + 0.5f) / kSamples - 0.5f));
            At(canvas, x, y) = Clamped(sum * (1.0f / (kSamples * kSamples)));
        }
    PaintStageFront(canvas);
    PaintSign(canvas);
    // The first line fills the sign's fourteen cells; the second runs the width of the stage.
    PaintDisplay(canvas, 109, 14, 145, Hex(0x281406), Hex(0x080406));
    PaintDisplay(canvas, 1, 36, 180, Hex(0x081428), Hex(0x030610));

    Picture out;
    // The typed lines' ramps, top row first: gold for the first, ice for the second.
    FillRamp(out.palette, 161, 168, {Hex(0xffffb0), Hex(0xffd050), Hex(0xff9028), Hex(0xd04818)});
    FillRamp(out.palette, 81, 88, {Hex(0xe8ffff), Hex(0x80e0ff), Hex(0x40a0ff), Hex(0x2850d8)});
    std::vector<int> reserved{81, 82, 83, 84, 85, 86, 87, 88, 161, 162, 163, 164, 165, 166, 167, 168};
    for (int i = 0; i < kSquareToneCount; ++i) reserved.push_back(kSquareTones + i);
    for (int i = 0; i < kLineToneCount; ++i) reserved.push_back(kLineTones + i);
    std::vector<int> candidates = ChoosePalette(out.palette, {&canvas}, reserved);
    FillStudioRamps(out.palette);
    for (int i = 0; i < kSquareToneCount; ++i) candidates.push_back(kSquareTones + i);
    for (int i = 0; i < kLineToneCount; ++i) candidates.push_back(kLineTones + i);
    out.pixels = Quantize(canvas, out.palette, candidates, 0.0f);
    return out;
}

}  // namespace art
