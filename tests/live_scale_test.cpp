#include <gtest/gtest.h>

#include "platform/live/scale.h"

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
        if (i) EXPECT_GE(t.a, taps[i - 1].a) << "the rows run in order";
    }
    EXPECT_GT(mixed, 0);
    EXPECT_LT(mixed, 700 / 2) << "most rows show one source row";
    EXPECT_EQ(taps.front().a, 0);
    EXPECT_EQ(taps.back().a, 199);
}

TEST(ScalePicture, BlocksStaySharpAndEdgesDoNotWrap) {
    const uint32_t picture[2] = {0x00000000, 0x00FFFFFF};  // black, white
    std::vector<uint32_t> out(4 * 2);
    ScalePicture(picture, 2, ScaleTaps(2, 4, true), ScaleTaps(1, 2, true), out.data(), 4);
    const std::vector<uint32_t> expected = {0, 0, 0x00FFFFFF, 0x00FFFFFF, 0, 0, 0x00FFFFFF, 0x00FFFFFF};
    EXPECT_EQ(out, expected);

    // Sharp at 2.5 times: the middle column mixes black and white.
    std::vector<uint32_t> wide(5);
    ScalePicture(picture, 2, ScaleTaps(2, 5, false), ScaleTaps(1, 1, false), wide.data(), 5);
    EXPECT_EQ(wide[0], 0u);
    EXPECT_EQ(wide[4], 0x00FFFFFFu);
    EXPECT_GT(wide[2] & 0xFF, 0u);
    EXPECT_LT(wide[2] & 0xFF, 0xFFu);
}
