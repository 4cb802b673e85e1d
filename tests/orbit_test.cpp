#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "demo/demo.h"
#include "demo/orbit.h"
#include "demo/scenes.h"
#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/screen.h"

using namespace zp;
using test::RunOnMachine;

namespace {

constexpr double kFrameSeconds = 1 / 70.086;

// The small picture with byte(column, row) at every pixel.
template <typename Byte>
void FillSmallPicture(DemoState& d, Byte byte) {
    for (int column = 0; column < kSmallPictureColumns; ++column)
        for (int row = 0; row < kSmallPictureRows; ++row)
            d.smallPicture[kSmallPictureRows * column + row] = static_cast<uint8_t>(byte(column, row));
}

// Every pixel of a frame that is not colour 0, as a bounding box.
struct Box {
    int left = 999, top = 999, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

Box DrawnBox(const uint8_t* pixels) {
    Box b;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixels[y * 320 + x] != 0) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

std::vector<uint8_t> Screen() { return std::vector<uint8_t>(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes); }

}  // namespace

TEST(Zoom, Examples) {
    struct Case {
        bool vertical;
        int16_t at, r, expected;
    } cases[] = {
        {false, 0, 80, 80},   {false, 319, 80, 239}, {false, 178, -2, 178}, {false, 242, -2, 243},
        {false, 160, 80, 160}, {false, 100, 0, 100},
        {true, 0, 80, 50},    {true, 199, 80, 149},  {true, 71, -2, 71},    {true, 135, -2, 135},
        {true, 100, 80, 100},
        // r / 1.6 = +-2.5: the scaled zoom is rounded away from zero first.
        {true, 0, 4, 3},      {true, 0, -4, -3},
    };
    for (const Case& c : cases) {
        const int16_t got = c.vertical ? ZoomY(c.at, c.r) : ZoomX(c.at, c.r);
        EXPECT_EQ(got, c.expected) << (c.vertical ? "ZoomY(" : "ZoomX(") << c.at << ", " << c.r << ")";
    }
}

TEST(DrawPictureStretched, SixtyColumnsFromPictureColumnOneAndSixtyFiveRows) {
    RunOnMachine([] {
        DemoRun run;
        DemoState& d = run.State();
        SetVideoMode(kMode13h);

        // Columns: Round of the running sum of 7/6. Where k * 7/6 is a half
        // the sum lands on either side of it, and decides.
        const std::map<int, int> halves = {{3, 4},   {9, 11},  {15, 18}, {21, 25}, {27, 32},
                                           {33, 39}, {39, 45}, {45, 52}, {51, 59}, {57, 66}};
        FillSmallPicture(d, [](int column, int) { return column + 1; });
        ClearScreen(7);
        DrawPictureStretched(d, 180, 2, 240, 66);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int k = x - 179;
                const bool inside = k >= 1 && k <= 60 && y >= 2 && y <= 66;
                int column = static_cast<int>(std::lround(k * 7.0 / 6));
                if (halves.count(k)) column = halves.at(k);
                ASSERT_EQ(GetPixel(x, y), inside ? column + 1 : 7) << x << "," << y;
            }

        FillSmallPicture(d, [](int, int row) { return row + 1; });
        ClearScreen(7);
        DrawPictureStretched(d, 180, 2, 240, 66);
        for (int k = 0; k <= 64; ++k) {
            const int row = static_cast<int>(std::lround(k * 74.0 / 64));
            for (int x = 180; x < 240; ++x) ASSERT_EQ(GetPixel(x, 2 + k), row + 1) << x << "," << 2 + k;
        }
        EXPECT_EQ(GetPixel(180, 66), 75) << "the last row shows picture row 74";

        FillSmallPicture(d, [](int, int) { return 0; });
        ClearScreen(7);
        DrawPictureStretched(d, 180, 2, 240, 66);
        EXPECT_EQ(std::count(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes, 0), 60 * 65)
            << "byte 0 is drawn: the picture is opaque";
    });
}

TEST(DrawPictureStretched, CornersInAnyOrderDrawTheSame) {
    RunOnMachine([] {
        DemoRun run;
        DemoState& d = run.State();
        SetVideoMode(kMode13h);
        FillSmallPicture(d, [](int column, int row) { return (column * 3 + row) % 250 + 1; });
        const uint16_t corners[][4] = {{180, 2, 240, 66}, {240, 66, 180, 2}, {240, 2, 180, 66}, {180, 66, 240, 2}};
        std::vector<uint8_t> first;
        for (const auto& c : corners) {
            ClearScreen(0);
            DrawPictureStretched(d, c[0], c[1], c[2], c[3]);
            if (first.empty()) first = Screen();
            EXPECT_EQ(Screen(), first) << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
        }
    });
}

TEST(DrawPictureStretched, StaysInsideThePictureAndTheScreenOnAnyCorners) {
    RunOnMachine([] {
        DemoRun run;
        DemoState& d = run.State();
        SetVideoMode(kMode13h);
        FillSmallPicture(d, [](int, int) { return 9; });
        const uint16_t corners[][4] = {{0, 0, 319, 199}, {65535, 65535, 65000, 65100}, {10, 10, 10, 40},
                                       {10, 10, 40, 10}, {5, 5, 5, 5},                {300, 150, 2000, 900}};
        for (const auto& c : corners) DrawPictureStretched(d, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(std::count(pc::Video().bytes, pc::Video().bytes + pc::kScreenBytes, 9), 318 * 198)
            << "the whole clip area and nothing past it";
    });
}

// Corners past 65535 wrap to a rectangle thousands of pixels across; what
// reaches the screen is its top-left part, where the steps are tiny and
// every column shows picture column 0.
TEST(DrawPictureStretched, WrappedCornersDrawTheScreensPartOfTheRectangle) {
    RunOnMachine([] {
        DemoRun run;
        DemoState& d = run.State();
        SetVideoMode(kMode13h);
        FillSmallPicture(d, [](int column, int row) { return column == 0 ? row + 1 : 200; });
        struct Case {
            uint16_t x1, y1, x2, y2;
            int top, bottom;  // the rows drawn; columns 30 to 318
            bool rowsStep;    // rows 2 to 66 step through the picture as 65 rows do
        } const cases[] = {{65500, 2, 30, 66, 2, 66, true}, {65500, 65500, 30, 30, 30, 198, false}};
        for (const Case& c : cases) {
            ClearScreen(0);
            DrawPictureStretched(d, c.x1, c.y1, c.x2, c.y2);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    const bool inside = x >= 30 && x <= 318 && y >= c.top && y <= c.bottom;
                    const int row = c.rowsStep ? static_cast<int>(std::lround((y - 2) * 74.0 / 64)) : 0;
                    ASSERT_EQ(GetPixel(x, y), inside ? row + 1 : 0) << c.x1 << "," << c.y1 << ": " << x << "," << y;
                }
        }
    });
}

// The whole scene, one step per displayed frame: 35 drop-in steps, the orbit
// until five seconds have passed or Esc is down, then the spiral in full.
TEST(OrbitScene, StepsOncePerFrameAndEndsAfterFiveSecondsOrOnEsc) {
    struct Case {
        const char* what;
        double escFrom;  // negative: never
        int frames;      // retraces from the first drop-in step to the end
    } cases[] = {
        // 351 orbit frames end on zoom 42 (spiral 54), 352 on zoom 44 (spiral 53).
        {"five seconds", -1, 35 + 351 + 54},
        {"Esc from the start", 0, 35 + 1 + 76},
        // Esc from 2 s: the first orbit frame past it is number 106, zoom 44.
        {"Esc from 2 s", 2.0, 35 + 106 + 53},
    };
    for (const Case& c : cases) {
        pc::headless::Settings settings;
        if (c.escFrom >= 0) settings.esc.push_back({c.escFrom});
        std::map<int64_t, Box> boxes;
        settings.onFrame = [&](const pc::Frame& f) { boxes[f.number] = DrawnBox(f.pixels); };
        const auto r = RunOnMachine(
            [] {
                DemoRun run;
                DemoState& d = run.State();
                FillSmallPicture(d, [](int column, int row) { return 1 + (column + row) % 200; });
                SetVideoMode(kMode13h);
                pc::Delay(1);  // past retrace 0: the scene's first wait is for retrace 1
                OrbitScene(d);
            },
            settings);
        EXPECT_NEAR(r.seconds / kFrameSeconds, c.frames, 0.5) << c.what;

        // The drop-in: each frame shows one step more, two rows lower.
        for (int i = 1; i <= 35; ++i) {
            const Box& b = boxes[i];
            EXPECT_EQ(b.top, 2) << c.what << " frame " << i;
            EXPECT_EQ(b.bottom, 2 * i + 64) << c.what << " frame " << i;
            EXPECT_EQ(b.left, 180) << c.what << " frame " << i;
            EXPECT_EQ(b.right, 239) << c.what << " frame " << i;
        }
        // The orbit's first frame, zoom -2: columns 178 to 242, rows 71 to 135.
        const Box& orbit = boxes[36];
        EXPECT_EQ(orbit.left, 178) << c.what;
        EXPECT_EQ(orbit.right, 242) << c.what;
        EXPECT_EQ(orbit.bottom, 135) << c.what;

        EXPECT_TRUE(std::all_of(r.video.begin(), r.video.begin() + pc::kScreenBytes, [](uint8_t b) { return b == 0; }))
            << c.what << ": the screen is cleared at the end";
    }
}
