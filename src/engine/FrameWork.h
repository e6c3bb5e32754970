// How long each frame's work takes: from the start of its run phase to the end of its render
// phase (the frame shown), the pacer's sleep before it left out. Counted into fixed bins, so that
// a frame adds to the counts without allocating; read as percentiles in milliseconds.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class FrameWork {
  public:
    static constexpr std::int64_t BinMicroseconds = 20;
    static constexpr std::size_t Bins = 2000; // up to 40 ms; longer frames count in the last

    void Add(std::int64_t microseconds);
    std::uint64_t Frames() const { return frames_; }
    double MaxMs() const { return static_cast<double>(max_) / 1000; }
    // The least time that share (0 ... 1) of the frames took at most: the upper edge of the bin
    // that holds the frame at that rank, so never below the true value. 0 with no frames.
    double PercentileMs(double share) const;
    // Frames that took at least the given time (up to 40 ms; a time between bin edges is taken
    // down to the edge below).
    std::uint64_t FramesOverMs(double ms) const;

  private:
    std::array<std::uint32_t, Bins> counts_{};
    std::uint64_t frames_ = 0;
    std::int64_t max_ = 0;
};

} // namespace engine
