#include <gtest/gtest.h>

#include "platform/live/scale.h"

using pc::live::Axis;
using pc::live::OutputSpan;
using pc::live::ScaleAxis;
using pc::live::ScaleBlock;
using pc::live::ScalePicture;
using pc::live::ScaleTaps;
using pc::live::Tap;

TEST(ScaleTaps, AWholeMultipleIsPureNearestNeighbourEitherWay) {
    for (bool nearest : {true, false}) {
        const std::vector<Tap> taps = ScaleTaps(320, 1280, nearest);
        ASSERT_EQ(taps.size(), 1280u);
        for (int i = 0; i < 1280; ++i) {
            EXPECT_EQ(taps[i].a, i / 4) << i;
            EXPECT_EQ(taps[i].w, 0) << i;
        }
    }
}

TEST(ScaleTaps, BetweenMultiplesOnlyTheSeamsBlend) {
    // 200 rows to 700: three times whole, then linear, so most rows are one
    // source row and only the seams between rows mix two neighbours.
    const std::vector<Tap> taps = ScaleTaps(200, 700, false);
    int mixed = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
        const Tap& t = taps[i];
        ASSERT_GE(t.a, 0);
        ASSERT_LT(t.b, 200);
        if (t.w) {
            ++mixed;
            EXPECT_EQ(t.b, t.a + 1);
        }
        if (i) {
            EXPECT_GE(t.a, taps[i - 1].a) << "the rows run in order";
        }
    }
    EXPECT_GT(mixed, 0);
    EXPECT_LT(mixed, 700 / 2) << "most rows show one source row";
    EXPECT_EQ(taps.front().a, 0);
    EXPECT_EQ(taps.back().a, 199);
}

TEST(ScalePicture, BlocksStaySharpAndEdgesDoNotWrap) {
    const uint32_t picture[2] = {0x00000000, 0x00FFFFFF};  // black, white
    std::vector<uint32_t> out(4 * 2);
    ScalePicture(picture, 2, ScaleAxis(2, 4, true), ScaleAxis(1, 2, true), out.data(), 4);
    const std::vector<uint32_t> expected = {0, 0, 0x00FFFFFF, 0x00FFFFFF, 0, 0, 0x00FFFFFF, 0x00FFFFFF};
    EXPECT_EQ(out, expected);

    // Sharp at 2.5 times: the middle column mixes black and white.
    std::vector<uint32_t> wide(5);
    ScalePicture(picture, 2, ScaleAxis(2, 5, false), ScaleAxis(1, 1, false), wide.data(), 5);
    EXPECT_EQ(wide[0], 0u);
    EXPECT_EQ(wide[4], 0x00FFFFFFu);
    EXPECT_GT(wide[2] & 0xFF, 0u);
    EXPECT_LT(wide[2] & 0xFF, 0xFFu);
}

// The copy patterns and the mixing of four pixels at once give, to the bit,
// what the taps say pixel by pixel.
TEST(ScalePicture, FastPathsGiveWhatTheTapsSay) {
    constexpr int kWidth = 320, kHeight = 200;
    std::vector<uint32_t> picture(kWidth * kHeight);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u);
    picture[5] = 0xFFFFFFFF;  // the extremes of every channel beside each other
    picture[kWidth + 5] = 0;
    const int sizes[][2] = {{1280, 960}, {1280, 1024}, {1600, 1200}, {700, 525}};
    for (const auto& size : sizes) {
        const int width = size[0], height = size[1];
        const Axis xs = ScaleAxis(kWidth, width, false), ys = ScaleAxis(kHeight, height, false);
        std::vector<uint32_t> out(width * height);
        ScalePicture(picture.data(), kWidth, xs, ys, out.data(), width);
        auto sample = [&](int row, const Tap& t) {
            const uint32_t* r = picture.data() + row * kWidth;
            return pc::live::MixPixels(r[t.a], r[t.b], t.w);
        };
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            const Tap& ty = ys.taps[y];
            for (int x = 0; x < width; ++x) {
                const Tap& tx = xs.taps[x];
                const uint32_t want = pc::live::MixPixels(sample(ty.a, tx), sample(ty.b, tx), ty.w);
                wrong += out[y * width + x] != want;
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height;
    }
}

TEST(ScaleAxis, AWholeMultipleIsACopyPatternAndOnlyThen) {
    EXPECT_EQ(ScaleAxis(320, 1280, false).whole, 4);
    EXPECT_EQ(ScaleAxis(320, 1280, true).whole, 4);
    EXPECT_EQ(ScaleAxis(200, 960, false).whole, 0);
    EXPECT_EQ(ScaleAxis(320, 1000, true).whole, 0);
}

// What a changed part of the picture reaches: scaling only the output it
// names over the old picture's output gives the new picture's, at sizes with
// whole multiples, blends and pure nearest-neighbour.
TEST(ScaleBlock, RedrawingWhatChangedGivesTheWholeNewPicture) {
    struct Case {
        int width, height;
        bool nearest;
    };
    const Case cases[] = {{1280, 960, false}, {1280, 1024, false}, {700, 525, false}, {1000, 750, true}, {320, 240, false}};
    constexpr int kWidth = 320, kHeight = 200;
    std::vector<uint32_t> before(kWidth * kHeight), after;
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint32_t>(i * 2654435761u);
    after = before;
    // A letter's worth of change, and one pixel at the far corner.
    for (int y = 40; y < 56; ++y)
        for (int x = 100; x < 108; ++x) after[y * kWidth + x] ^= 0x00FFFFFF;
    after[kWidth * kHeight - 1] = 0x00123456;
    const int changed[][4] = {{100, 108, 40, 56}, {kWidth - 1, kWidth, kHeight - 1, kHeight}};
    for (const Case& c : cases) {
        const Axis xs = ScaleAxis(kWidth, c.width, c.nearest), ys = ScaleAxis(kHeight, c.height, c.nearest);
        std::vector<uint32_t> expected(c.width * c.height), out(c.width * c.height);
        ScalePicture(after.data(), kWidth, xs, ys, expected.data(), c.width);
        ScalePicture(before.data(), kWidth, xs, ys, out.data(), c.width);
        for (const auto& r : changed) {
            int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            ASSERT_TRUE(OutputSpan(xs, r[0], r[1], &x0, &x1) && OutputSpan(ys, r[2], r[3], &y0, &y1));
            ScaleBlock(after.data(), kWidth, xs, ys, x0, x1, y0, y1, out.data(), c.width);
        }
        EXPECT_EQ(out, expected) << c.width << "x" << c.height << (c.nearest ? " nearest" : " sharp");
    }
}
