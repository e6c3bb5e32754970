#include "engine/FrameWork.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

engine::FrameWork Counted(const std::vector<std::int64_t>& microseconds) {
    engine::FrameWork work;
    for (std::int64_t us : microseconds) {
        work.Add(us);
    }
    return work;
}

// 1000 frames: 989 of 1 ms, 10 of 5 ms, one of 20 ms. A percentile is the upper edge of the bin
// that holds the frame of that rank, never above the longest frame.
TEST(FrameWork, PercentilesAreTheBinEdgesAboveTheRankedFrame) {
    std::vector<std::int64_t> frames(989, 1000);
    frames.insert(frames.end(), 10, 5000);
    frames.push_back(20000);
    const engine::FrameWork work = Counted(frames);
    EXPECT_EQ(work.Frames(), 1000u);
    EXPECT_DOUBLE_EQ(work.PercentileMs(0.5), 1.02);
    EXPECT_DOUBLE_EQ(work.PercentileMs(0.989), 1.02);
    EXPECT_DOUBLE_EQ(work.PercentileMs(0.99), 5.02);
    EXPECT_DOUBLE_EQ(work.PercentileMs(0.999), 5.02);
    EXPECT_DOUBLE_EQ(work.PercentileMs(1), 20);
    EXPECT_DOUBLE_EQ(work.MaxMs(), 20);
    EXPECT_EQ(work.FramesOverMs(13.3), 1u);
    EXPECT_EQ(work.FramesOverMs(5), 11u);
}

// Frames beyond the last bin count there; their percentile is the longest frame.
TEST(FrameWork, FramesBeyondTheBinsCountInTheLast) {
    const engine::FrameWork work = Counted({100, 60000, 250000});
    EXPECT_EQ(work.FramesOverMs(13.3), 2u);
    EXPECT_DOUBLE_EQ(work.PercentileMs(0.5), 250);
    EXPECT_DOUBLE_EQ(work.MaxMs(), 250);
    EXPECT_DOUBLE_EQ(Counted({}).PercentileMs(0.99), 0);
}

} // namespace
