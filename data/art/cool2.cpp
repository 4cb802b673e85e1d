// cool2.pcx: the checkered ball, patched up after a knock, over its
// shadow in the old grid studio; a steel console on the floor, plugged
// into the back wall, holds a glowing socket for each letter of the first
// typed line (rows 145-152), and the stage's dark front a strip of glass
// for the second (rows 180-187). Palette 2;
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
const Vec3 kBall{0.3f, 2.2f, 2.6f};
constexpr float kRadius = 1.45f;
const Vec3 kLight = Normalize({-0.42f, 0.42f, -0.8f});
constexpr float kLampSize = 0.085f;  // the lamp's angular radius: the shadow's soft edge
constexpr float kWall = 5.0f;
// The ruling: 18 columns and 15 rows a square on the wall, square on the screen.
// A line of it at column 162, so that the ball's middle stands in a square.
constexpr float kGrid = 18 * (kWall - kEye.z) * 2 * kFov / 240;
constexpr int kRulingColumn = 162;
constexpr int kStageTop = 173;  // the stage's front edge; below it, its dark face
constexpr int kSamples = 4;     // per pixel and axis

// Which of steps + 1 flat tones a level from 0 to 1 takes at pixel (x,
// y), as a painter steps a ramp by hand: a pixel either side of each step
// takes every fourth dot of its neighbour's tone, so the step softens
// without a screen of dither over the plane. Run is how far the level
// moves from one pixel to the next, reach how many pixels the dots go.
int SteppedTone(float level, float run, int steps, int x, int y, float reach = 1.0f) {
    const float f = std::clamp(level, 0.0f, 1.0f) * static_cast<float>(steps);
    if (f <= 0 || f >= static_cast<float>(steps)) return f <= 0 ? 0 : steps;  // flat past the ends
    const int tone = static_cast<int>(std::floor(f));
    const float above = 1 - (f - static_cast<float>(tone)), below = f - static_cast<float>(tone);
    // Where the steps come closer than two pixels the ramp needs no dots.
    const float perPixel = run * static_cast<float>(steps);
    if (perPixel >= 0.5f) return tone;
    const float seam = std::fmax(perPixel, 1e-4f) * reach;
    if (((x + 2 * y) & 3) != 0) return tone;
    if (above < seam && above <= below) return std::min(tone + 1, steps);
    if (below < seam) return std::max(tone - 1, 0);
    return tone;
}

// The ball as the screen shows it: kBall seen from the eye, an exact
// ellipse 1.2 times as wide as it is tall in pixels, since the 4:3 screen
// draws every pixel 1.2 times as tall as it is wide: round on the glass.
struct BallOnScreen {
    float cx, cy, rx, ry;
};

// Where a point of the studio falls on the screen, pixel centres at whole numbers.
Point ToScreen(Vec3 p) {
    const float depth = p.z - kEye.z;
    return {((p.x - kEye.x) / depth / (kFov * kAspect) + 1) * (kScreenWidth / 2) - 0.5f,
            (1 - ((p.y - kEye.y) / depth - kShift) / kFov) * (kScreenHeight / 2) - 0.5f};
}

BallOnScreen ProjectBall() {
    const float ry = kRadius / (kBall.z - kEye.z) / kFov * (kScreenHeight / 2);
    const Point centre = ToScreen(kBall);
    return {centre.x, centre.y, ry * 1.2f, ry};
}

const BallOnScreen kBallOnScreen = ProjectBall();

// The ball's axis, as on the old Amiga ball: its top leans right and tips
// toward the viewer, so the lines of latitude bow into arcs and those of
// longitude run from pole to pole. View space: x right, y up, z toward the eye.
struct BallAxes {
    Vec3 pole, first, second;
};

BallAxes MakeBallAxes() {
    const float lean = 0.36f, tip = 0.16f;
    const Vec3 pole{std::sin(lean) * std::cos(tip), std::cos(lean) * std::cos(tip), std::sin(tip)};
    const Vec3 first = Normalize(Cross(pole, {0.0f, 0.0f, 1.0f}));
    return {pole, first, Cross(first, pole)};
}

const BallAxes kBallAxes = MakeBallAxes();

// 16 checks around and 8 from pole to pole: toward the rim they
// foreshorten into slivers, toward the poles they taper.
bool RedCheck(Vec3 n) {
    const float turn = 0.2f;  // where the first line of longitude falls
    const float around = std::atan2(Dot(n, kBallAxes.second), Dot(n, kBallAxes.first)) + turn;
    const float down = std::acos(std::clamp(Dot(n, kBallAxes.pole), -1.0f, 1.0f));
    const int column = static_cast<int>(std::floor((around + kPi) / (2 * kPi) * 16));
    const int row = static_cast<int>(std::floor(down / kPi * 8));
    return ((column + row) & 1) == 0;
}

// The ball's normal at a point on the screen, or false off the ball;
// edge is how many pixels the point lies inside the rim.
bool BallNormal(float sx, float sy, Vec3* normal, float* edge) {
    const BallOnScreen& b = kBallOnScreen;
    const float u = (sx - b.cx) / b.rx, v = (b.cy - sy) / b.ry;
    const float r2 = u * u + v * v;
    if (r2 >= 1) return false;
    const float r = std::sqrt(r2);
    // The distance to the rim in pixels, along the ellipse's own slope.
    const float gx = u / b.rx, gy = v / b.ry, slope = std::sqrt(gx * gx + gy * gy);
    *edge = slope > 1e-6f ? (1 - r) * r / slope : b.ry;
    *normal = {u, v, std::sqrt(1 - r2)};
    return true;
}

// Lit as a painter shades a glossy ball under the lamp from high front
// left: seven flat tones a check from the far side's shadow to the lit
// shoulder, stepped with a few dots at each seam, a hard white hot spot
// in a ring of pale tint, a glow of light thrown back from the floor
// along the shaded rim, and a dark line round it all.
constexpr int kBodyTones = 7;
constexpr int kBallTones = kBodyTones + 2;  // then the spot's ring and its white
const Rgb kRedTones[kBallTones] = {Hex(0x32041a), Hex(0x58081e), Hex(0x820c22), Hex(0xaa1226), Hex(0xcc1a2a),
                                   Hex(0xe82832), Hex(0xfa4a42), Hex(0xffa49a), Hex(0xffffff)};
const Rgb kWhiteTones[kBallTones] = {Hex(0x302e58), Hex(0x52507c), Hex(0x7876a4), Hex(0xa2a0ca), Hex(0xc8c6e6),
                                     Hex(0xe2e0f2), Hex(0xf0eefa), Hex(0xffffff), Hex(0xffffff)};
const Rgb kBallLine = Hex(0x14040e), kBallLitLine = Hex(0x6a1438);
const Vec3 kBallLamp = Normalize({-0.56f, 0.6f, 0.56f});
const Vec3 kHotSpot = Normalize({-0.38f, 0.42f, 0.82f});

// The body's light from 0 to 1 at a normal, before it is stepped.
float BallLevel(Vec3 n) {
    const float lit = Dot(n, kBallLamp);
    const float level = SmoothStep(-0.55f, 0.92f, lit);
    // The floor and wall throw a little light back onto the shaded side.
    const float back = Clamp01(-Dot(n, kBallLamp) * 1.6f) * SmoothStep(0.8f, 0.94f, std::sqrt(n.x * n.x + n.y * n.y));
    return Clamp01(level + 0.3f * back * Clamp01(0.4f - n.y));
}

// The hot spot: 2 in its white, 1 in the ring round it, 0 elsewhere.
int HotSpot(Vec3 n) {
    const float along = Dot(n, kHotSpot);
    return along > 0.994f ? 2 : along > 0.98f ? 1 : 0;
}

// Paints the ball over the studio. Each pixel's tone of light is taken
// at its centre; its check, its hot spot and its dark line are sampled
// six by six across it, so the checks' borders and the rim blend a pixel
// wide into their neighbours and stay crisp.
void PaintBall(Canvas& canvas) {
    constexpr int kBallSamples = 6;
    const BallOnScreen& b = kBallOnScreen;
    for (int y = static_cast<int>(b.cy - b.ry) - 1; y <= static_cast<int>(b.cy + b.ry) + 1; ++y)
        for (int x = static_cast<int>(b.cx - b.rx) - 1; x <= static_cast<int>(b.cx + b.rx) + 1; ++x) {
            Vec3 n, right, below;
            float edge;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            int tone = kBodyTones - 1;
            if (BallNormal(fx, fy, &n, &edge)) {
                float run = 0;
                if (BallNormal(fx + 1, fy, &right, &edge)) run = std::fabs(BallLevel(right) - BallLevel(n));
                if (BallNormal(fx, fy + 1, &below, &edge)) run = std::fmax(run, std::fabs(BallLevel(below) - BallLevel(n)));
                tone = SteppedTone(BallLevel(n), run, kBodyTones - 1, x, y);
            }
            Rgb sum;
            int covered = 0;
            for (int j = 0; j < kBallSamples; ++j)
                for (int i = 0; i < kBallSamples; ++i) {
                    const float sx = fx + (i + 0.5f) / kBallSamples - 0.5f, sy = fy + (j + 0.5f) / kBallSamples - 0.5f;
                    Vec3 m;
                    if (!BallNormal(sx, sy, &m, &edge)) continue;
                    ++covered;
                    if (edge < 1.0f) {
                        // The line is lighter where the lamp falls on the rim.
                        sum = sum + Mix(kBallLine, kBallLitLine, Clamp01(0.8f * (m.y - m.x)));
                        continue;
                    }
                    const int spot = HotSpot(m);
                    const int t = spot > 0 ? kBodyTones - 1 + spot : tone;
                    sum = sum + (RedCheck(m) ? kRedTones[t] : kWhiteTones[t]);
                }
            if (covered == 0) continue;
            const float cover = static_cast<float>(covered) / (kBallSamples * kBallSamples);
            At(canvas, x, y) = Mix(At(canvas, x, y), sum * (1.0f / static_cast<float>(covered)), cover);
        }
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
    const Point at = ToScreen(p), base = ToScreen({p.x, 0.0f, p.z});
    const float column = std::fabs(std::remainder(at.x - kRulingColumn, 18.0f));
    const float row = std::fabs(std::remainder(at.y - std::round(base.y), 15.0f));
    return column < 0.5f || row < 0.5f ? 1.0f : 0.0f;
}

float GridLine(float v, float width) {
    const float f = std::fabs(v / kGrid - std::round(v / kGrid)) * kGrid;
    return f < width ? 1.0f : 0.0f;
}

// The studio's own ramps in the palette, one entry a tone: the wall's
// thirty from dusky indigo through mauve to the warm cream of the
// lamp's pool, the floor's thirty cooler, and the ruling's eight from
// deep violet to plum, so that every step is the painter's and not the
// quantizer's.
constexpr int kSquareTones = 169, kSquareToneCount = 60, kLineTones = kSquareTones + kSquareToneCount, kLineToneCount = 8;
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
constexpr int kEdgeTones = kLineTones + kLineToneCount;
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

// The sign for the first line: a steel console standing on four short
// feet in front of the ball. Its front is square to the camera on whole
// pixels (columns and rows below, both included); round it the body's
// edges are planed off: a bevel along the top's front edge and one down
// each front corner, so the lamp picks out the console's form. Its top and
// bevels are seen in perspective behind the front.
constexpr int kSignLeft = 94, kSignRight = 248, kSignTop = 133, kSignBottom = 163;
constexpr int kFootRow = 167;  // the feet's last row, where they stand on the floor
constexpr float kSignDeep = 0.46f, kBevel = 0.06f, kCorner = 0.1f, kSlotPitch = 0.085f;

// The world's x and y at a screen column or row (pixel centres at whole
// numbers) on a plane square to the camera, depth ahead of the eye.
float WorldX(float sx, float depth) { return ((sx + 0.5f) / (kScreenWidth / 2) - 1) * kFov * kAspect * depth + kEye.x; }
float WorldY(float sy, float depth) { return ((1 - (sy + 0.5f) / (kScreenHeight / 2)) * kFov + kShift) * depth + kEye.y; }

// A convex solid: the points p with Dot(normal, p) <= offset for every face.
struct Face {
    Vec3 normal;
    float offset;
};
struct Solid {
    Face faces[9];
    int count;
};

Solid BoxSolid(Vec3 low, Vec3 high) {
    return {{{{-1, 0, 0}, -low.x}, {{1, 0, 0}, high.x}, {{0, -1, 0}, -low.y}, {{0, 1, 0}, high.y},
             {{0, 0, -1}, -low.z}, {{0, 0, 1}, high.z}},
            6};
}

// The console's parts: its body first, then its feet.
struct Console {
    Solid parts[5];
    float front, left, right, bottom, top;  // the front face's plane and edges
};

Console MakeConsole() {
    // The feet's bottom edge lies on the floor: that fixes how far away the front stands.
    const float depth = -kEye.y / ((1 - (kFootRow + 1.0f) / (kScreenHeight / 2)) * kFov + kShift);
    Console c;
    c.front = kEye.z + depth;
    c.left = WorldX(kSignLeft - 0.5f, depth), c.right = WorldX(kSignRight + 0.5f, depth);
    c.bottom = WorldY(kSignBottom + 0.5f, depth), c.top = WorldY(kSignTop - 0.5f, depth);
    const float back = c.front + kSignDeep;
    Solid body = BoxSolid({c.left - kCorner, c.bottom, c.front}, {c.right + kCorner, c.top + kBevel, back});
    const float r = std::sqrt(0.5f);
    body.faces[body.count++] = {{-r, 0, -r}, -r * (c.left + c.front)};   // the left corner's bevel
    body.faces[body.count++] = {{r, 0, -r}, r * (c.right - c.front)};    // the right corner's
    body.faces[body.count++] = {{0, r, -r}, r * (c.top - c.front)};      // the top's front edge
    c.parts[0] = body;
    int n = 1;
    for (const float z : {c.front + 0.04f, back - 0.14f})
        for (const float x : {c.left + 0.12f, c.right - 0.38f}) c.parts[n++] = BoxSolid({x, 0.0f, z}, {x + 0.26f, c.bottom, z + 0.1f});
    return c;
}

const Console kConsole = MakeConsole();

// Distance along the ray into the solid, or a negative value; normal is the face met.
float HitSolid(const Ray& ray, const Solid& solid, Vec3* normal) {
    float near = -1e9f, far = 1e9f;
    Vec3 face;
    for (int i = 0; i < solid.count; ++i) {
        const Face& f = solid.faces[i];
        const float toward = Dot(f.normal, ray.direction), room = f.offset - Dot(f.normal, ray.origin);
        if (std::fabs(toward) < 1e-7f) {
            if (room < 0) return -1.0f;
            continue;
        }
        const float t = room / toward;
        if (toward < 0 && t > near) near = t, face = f.normal;
        if (toward > 0) far = std::fmin(far, t);
        if (near > far) return -1.0f;
    }
    if (near < 1e-4f) return -1.0f;
    *normal = face;
    return near;
}

// The console part a ray meets first (0 the body, 1 to 4 the feet), or -1.
struct ConsoleHit {
    int part = -1;
    float distance = 1e9f;
    Vec3 normal;
};

ConsoleHit HitConsole(const Ray& ray) {
    ConsoleHit hit;
    for (int i = 0; i < 5; ++i) {
        Vec3 normal;
        const float t = HitSolid(ray, kConsole.parts[i], &normal);
        if (t > 0 && t < hit.distance) hit = {i, t, normal};
    }
    return hit;
}

// How much of the lamp a point sees past the console: the lamp's disc
// sampled at thirty-two points. The console stands on the floor, so its
// shadow's edge is crisper than the ball's: the lamp seems smaller from there.
float SignSeen(Vec3 p) {
    if (p.z < kConsole.front - 0.05f || p.x < kConsole.left - kCorner - 0.05f) return 1.0f;  // the lamp is in front of it, to the left
    const Vec3 u = Normalize(Cross(kLight, {0.0f, 1.0f, 0.0f})), v = Cross(u, kLight);
    constexpr int kPoints = 32;
    int seen = 0;
    for (int i = 0; i < kPoints; ++i) {
        const float r = 0.4f * kLampSize * std::sqrt((i + 0.5f) / kPoints), a = 2.39996f * static_cast<float>(i);
        const Vec3 toLamp = Normalize(kLight + u * (r * std::cos(a)) + v * (r * std::sin(a)));
        seen += HitConsole(Ray{p, toLamp}).part < 0;
    }
    return static_cast<float>(seen) / kPoints;
}

// Where the floor's ruling meets the wall: the world x of the wall's line at kRulingColumn.
constexpr float kFirstColumn = (kWall - kEye.z) * (2 * (kRulingColumn + 0.5f) / kScreenWidth - 1) * kFov * kAspect;

// The studio: a wall and a floor ruled in violet, lit by one spot from
// high front left aimed at the wall behind the ball. Its cone falls on
// the wall as a broad warm disc and on the floor as a dimmer pool of
// light, tile by tile, as it meets the floor aslant; round both the
// studio is dusky, darkest into the corner where the two meet.
struct StudioPoint {
    Vec3 p;
    bool onFloor;
    float line;   // 1 on the ruling, 0 on a square
    float light;  // 0 to 1
    int tile;     // which tile of the floor, or -1 on the wall
    float pool;   // the ball's shadow on the floor: 0 in its core to kPoolSteps in the open
};

const Vec3 kSpot = kBall + kLight * 9.0f;
const Vec3 kFloorPool{0.7f, 0.0f, 1.1f};

// The ball's shadow on the floor: a dark core a little behind and right of
// the point under it, away from the lamp, and round it three rings, each a
// step lighter, laid as a painter does with a few rows of dots between.
const Vec3 kPoolCentre{kBall.x + 0.3f, 0.0f, kBall.z + 0.55f};
constexpr float kPoolCore = 0.45f, kPoolBand = 0.36f;  // the core's radius and each ring's width
constexpr int kPoolSteps = 3;
constexpr float kPoolShade[kPoolSteps + 1] = {0.1f, 0.32f, 0.62f, 1.0f};
const Vec3 kSpotAim = Normalize(Vec3{0.9f, 1.7f, kWall} - kSpot);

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
    const float width = 0.0022f * (p.z - kEye.z);  // by depth, so that a row of the ruling is even along the row
    float line, light, pool = kPoolSteps;
    int tile = -1;
    if (onFloor) {
        line = std::fmax(GridLine(p.x - kFirstColumn, width), GridLine(p.z - kWall, width * 0.85f));
        // Each tile laid in one flat tone, the light at its middle: darker
        // as the floor runs back into the corner. Over them, in steps of
        // its own, the pool of shadow under the ball.
        const float column = std::floor((p.x - kFirstColumn) / kGrid), row = std::floor((p.z - kWall) / kGrid);
        tile = static_cast<int>(row) * 256 + static_cast<int>(column);
        const Vec3 middle{kFirstColumn + (column + 0.5f) * kGrid, 0.0f, kWall + (row + 0.5f) * kGrid};
        // The spot's spill lays a broad pool on the floor round the ball and
        // the console, falling away to the sides and toward the stage's edge.
        const float px = (middle.x - kFloorPool.x) / 4.4f, pz = (middle.z - kFloorPool.z) / 3.4f;
        const float spill = std::pow(SmoothStep(1.0f, 0.0f, std::sqrt(px * px + pz * pz)), 1.4f);
        light = (0.08f + 0.8f * spill + 0.8f * SpotLight(middle, {0.0f, 1.0f, 0.0f}, 0.86f, 0.975f)) *
                (1 - 0.4f * std::exp(-(kWall - middle.z) / 0.5f));
        const float dx = p.x - kPoolCentre.x, dz = p.z - kPoolCentre.z;
        pool = std::clamp((std::sqrt(dx * dx + dz * dz) - kPoolCore) / kPoolBand, 0.0f, static_cast<float>(kPoolSteps));
    } else {
        line = WallLine(p);
        light = (0.09f + 0.9f * SpotLight(p, {0.0f, 0.0f, -1.0f}, 0.968f, 0.984f)) * (1 - 0.45f * std::exp(-p.y / 0.45f));
    }
    return {p, onFloor, line, Clamp01(light), tile, pool};
}

// The floor under the console's body sees no sky and is dark, and the
// dark creeps a little way out round its footprint.
float ConsoleDark(Vec3 p) {
    if (p.y > 0.01f) return 1.0f;
    const Console& c = kConsole;
    const float dx = std::fmax(0.0f, std::fmax(c.left - kCorner - p.x, p.x - c.right - kCorner));
    const float dz = std::fmax(0.0f, std::fmax(c.front - p.z, p.z - c.front - kSignDeep));
    return 0.1f + 0.9f * SmoothStep(0.0f, 0.14f, std::sqrt(dx * dx + dz * dz));
}

// The light left where the ball and the console stand in the lamp's way:
// a fifth of it in the ball's shadow, a tenth in the console's, which
// stands close to the floor; then the ball's pool at the given ring.
float ShadedLight(const StudioPoint& s, int ring) {
    return s.light * (0.2f + 0.8f * LampSeen(s.p)) * (0.1f + 0.9f * SignSeen(s.p)) * ConsoleDark(s.p) * kPoolShade[ring];
}
float ShadedLight(const StudioPoint& s) { return ShadedLight(s, static_cast<int>(std::lround(s.pool))); }

Rgb Studio(const Ray& ray) {
    const StudioPoint s = StudioAt(ray);
    return StudioTone(s.onFloor, static_cast<int>(std::lround(s.line * 3)), static_cast<int>(std::lround(ShadedLight(s) * kTopTone)));
}

// The console's steel: one ramp of blue enamel from the shade under it
// to the glint on its lit bevel.
const Rgb kSteel[] = {Hex(0x080a18), Hex(0x141a34), Hex(0x20284c), Hex(0x2e3866), Hex(0x3e4a80), Hex(0x505e9a),
                      Hex(0x6474b2), Hex(0x7c8cc8), Hex(0x98a8dc), Hex(0xb8c6ee), Hex(0xdce6ff)};

// The console's traced faces, each one flat tone as the lamp from high
// front left finds it; the top in three bands that darken toward its back.
Rgb ShadeConsole(const ConsoleHit& hit, Vec3 p) {
    const Vec3 n = hit.normal;
    if (hit.part > 0) return n.x > 0 ? kSteel[1] : kSteel[3];  // the feet
    const float back = (p.z - kConsole.front - kBevel) / (kSignDeep - kBevel);
    if (n.y > 0 && n.z < 0) return kSteel[10];                                       // the top's front bevel
    if (n.y > 0) {
        // Cooling slots cut into the top at either end, running back toward the wall.
        for (const float end : {kConsole.left + 0.16f, kConsole.right - 0.16f - 9 * kSlotPitch}) {
            const float across = (p.x - end) / kSlotPitch;
            if (across > 0 && across < 9 && across - std::floor(across) < 0.4f && back > 0.22f && back < 0.78f) return kSteel[2];
        }
        return back < 0.3f ? kSteel[8] : back < 0.7f ? kSteel[7] : back < 0.93f ? kSteel[6] : kSteel[3];
    }
    if (n.x < 0 && n.z < 0) return kSteel[8];  // the left corner's bevel faces the lamp
    if (n.x > 0 && n.z < 0) return kSteel[3];  // the right one turns away
    if (n.y < 0) return kSteel[0];
    return kSteel[5];
}

// The studio and the console, all but the ball, which is painted over them.
Rgb Trace(const Ray& ray) {
    const ConsoleHit hit = HitConsole(ray);
    if (hit.part >= 0) return ShadeConsole(hit, ray.origin + ray.direction * hit.distance);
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
    {226, {0x30, 0x78, 0x78, 0x30, 0x30, 0x00, 0x30, 0x00}, Hex(0x4a2206)},  // !
};

bool LetterPixel(const SignLetter& letter, int x, int y) {
    const int column = x - letter.column, row = y - kLetterRow;
    return column >= 0 && column < 8 && row >= 0 && row < 8 && (letter.rows[row] >> (7 - column) & 1) != 0;
}

// The console's front: a steel frame four pixels wide round a panel of
// dark glass set into it, screwed at the corners. The recess's top and
// left walls are in shade, its bottom and right ones catch the lamp. Each
// letter sits in a socket of its own that glows faintly round it; a pixel
// of shadow falls right of and below every stroke, so the typed letters
// stand off the glass.
void PaintSignFront(Canvas& canvas) {
    constexpr int kRimWidth = 4;
    for (int y = kSignTop; y <= kSignBottom; ++y)
        for (int x = kSignLeft; x <= kSignRight; ++x) {
            const int left = x - kSignLeft, right = kSignRight - x, top = y - kSignTop, bottom = kSignBottom - y;
            const int n = std::min({left, right, top, bottom});
            Rgb colour;
            if (n < kRimWidth) {
                // Flat steel a step darker than the top, its top row catching the lamp,
                // its bottom and right turned a little from it.
                colour = top == 0 ? kSteel[8] : bottom < 2 || right == 0 ? kSteel[4] : left == 0 ? kSteel[6] : kSteel[5];
            } else if (n == kRimWidth) {
                colour = top == n || left == n ? kSteel[0] : kSteel[8];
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
    // Screws in the frame's corners.
    for (const int sx : {kSignLeft + 1, kSignRight - 2})
        for (const int sy : {kSignTop + 1, kSignBottom - 2}) {
            At(canvas, sx, sy) = kSteel[10];
            At(canvas, sx + 1, sy) = kSteel[7];
            At(canvas, sx, sy + 1) = kSteel[7];
            At(canvas, sx + 1, sy + 1) = kSteel[2];
        }
    // The power lamp, lit, in the frame's bottom right.
    At(canvas, kSignRight - 12, kSignBottom - 2) = Hex(0xffd0b0);
    At(canvas, kSignRight - 11, kSignBottom - 2) = Hex(0xff4020);
    At(canvas, kSignRight - 12, kSignBottom - 1) = Hex(0xc01810);
    At(canvas, kSignRight - 11, kSignBottom - 1) = Hex(0x601018);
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
                if (near) colour = letter.glow;
                if (LetterPixel(letter, x - 1, y - 1) || LetterPixel(letter, x, y - 1) || LetterPixel(letter, x - 1, y))
                    colour = Hex(0x000000);
                At(canvas, x, y) = colour;
            }
    }
}


// The open studio as a painter lays it: flat tones of each plane's light
// and of the shadows, each step's edge softened by a few dots, and the
// ruling's edges in thirds of the way to the line.
Rgb PaintedStudio(int x, int y, float line) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const StudioPoint s = StudioAt(ViewRay(fx, fy));
    const StudioPoint right = StudioAt(ViewRay(fx + 1, fy)), below = StudioAt(ViewRay(fx, fy + 1));
    // How far the light runs to the next pixel on the same plane; a tile's
    // edge is a step of its own, with no dots across it.
    // The pool's rings are stepped by hand, with dots a few pixels deep.
    const int ring = DitheredStep(s.pool, x, y, 0.35f);
    const float here = ShadedLight(s, ring);
    float run = 0;
    for (const StudioPoint* next : {&right, &below})
        if (next->onFloor == s.onFloor && next->tile == s.tile)
            run = std::fmax(run, std::fabs(ShadedLight(*next, ring) - here));
    const int tone = SteppedTone(here, run, kTopTone, x, y, s.onFloor ? 0.6f : 1.0f);
    return StudioTone(s.onFloor, static_cast<int>(std::lround(line * 3)), tone);
}

// The old ball has taken a knock: two crossed strips of sticking plaster
// on its shoulder, away from the hot spot, each with its pad and holes.
void PaintPlaster(Canvas& canvas) {
    const Point centre{kBallOnScreen.cx + 26.0f, kBallOnScreen.cy - 19.0f};
    const Point strips[2][2] = {{{centre.x - 9.0f, centre.y - 6.0f}, {centre.x + 9.0f, centre.y + 6.0f}},
                                {{centre.x - 7.5f, centre.y + 7.5f}, {centre.x + 7.5f, centre.y - 7.5f}}};
    const auto onPlaster = [&](int x, int y) {
        const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        return std::fmin(SegmentDistance(p, strips[0][0], strips[0][1]), SegmentDistance(p, strips[1][0], strips[1][1])) < 3.4f;
    };
    // It stands a little off the ball: a pixel of shadow below and right of it.
    for (int y = static_cast<int>(centre.y) - 12; y <= static_cast<int>(centre.y) + 13; ++y)
        for (int x = static_cast<int>(centre.x) - 13; x <= static_cast<int>(centre.x) + 14; ++x)
            if (!onPlaster(x, y) && onPlaster(x - 1, y - 1)) At(canvas, x, y) = At(canvas, x, y) * 0.45f;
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

// The console's mains cable: out from behind its right end, slack across
// the floor through its shadow to a socket low on the back wall. A rubber
// cord, lit along its upper edge, a pixel of shadow under it on the floor.
constexpr float kCableRadius = 0.032f;
const Vec3 kCablePath[] = {{1.5f, 0.0f, -1.1f}, {2.25f, 0.0f, -0.85f}, {2.85f, 0.0f, 0.1f}, {2.6f, 0.0f, 1.5f},
                           {3.3f, 0.0f, 2.9f},  {3.9f, 0.0f, 4.2f},    {4.09f, 0.0f, 4.8f}, {4.1f, 0.01f, 4.97f},
                           {4.1f, 0.26f, 4.97f}};

struct CablePoint {
    Point at;
    float radius;  // in pixels
    float lit;     // how much of the lamp it sees
};

std::vector<CablePoint> TraceCable() {
    std::vector<CablePoint> points;
    constexpr int kCount = sizeof kCablePath / sizeof kCablePath[0], kSteps = 24;
    for (int i = 0; i + 1 < kCount; ++i)
        for (int k = 0; k < kSteps; ++k) {
            // Catmull-Rom through the path, so the cord bends smoothly.
            const float t = static_cast<float>(k) / kSteps, t2 = t * t, t3 = t2 * t;
            const Vec3 p0 = kCablePath[std::max(i - 1, 0)], p1 = kCablePath[i], p2 = kCablePath[i + 1],
                       p3 = kCablePath[std::min(i + 2, kCount - 1)];
            const Vec3 p = (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
            const float perPixel = 2 * kFov * (p.z - kEye.z) / kScreenHeight;
            points.push_back({ToScreen(p + Vec3{0.0f, kCableRadius, 0.0f}), kCableRadius / perPixel, LampSeen(p) * SignSeen(p)});
        }
    return points;
}

void PaintCable(Canvas& canvas) {
    const std::vector<CablePoint> cable = TraceCable();
    const Rgb kCord = Hex(0x1a1428), kCordEdge = Hex(0x07050c), kCordLit = Hex(0x6a6290);
    for (int y = 90; y < kStageTop; ++y)
        for (int x = 240; x < kScreenWidth; ++x) {
            if (HitConsole(ViewRay(static_cast<float>(x), static_cast<float>(y))).part >= 0) continue;
            const Point q{static_cast<float>(x), static_cast<float>(y)};
            float best = 1e9f, radius = 1, lit = 1, across = 0;
            for (size_t i = 0; i + 1 < cable.size(); ++i) {
                const Point a = cable[i].at, b = cable[i + 1].at;
                const float d = SegmentDistance(q, a, b);
                if (d >= best) continue;
                const float length = std::fmax(1e-4f, std::hypot(b.x - a.x, b.y - a.y));
                // Across the cord, toward the lamp (up and left on the screen) positive.
                float side = ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length;
                if ((b.x - a.x) * -0.8f + (b.y - a.y) * 0.6f < 0) side = -side;
                best = d, radius = cable[i].radius, lit = cable[i].lit, across = side / radius;
            }
            Rgb& pixel = At(canvas, x, y);
            if (best < radius + 0.5f) {
                const Rgb cord = across > 0.25f ? Mix(kCord, kCordLit, 0.35f + 0.65f * lit) : across < -0.6f ? kCordEdge : kCord;
                pixel = Mix(pixel, cord, Clamp01(radius + 0.5f - best));
            } else if (best < radius + 1.5f && across < 0) {
                pixel = pixel * 0.55f;
            }
        }
}

// A socket low on the back wall, the cable's plug in it: a hand-drawn
// plate, lit from the left, shaded below and right.
void PaintWallSocket(Canvas& canvas) {
    static const char* const kPlate[] = {
        "........",
        ".hhhhhh.",
        ".hllllsd",
        ".hlkkdsd",
        ".hlkpksd",
        ".hlkkksd",
        ".hssssdd",
        "..dddddd",
    };
    const Point at = ToScreen({4.1f, 0.26f, kWall});
    const int left = static_cast<int>(std::lround(at.x)) - 3, top = static_cast<int>(std::lround(at.y)) - 6;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            Rgb& pixel = At(canvas, left + column, top + row);
            switch (kPlate[row][column]) {
                case 'h': pixel = Hex(0xd4c8e0); break;  // the plate's lit edge
                case 'l': pixel = Hex(0xa698b8); break;  // its face
                case 's': pixel = Hex(0x6a5e82); break;  // its shaded edge
                case 'd': pixel = pixel * 0.5f; break;   // its shadow on the wall
                case 'k': pixel = Hex(0x1a1428); break;  // the plug
                case 'p': pixel = Hex(0x6a6290); break;  // the plug's lit face
                default: break;
            }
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
                    open = open && HitConsole(ray).part < 0;
                    line += StudioAt(ray).line;
                }
            At(canvas, x, y) = Clamped(sum * (1.0f / (kSamples * kSamples)));
            if (open) At(canvas, x, y) = PaintedStudio(x, y, line / (kSamples * kSamples));
        }
    PaintCable(canvas);
    PaintWallSocket(canvas);
    PaintBall(canvas);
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
