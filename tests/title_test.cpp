/*
 * Runs the title scene and its single steps on the headless machine and checks where the points
 * go, which pixels they leave behind and when each phase ends. A point's record holds x, y, colour
 * and angle in values 0 to 3, which the tests read and plant through PointValues. Each test makes
 * its DemoRun inside RunOnMachine, because the screen it inspects belongs to that machine. Before
 * FlyInStep or CircleStep is called directly, the point table must be filled, by InitTitlePoints
 * or by ParkPoints, which moves the points out of sight so that a test can place its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "demo/demo.h"
#include "demo/title.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::DataDirectory;
using test::RunOnMachine;

namespace {

constexpr double kPi = 3.14159265358979323846;

using Place = std::pair<int, int>;

// Gives the record's values in place: 0 is x, 1 is y, 2 the colour and 3 the angle. Writing
// through the pointer moves the point, which is how the tests plant one.
double* PointValues(DemoState& d, int i) { return d.pointTable[i].values; }

// The pixel a point falls on. It can lie off the screen, as it does for a point parked at -1000.
Place RoundedPlace(DemoState& d, int i) { return {Round(PointValues(d, i)[0]), Round(PointValues(d, i)[1])}; }

// The cast wraps the offset to 16 bits, so a place off the screen would still name some byte; the
// tests pass places they know to be on it. (200, 180) gives 180 * 320 + 200 = 57800.
uint8_t& ScreenAt(int x, int y) { return pc::Video()[static_cast<uint16_t>(y * 320 + x)]; }

// The points of InitTitlePoints, all far beyond the screen where their
// ellipses never reach it.
void ParkPoints(DemoState& d) {
    InitTitlePoints(d);
    for (int i = 0; i < kTitlePoints; ++i) PointValues(d, i)[0] = PointValues(d, i)[1] = -1000;
}

// Sets the circling's opening width and height and zeroes the arrivals, so that a loop on
// arrivalCount starts from nothing.
void StartCircling(DemoState& d) { d.titleMotion = TitleMotion{2.4162516, 1.8, 0}; }

// Steps of a point since InitTitlePoints, from its angle.
int StepsOf(DemoState& d, int point, double startAngle) { return Round((PointValues(d, point)[3] - startAngle) / 0.05); }

// The text pixels are untouched; every other pixel is 0, a trail of points 0
// and 1 (41), or the colour of a point at its rounded place: no stale dots.
void ExpectTextWholeAndNoStaleDots(DemoState& d, const uint8_t* screen, const std::vector<uint8_t>& text) {
    // Offset and colour must both match, so a leftover dot is still stale when a point of another
    // colour now stands there.
    std::set<std::pair<int, int>> dots;  // offset, colour
    for (int i = 0; i < kTitlePoints; ++i) {
        const Place p = RoundedPlace(d, i);
        dots.insert({p.second * 320 + p.first, Round(PointValues(d, i)[2])});
    }
    // Text pixels are compared exactly and first: a point drawn over a letter is harm even if it
    // stands there at this moment.
    int harmed = 0, stale = 0;
    for (int i = 0; i < pc::kScreenBytes; ++i) {
        if (text[i] != 0) harmed += screen[i] != text[i];
        else if (screen[i] != 0 && screen[i] != 41 && !dots.count({i, screen[i]})) ++stale;
    }
    EXPECT_EQ(harmed, 0);
    EXPECT_EQ(stale, 0);
}

// The same, with the title's letters as its two lines type them on a blank screen.
void ExpectTitleWholeAndNoStaleDots(DemoState& d) {
    // Copied before the screen is cleared, because the reference letters are typed into the same
    // video memory. The call leaves only the text on the screen and adds 16 delays to the run, 9
    // characters and 7.
    const std::vector<uint8_t> shown(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes);
    ClearScreen(0);
    Typewrite(d.glyphs, 65, 10, "Thiz is a");
    Typewrite(d.glyphs, 74, 150, " TORVAX");
    const std::vector<uint8_t> text(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes);
    // More than 5000 pixels must be text. With a blank reference, no letter could ever count as
    // harmed.
    EXPECT_LT(std::count(text.begin(), text.end(), 0), pc::kScreenBytes - 5000) << "letters were typed";
    ExpectTextWholeAndNoStaleDots(d, shown.data(), text);
}

// Point colours (above 41) inside the box: the points' visits among the letters.
int DotsWithin(const uint8_t* screen, int left, int top, int right, int bottom) {
    // The box includes its right and bottom edges. Text and trails end at colour 41 and so add
    // nothing.
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) n += screen[y * 320 + x] > 41;
    return n;
}

// Glyphs 24 x 43 in text colours 1 to 41, with holes where the points show.
std::vector<uint8_t> HoledFont() {
    // Zero-filled, so the high bytes of both extents, at 1033 and 1035, stay 0.
    std::vector<uint8_t> file(25 * sizeof(GlyphRecord));
    for (int k = 0; k < 25; ++k) {
        uint8_t* record = file.data() + k * sizeof(GlyphRecord);
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 43; ++j)
                record[i * 43 + j] = (i * j + k) % 5 == 0 ? 0 : static_cast<uint8_t>(1 + (i + 2 * j + k) % 41);
        // The pixels take 24 * 43 = 1032 bytes, column by column, and the extents follow. The last
        // column varies from 11 to 15 between glyphs; the last row is 42, the full height.
        record[1032] = 11 + k % 5;
        record[1034] = 42;
    }
    return file;
}

// Eight palettes of 768 levels from 0 to 63. As 768 * 3 is a multiple of 64, the first term
// repeats in each palette; the second adds 7 per palette and tells them apart, so palette 6 begins
// with 5 * 7 = 35.
std::vector<uint8_t> PaletteFile() {
    std::vector<uint8_t> file(8 * 768);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>((i * 3 + i / 768 * 7) % 64);
    return file;
}

}  // namespace

TEST(TitlePoints, ColourFortyOneLeavesATrail) {
    struct Case {
        int point;
        void (*step)(DemoState&);
        uint8_t colour;
        bool trail;
    } cases[] = {{0, CircleStep, 41, true},    {1, CircleStep, 41, true}, {2, CircleStep, 42, false},
                 {130, CircleStep, 91, false}, {1, FlyInStep, 41, true},  {2, FlyInStep, 42, false}};
    for (const Case& c : cases) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            SetVideoMode(kMode13h);
            ParkPoints(d);
            PointValues(d, c.point)[0] = 160;
            PointValues(d, c.point)[1] = 100;
            StartCircling(d);
            // A set, since two frames may round to the same pixel, which lights only once.
            std::set<Place> visited;
            for (int frame = 0; frame < 40; ++frame) {
                c.step(d);
                visited.insert(RoundedPlace(d, c.point));
            }
            const Place now = RoundedPlace(d, c.point);
            EXPECT_EQ(ScreenAt(now.first, now.second), c.colour) << c.point;
            // With the other points parked, a lit pixel can only be this point's: one for each
            // place visited if it leaves a trail, otherwise just the one it stands on.
            int drawn = 0;
            for (int i = 0; i < pc::kScreenBytes; ++i) drawn += pc::Video().bytes[i] != 0;
            EXPECT_EQ(drawn, c.trail ? static_cast<int>(visited.size()) : 1) << c.point;
            for (const Place& p : visited)
                if (p != now) {
                    EXPECT_EQ(ScreenAt(p.first, p.second), c.trail ? 41 : 0) << c.point;
                }
        });
    }
}

TEST(TitlePoints, PassBehindTheLettersWithoutHarmingThem) {
    RunOnMachine([] {
        DemoRun demo;
        DemoState& d = demo.State();
        SetVideoMode(kMode13h);
        // A checkerboard of text colours 1 to 41 and colour 0 across the points' road.
        std::vector<uint8_t> text(pc::kScreenBytes);
        // Every second pixel of the 280 x 170 box is text, so a moving point keeps meeting both
        // text and open pixels.
        for (int y = 20; y < 190; ++y)
            for (int x = 20; x < 300; ++x)
                if ((x + y) % 2 == 0) text[y * 320 + x] = static_cast<uint8_t>(1 + (x * 3 + y) % 41);
        std::copy(text.begin(), text.end(), pc::Video().bytes);
        InitTitlePoints(d);
        StartCircling(d);
        int visits = 0;
        while (d.titleMotion.arrivalCount <= 10) {
            FlyInStep(d);
            ExpectTextWholeAndNoStaleDots(d, pc::Video().bytes, text);
            visits += DotsWithin(pc::Video().bytes, 20, 20, 299, 189);
        }
        // 600 steps of 0.05 are 30 radians, nearly five full turns.
        for (int frame = 0; frame < 600; ++frame) {
            CircleStep(d);
            ExpectTextWholeAndNoStaleDots(d, pc::Video().bytes, text);
            visits += DotsWithin(pc::Video().bytes, 20, 20, 299, 189);
        }
        // Without this the test would also pass if the points never came near the letters.
        EXPECT_GT(visits, 10000) << "the points crossed the letters";
    });
}

TEST(CircleStep, WidthStopsGrowingAtFour) {
    // Two starts below the limit, one on it and one past it. From 3.9995 a single step of 0.001
    // gives 4.0005, and there the growth must stop.
    for (double start : {2.4162516, 3.9995, 4.0, 4.5}) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            ParkPoints(d);
            StartCircling(d);
            d.titleMotion.circleWidth = start;
            double widest = start;
            // From 2.4162516 it takes 1584 steps of 0.001 to reach 4.0; 300 frames leave ample
            // room for them.
            for (int frame = 0; frame < 300; ++frame) {
                CircleStep(d);
                widest = std::max(widest, d.titleMotion.circleWidth);
            }
            // The width is compared before it grows, so it may pass 4.0 by less than one step. The
            // 1e-12 allows for rounding in the repeated sums.
            EXPECT_LE(widest, std::max(start, 4.0 + 0.001 + 1e-12)) << start;
            if (start < 4.0) {
                EXPECT_GE(d.titleMotion.circleWidth, 4.0) << start;
            } else {
                EXPECT_EQ(d.titleMotion.circleWidth, start);
            }
            EXPECT_EQ(d.titleMotion.circleHeight, 1.8);
        });
    }
}

// Past the limit the width ignores the numbers drawn, but drawing them still advances the seed,
// and with it all later random numbers. The test replays one draw per point from the same seed and
// must arrive at the same value.
TEST(CircleStep, DrawsARandomNumberForEveryPointWhateverTheWidth) {
    RunOnMachine([] {
        DemoRun demo;
        DemoState& d = demo.State();
        ParkPoints(d);
        StartCircling(d);
        d.titleMotion.circleWidth = 4.5;
        const uint32_t seed = d.randomSeed;
        CircleStep(d);
        const uint32_t after = d.randomSeed;
        d.randomSeed = seed;
        for (int i = 0; i < kTitlePoints; ++i) Random(d, 10);
        EXPECT_EQ(after, d.randomSeed);
    });
}

TEST(FlyInStep, CountsPointsPastRow150AndColumn130) {
    // Heading along angle pi/2, a point moves 2.6 right and 1.2 down.
    struct Case {
        // The place after the move decides: (128, 149) becomes (130.6, 150.2) and counts, 127.3
        // becomes 129.9 and 148.7 becomes 149.9, each just short. (300, 190) is past both lines
        // beforehand and counts too.
        double x, y;
        bool counts;
    } cases[] = {{128, 149, true}, {127.3, 149, false}, {128, 148.7, false}, {300, 190, true}, {10, 190, false}};
    for (const Case& c : cases) {
        RunOnMachine([&] {
            DemoRun demo;
            DemoState& d = demo.State();
            SetVideoMode(kMode13h);
            ParkPoints(d);
            // Point 0 stands where it would count, but does not move in the fly-in.
            PointValues(d, 0)[0] = 200, PointValues(d, 0)[1] = 180;
            PointValues(d, 5)[0] = c.x, PointValues(d, 5)[1] = c.y, PointValues(d, 5)[3] = kPi / 2;
            // Starting from 7 shows that the step adds to the count and does not reset it.
            d.titleMotion.arrivalCount = 7;
            FlyInStep(d);
            EXPECT_EQ(d.titleMotion.arrivalCount, c.counts ? 8 : 7) << c.x << "," << c.y;
            EXPECT_NEAR(PointValues(d, 5)[0], c.x + 2.6, 1e-9);
            EXPECT_NEAR(PointValues(d, 5)[3], kPi / 2 + 0.05, 1e-12);
            EXPECT_EQ(RoundedPlace(d, 0), Place(200, 180));
            EXPECT_EQ(ScreenAt(200, 180), 0);
        });
    }
}

TEST(FlyIn, EndsAtTheFirstFrameWithMoreThanTenArrivals) {
    RunOnMachine([] {
        DemoRun demo;
        DemoState& d = demo.State();
        SetVideoMode(kMode13h);
        InitTitlePoints(d);
        StartCircling(d);
        const double startAngle = PointValues(d, 1)[3];
        d.titleMotion.arrivalCount = 200;  // FlyIn starts its own count
        FlyIn(d);
        const uint8_t arrivals = d.titleMotion.arrivalCount;
        // Point 1 turns by 0.05 in each fly-in frame, so its angle serves as the frame counter.
        const int frames = StepsOf(d, 1, startAngle);
        EXPECT_GT(arrivals, 10);
        EXPECT_NEAR(frames, 133, 8);
        for (int i = 1; i < kTitlePoints; ++i) {
            EXPECT_GT(PointValues(d, i)[0], 1) << i;
            EXPECT_GT(PointValues(d, i)[1], 1) << i;
        }

        // The same frames again, step by step: the frame before had at most ten.
        InitTitlePoints(d);
        d.titleMotion.arrivalCount = 0;
        for (int frame = 1; frame < frames; ++frame) FlyInStep(d);
        EXPECT_LE(d.titleMotion.arrivalCount, 10);
        FlyInStep(d);
        // Equal counts also need InitTitlePoints to give the same start both times.
        EXPECT_EQ(d.titleMotion.arrivalCount, arrivals);
    });
}

TEST(TitleScene, WithEscHeldTypesBothLinesAndMovesOneFrameEach) {
    DataDirectory dir("title-esc");
    dir.Write("Fontit.DAT", HoledFont());
    dir.Write("C00lpal.dat", PaletteFile());
    pc::headless::Settings settings = dir.Settings();
    // An empty span holds Esc from the start of the run to its end.
    settings.esc.push_back({});
    const auto r = RunOnMachine(
        [&] {
            DemoRun demo;
            DemoState& d = demo.State();
            SetVideoMode(kMode13h);
            for (PointRecord& p : d.pointTable) p.values[4] = 9;  // left over from before
            TitleScene(d);
            // Point 0 starts at 50 - 60 = -10 and stands still in the fly-in, so one circling
            // frame leaves it at -9.95. Point 1 moves in both phases and gains 0.05 twice.
            EXPECT_NEAR(PointValues(d, 0)[3], 50 * std::cos(0) - 60 + 0.05, 1e-9) << "one circling frame";
            EXPECT_NEAR(PointValues(d, 1)[3], 50 * std::cos(1) - 60 + 0.10, 1e-9) << "one fly-in frame too";
            for (const PointRecord& p : d.pointTable) EXPECT_EQ(p.values[4], 0) << "the table is cleared";
            // The one circling frame widened from 2.4162516 once for every 1 drawn.
            double width = 2.4162516;
            // The scene's circling is expected to draw from seed 0. Adding 0.001 once per hit
            // repeats the same rounding, so the widths can be compared exactly.
            d.randomSeed = 0;
            for (int i = 0; i < kTitlePoints; ++i)
                if (Random(d, 10) == 1) width += 0.001;
            EXPECT_EQ(d.titleMotion.circleWidth, width);
            EXPECT_EQ(d.titleMotion.circleHeight, 1.8);

            ExpectTitleWholeAndNoStaleDots(d);
        },
        settings);
    ASSERT_EQ(r.exitStatus, 0) << r.errors;
    EXPECT_EQ(test::CountEvents(r, "delay 100"), 16 + 16) << "16 characters, typed twice here";
    // 765 bytes are colours 0 to 254; colour 255 is left out of the comparison.
    EXPECT_TRUE(std::equal(r.dac.begin(), r.dac.begin() + 765, PaletteFile().begin() + 5 * 768)) << "palette 6";
}

TEST(TitleScene, FliesInFrameByFrameThenCirclesFifteenSeconds) {
    DataDirectory dir("title-whole");
    dir.Write("Fontit.DAT", HoledFont());
    dir.Write("C00lpal.dat", PaletteFile());
    pc::headless::Settings settings = dir.Settings();
    // Steps of the fly-in (point 1 less point 0) and of the circling (point 0)
    // at every displayed frame, none while the table is still clear.
    std::vector<std::pair<int, int>> steps;
    double start0 = 0, start1 = 0;
    DemoState* shown = nullptr;  // the run's state, once it is made
    settings.onFrame = [&](const pc::Frame&) {
        // Each frame shown before the points are set up resets the list to a single zero entry,
        // the baseline for the first step.
        if (!shown || PointValues(*shown, 1)[0] == 0) {
            steps.assign(1, {0, 0});
            return;
        }
        // Point 0 turns only while circling and point 1 in both phases, so their difference is the
        // fly-in alone.
        const int circling = StepsOf(*shown, 0, start0);
        steps.push_back({StepsOf(*shown, 1, start1) - circling, circling});
    };
    RunOnMachine(
        [&] {
            DemoRun demo;
            DemoState& d = demo.State();
            shown = &d;
            SetVideoMode(kMode13h);
            start0 = 50 * std::cos(0) - 60;
            start1 = 50 * std::cos(1) - 60;
            TitleScene(d);
            // Adds the state at the scene's end, since the last step may not have been displayed
            // yet.
            steps.push_back({StepsOf(d, 1, start1) - StepsOf(d, 0, start0), StepsOf(d, 0, start0)});
            EXPECT_GE(d.titleMotion.circleWidth, 4.0);
            EXPECT_LE(d.titleMotion.circleWidth, 4.001 + 1e-12);
            ExpectTitleWholeAndNoStaleDots(d);
        },
        settings);
    ASSERT_FALSE(steps.empty());
    int crowdedFrames = 0;
    // The two counts of an entry add up to all steps so far, so a rise above 1 between neighbours
    // means that a step was never shown by itself.
    for (size_t k = 1; k < steps.size(); ++k)
        crowdedFrames += steps[k].first + steps[k].second - steps[k - 1].first - steps[k - 1].second > 1;
    EXPECT_EQ(crowdedFrames, 0) << "at most one step a displayed frame";
    EXPECT_NEAR(steps.back().first, 133, 8) << "fly-in frames";
    // The first reading past 15.0 s ends the circling: 15 s are 1051.3 frames.
    EXPECT_GE(steps.back().second, 1052);
    EXPECT_LE(steps.back().second, 1053);
}
