// Every mode shows at 4:3, scaled by whole numbers and centred in the window.
#include "platform/sdl/frame_fit.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::sdl::FitFrame;
using platform::sdl::LargestScale;
using platform::sdl::SampleMap;

TEST(FrameFit, WholeNumberScalesCentredInTheWindow) {
    struct Case {
        int frameWidth, windowWidth, windowHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {320, 320, 240, 0, 0, 320, 240},        // scale 1
        {320, 960, 720, 0, 0, 960, 720},        // scale 3 fills the window
        {320, 1000, 700, 180, 110, 640, 480},   // height allows 2: letterbox around
        {320, 1920, 1080, 320, 60, 1280, 960},  // full HD: 4, bars all round
        {640, 1280, 960, 0, 0, 1280, 960},      // the 640 x 400 text picture at 2
        {640, 960, 720, 160, 120, 640, 480},    // ... and at 1 in a scale-3 window
        {320, 200, 200, 0, 25, 200, 150},       // smaller than scale 1: fits at 4:3
        {320, 400, 100, 133, 0, 133, 100},
    };
    for (const Case& c : cases) {
        auto fit = FitFrame(c.frameWidth, c.windowWidth, c.windowHeight);
        EXPECT_EQ(fit.width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(fit.height, c.height) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(fit.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(fit.y, c.y) << c.windowWidth << "x" << c.windowHeight;
    }
    auto none = FitFrame(320, 0, 0);
    EXPECT_EQ(none.width, 0);
}

TEST(FrameFit, LargestScaleThatFitsTheDesktop) {
    EXPECT_EQ(LargestScale(1888, 984), 4);
    EXPECT_EQ(LargestScale(1334, 672), 2);
    EXPECT_EQ(LargestScale(960, 720), 3);
    EXPECT_EQ(LargestScale(100, 100), 1);
}

TEST(FrameFit, TheGraphicsRowsShowTwelveFifthsAsTallAsWide) {
    // 200 rows in 240 x 5 window rows: every source row exactly 6 tall, while
    // every column is exactly 5 wide.
    std::map<int, int> rowCounts, columnCounts;
    for (int row : SampleMap(200, 1200)) ++rowCounts[row];
    for (int column : SampleMap(320, 1600)) ++columnCounts[column];
    ASSERT_EQ(rowCounts.size(), 200u);
    ASSERT_EQ(columnCounts.size(), 320u);
    for (auto [row, count] : rowCounts) EXPECT_EQ(count, 6) << row;
    for (auto [column, count] : columnCounts) EXPECT_EQ(count, 5) << column;
}

TEST(FrameFit, SampleMapsAreNearestAndInOrder) {
    for (auto [source, target] : {std::pair{200, 480}, {200, 720}, {400, 480}, {320, 133}}) {
        std::vector<int> map = SampleMap(source, target);
        ASSERT_EQ(map.size(), static_cast<size_t>(target));
        if (target >= source) {
            EXPECT_EQ(map.front(), 0);
            EXPECT_EQ(map.back(), source - 1);
        }
        for (int i = 0; i < target; ++i) {
            double centre = (i + 0.5) * source / target;
            EXPECT_EQ(map[i], static_cast<int>(centre)) << source << "->" << target << " at " << i;
        }
    }
}

}  // namespace
