/*
 * Counts durations into bins of equal width and answers by walking them, so percentiles and counts
 * are as fine as one bin; only the longest time is kept exactly.
 */
#include "engine/FrameWork.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 50 microseconds fall into bin 2, a negative time into bin 0.
std::size_t BinOf(std::int64_t microseconds) {
    const std::int64_t bin = std::max<std::int64_t>(0, microseconds) / FrameWork::BinMicroseconds;
    return static_cast<std::size_t>(std::min<std::int64_t>(bin, FrameWork::Bins - 1));
}

} // namespace

void FrameWork::Add(std::int64_t microseconds) {
    ++counts_[BinOf(microseconds)];
    ++frames_;
    max_ = std::max(max_, microseconds);
}

double FrameWork::PercentileMs(double share) const {
    if (frames_ == 0) {
        return 0;
    }
    // At least 1, or a share of 0 would stop at the first bin even when it is empty. For 0.95 of
    // 10 frames the rank is 10.
    const auto rank = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(frames_))));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < Bins; ++bin) {
        seen += counts_[bin];
        if (seen >= rank) {
            // The last bin holds every longer frame: its edge is the longest of them.
            const double edge =
                static_cast<double>(static_cast<std::int64_t>(bin + 1) * BinMicroseconds) / 1000;
            // A lone frame of 50 microseconds has its bin's edge at 60, so the longest time, 0.05
            // ms, is given instead.
            return bin + 1 == Bins ? MaxMs() : std::min(edge, MaxMs());
        }
    }
    return MaxMs();
}

std::uint64_t FrameWork::FramesOverMs(double ms) const {
    const auto edge = static_cast<std::int64_t>(std::llround(ms * 1000));
    std::uint64_t over = 0;
    for (std::size_t bin = BinOf(edge); bin < Bins; ++bin) {
        over += counts_[bin];
    }
    return over;
}

} // namespace engine
