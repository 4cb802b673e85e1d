/*
 * Tests the star movement one step at a time and then the whole star scene. The MoveStars tests
 * put one star in the point table, move it with a chosen frame number, and compare both its record
 * and the screen. The scene tests go through RunStarfield, which returns the machine's result with
 * a copy of the star records. They compare that with a Reference made in a separate run, which
 * says which pixels belong to the caption and what the default palette is. The frame number
 * matters throughout, because some frames also shift or turn the stars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "demo/starfield.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;
using test::RunOnMachine;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The direction is in radians and measured from straight down the screen: x moves with its sine
// and y with its cosine, so kPi / 2 points right and kPi points up.
struct Star {
    double x, y, direction, speed;
};

// Star 1 as given; the others keep the zeros of a fresh run, which wrap them
// to row 199, where nothing is drawn.
void PlaceStar(DemoState& d, const Star& s) {
    // Record 1 is the first star. values[2] is left alone, as these tests do not depend on it.
    double* v = d.pointTable[1].values;
    v[0] = s.x;
    v[1] = s.y;
    v[3] = s.direction;
    v[4] = s.speed;
}

// Returns a reference, so tests both read and plant pixels through it. Column 320 is not rejected:
// it addresses column 0 of the next row.
uint8_t& ScreenAt(int x, int y) { return pc::Video()[static_cast<uint16_t>(y * 320 + x)]; }

int CountNonZero(const uint8_t* pixels) {
    int n = 0;
    for (int i = 0; i < pc::kScreenBytes; ++i) n += pixels[i] != 0;
    return n;
}

double TraceSeconds(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }

// The caption as DrawText16 puts it on a blank screen, and the BIOS palette.
struct Reference {
    std::vector<bool> caption = std::vector<bool>(pc::kScreenBytes);
    std::vector<uint8_t> defaultDac;
};

Reference MakeReference() {
    const auto r = RunOnMachine([] {
        InitRomFont();
        SetVideoMode(kMode13h);
        DrawText16(100, 100, kCaptionColour, "3D StaRs sUx");
    });
    Reference ref;
    // The mask keeps only where the caption is, so it can be laid over any later screen or frame.
    for (int i = 0; i < pc::kScreenBytes; ++i) ref.caption[i] = r.video[i] == kCaptionColour;
    ref.defaultDac = r.dac;
    return ref;
}

// Palettes whose bytes tell where they came from.
std::vector<uint8_t> PaletteFile() {
    // Eight palettes of 768 bytes, kept below 64 to fit the DAC. The i / 768 term sets them apart:
    // the first byte of palette 0 is 0, and that of palette 1 is (3840 + 1) % 64 = 1.
    std::vector<uint8_t> file(8 * 768);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>((i * 5 + i / 768) % 64);
    return file;
}

struct SceneRun {
    pc::headless::Result result;
    std::vector<PointRecord> stars;  // the point table at the end, records 1 to 130
};

// The scene as the running order calls it: in mode 13h, the ROM font fetched.
SceneRun RunStarfield(pc::headless::Settings settings) {
    SceneRun run;
    run.result = RunOnMachine(
        [&] {
            DemoRun demo;
            DemoState& d = demo.State();
            InitRomFont();
            SetVideoMode(kMode13h);
            StarfieldScene(d);
            // The records are copied while the DemoRun still exists, since it is destroyed when
            // the lambda returns. The + 1 is there because kLastStar is itself a star.
            run.stars.assign(d.pointTable + kFirstStar, d.pointTable + kLastStar + 1);
        },
        settings);
    return run;
}

}  // namespace

// A step adds (speed + 1) * sin to x and 0.303 * speed * cos to y. At speed 1 heading right, 317
// becomes 319 and stays, while 318.5 becomes 320.5 and wraps to 1. Frames 1, 11 and 21 then add 1
// to x, after the wrap, which gives 2 in the frame 11 case. Those frames and frame 6 also turn the
// star by 0.1, but only after the move, so the new direction first counts in the next frame.
TEST(MoveStars, WrapsAtTheEdgesAndStepsRightOnFrames1And11) {
    struct Case {
        const char* what;
        Star star;
        uint16_t frame;
        double x, y, direction;
    } cases[] = {
        {"passes 319", {318.5, 100, kPi / 2, 1}, 0, 1, 100, kPi / 2},
        {"reaches 319", {317, 100, kPi / 2, 1}, 0, 319, 100, kPi / 2},
        {"below column 1", {1.5, 100, -kPi / 2, 1}, 0, 319, 100, -kPi / 2},
        {"past 199", {100, 199, 0, 5}, 0, 100, 1, 0},
        {"below row 1", {100, 1, kPi, 5}, 0, 100, 199, kPi},
        {"frame 1", {100, 100, 0, 1}, 1, 101, 100.303, 0.1},
        {"frame 2", {100, 100, 0, 1}, 2, 100, 100.303, 0},
        {"frame 6", {100, 100, 0, 1}, 6, 100, 100.303, 0.1},
        {"frame 11, after a wrap", {318.5, 100, kPi / 2, 1}, 11, 2, 100, kPi / 2 + 0.1},
        {"frame 21, diagonal", {50, 60, 1, 3}, 21, 50 + 4 * std::sin(1.0) + 1, 60 + std::cos(1.0) * 0.909, 1.1},
    };
    for (const Case& c : cases) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            SetVideoMode(kMode13h);
            PlaceStar(d, c.star);
            MoveStars(d, c.frame);
            const double* v = d.pointTable[1].values;
            EXPECT_NEAR(v[0], c.x, 1e-9) << c.what;
            EXPECT_NEAR(v[1], c.y, 1e-9) << c.what;
            EXPECT_NEAR(v[3], c.direction, 1e-9) << c.what;
            // Drawn only inside the frame that PutPixel writes.
            const int px = Round(c.x), py = Round(c.y);
            // A star may rest at column 319 or row 199 in the table and yet show nothing, so the
            // expected count is 0 there.
            const bool inside = px >= 1 && px <= 318 && py >= 1 && py <= 198;
            EXPECT_EQ(CountNonZero(pc::Video().bytes), inside ? 1 : 0) << c.what;
            if (inside) {
                EXPECT_EQ(ScreenAt(px, py), 2 * c.star.speed + 20) << c.what;
            }
        });
    }
}

TEST(MoveStars, FasterStarsAreBrighterGreys) {
    for (int speed = 1; speed <= 5; ++speed) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            SetVideoMode(kMode13h);
            PlaceStar(d, {100, 50, 0, static_cast<double>(speed)});
            MoveStars(d, 0);
            // The row shifts with the speed too: speed 1 ends at 50.303, row 50, in colour 22, and
            // speed 5 at 51.515, row 52, in colour 30.
            EXPECT_EQ(ScreenAt(100, Round(50 + 0.303 * speed)), 20 + 2 * speed) << "speed " << speed;
        });
    }
}

TEST(MoveStars, NeitherErasesNorCoversTheCaption) {
    RunOnMachine([] {
        DemoRun demo;
        DemoState& d = demo.State();
        SetVideoMode(kMode13h);
        ScreenAt(160, 100) = kCaptionColour;
        ScreenAt(158, 100) = 22;  // the star's own dot
        // Speed 1 to the right moves two columns a frame, so the star goes from 158 onto the
        // caption pixel at 160 and then to 162. Frames 0 and 2 neither shift nor turn it, which
        // keeps it on row 100.
        PlaceStar(d, {158, 100, kPi / 2, 1});
        MoveStars(d, 0);
        EXPECT_EQ(ScreenAt(158, 100), 0) << "the old dot is erased";
        EXPECT_EQ(ScreenAt(160, 100), kCaptionColour) << "not drawn over the caption";
        EXPECT_EQ(CountNonZero(pc::Video().bytes), 1);
        MoveStars(d, 2);
        EXPECT_EQ(ScreenAt(160, 100), kCaptionColour) << "not erased from the caption";
        EXPECT_EQ(ScreenAt(162, 100), 22);
        EXPECT_EQ(CountNonZero(pc::Video().bytes), 2);
    });
}

TEST(MoveStars, AStarAtColumn320ChangesNothing) {
    // What the caption test reads there is the first pixel of the next row.
    for (bool captionBeside : {false, true}) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            // The whole 64K is filled with non-zero values, so that an erased pixel shows up as
            // well as a drawn one, even outside the visible screen.
            for (int i = 0; i < 65536; ++i) pc::Video().bytes[i] = static_cast<uint8_t>(1 + i * 7 % 49);
            // Pixel (0,101) has the same address as (320,100), so the two passes cover both
            // answers the caption test can get.
            if (captionBeside) ScreenAt(0, 101) = kCaptionColour;
            const std::vector<uint8_t> before(pc::Video().bytes, pc::Video().bytes + 65536);

            PlaceStar(d, {319, 100, 0, 1});
            MoveStars(d, 1);  // to (320, 100.303)
            EXPECT_EQ(d.pointTable[1].values[0], 320);
            // Neither the old place at column 319 nor the new one at 320 may be written, so the
            // memory must be untouched.
            EXPECT_TRUE(std::equal(before.begin(), before.end(), pc::Video().bytes)) << captionBeside;

            MoveStars(d, 2);  // wraps to (1, 100.606)
            std::vector<int> changed;
            for (int i = 0; i < 65536; ++i)
                if (pc::Video().bytes[i] != before[i]) changed.push_back(i);
            // The single change is the newly drawn dot. Nothing is erased at column 320, which
            // would have hit the start of row 101.
            EXPECT_EQ(changed, std::vector<int>{101 * 320 + 1}) << captionBeside;
            EXPECT_EQ(ScreenAt(1, 101), 22);
        });
    }
}

TEST(StarfieldScene, WithEscHeldSetsUpAndMovesOneFrame) {
    const Reference ref = MakeReference();
    DataDirectory dir("starfield-esc");
    dir.Write("C00lpal.dat", PaletteFile());
    pc::headless::Settings settings = dir.Settings();
    settings.esc.push_back({});
    const SceneRun run = RunStarfield(settings);
    const auto& r = run.result;
    ASSERT_EQ(r.exitStatus, 0) << r.errors;

    // The fade from white, then the mode set; nothing after it touches the DAC.
    std::vector<std::string> events;
    // Nine characters are just enough to hold "dac 0 255", which cuts off whatever follows it and
    // leaves the shorter "mode 13h" whole.
    for (const std::string& line : r.trace) events.push_back(test::Event(line).substr(0, 9));
    const auto firstMode = std::find(events.begin(), events.end(), "mode 13h");
    // The first mode set is RunStarfield's own and the second is the scene's, so the fade lies
    // between them.
    const auto sceneMode = std::find(firstMode + 1, events.end(), "mode 13h");
    ASSERT_NE(sceneMode, events.end());
    EXPECT_EQ(std::count(firstMode, sceneMode, "dac 0 255"), 64);
    EXPECT_EQ(std::count(sceneMode, events.end(), "dac 0 255"), 0);
    EXPECT_EQ(r.dac, ref.defaultDac);

    // Set-up: whole speeds 1 to 5, every one of them drawn; one frame moved,
    // so the direction has not turned yet.
    std::set<double> speeds;
    for (const PointRecord& s : run.stars) {
        speeds.insert(s.values[4]);
        EXPECT_EQ(s.values[3], 30.0);
    }
    EXPECT_EQ(speeds, (std::set<double>{1, 2, 3, 4, 5}));

    // Every star pixel is a star's place in its colour; the caption is whole.
    int starPixels = 0;
    for (int i = 0; i < pc::kScreenBytes; ++i) {
        if (ref.caption[i]) {
            EXPECT_EQ(r.video[i], kCaptionColour) << i;
        } else if (r.video[i] != 0) {
            ++starPixels;
            bool placed = false;
            // Stars can share a pixel, so it is enough that one star matches both the offset, row
            // * 320 + column, and the colour.
            for (const PointRecord& s : run.stars)
                placed |= Round(s.values[1]) * 320 + Round(s.values[0]) == i && 2 * s.values[4] + 20 == r.video[i];
            EXPECT_TRUE(placed) << "pixel " << i << " colour " << int(r.video[i]);
        }
    }
    // Some of the 130 stars may overlap, sit on the edge or hide behind the caption, so fewer dots
    // than stars are accepted. The bound keeps the loop above from passing on a nearly empty
    // screen.
    EXPECT_GT(starPixels, 100);
}

TEST(StarfieldScene, RunsTenSecondsBehindAWholeCaption) {
    const Reference ref = MakeReference();
    DataDirectory dir("starfield-ten");
    dir.Write("C00lpal.dat", PaletteFile());
    pc::headless::Settings settings = dir.Settings();
    int captionFrames = 0, damagedFrames = 0, strayColours = 0;
    settings.onFrame = [&](const pc::Frame& f) {
        bool whole = true;
        for (int i = 0; i < pc::kScreenBytes; ++i) {
            // Outside the caption, only black and the five star colours are allowed: 22, 24, 26,
            // 28 and 30 for speeds 1 to 5.
            if (ref.caption[i]) whole &= f.pixels[i] == kCaptionColour;
            else if (f.pixels[i] != 0 && (f.pixels[i] < 22 || f.pixels[i] > 30 || f.pixels[i] % 2)) ++strayColours;
        }
        // Frames from before the caption is first complete, such as the fade, are not damage.
        // After that, a frame missing even one caption pixel is.
        if (whole) ++captionFrames;
        else if (captionFrames > 0) ++damagedFrames;
    };
    const SceneRun run = RunStarfield(settings);
    const auto& r = run.result;
    ASSERT_EQ(r.exitStatus, 0) << r.errors;

    double sceneMode = 0;
    int modes = 0;
    // The time is taken from the second mode set, the scene's own, so that the fade before it does
    // not count towards the ten seconds.
    for (const std::string& line : r.trace)
        if (test::Event(line) == "mode 13h" && ++modes == 2) sceneMode = TraceSeconds(line);
    ASSERT_EQ(modes, 2);
    // The first reading past 10.0 s ends it, a frame at most later.
    EXPECT_GT(r.seconds - sceneMode, 10.0);
    EXPECT_LT(r.seconds - sceneMode, 10.0 + 0.01 + 1 / 70.0 + 0.001);
    // Ten seconds at 70.086 frames a second is about 701 frames, each of which must show the
    // complete caption.
    EXPECT_NEAR(captionFrames, 10.0 * 70.086, 3);
    // One move a displayed frame: the direction turned on every fifth of them.
    EXPECT_NEAR(run.stars[0].values[3], 30.0 + 0.1 * captionFrames / 5, 0.25);
    EXPECT_EQ(damagedFrames, 0);
    EXPECT_EQ(strayColours, 0);
}
