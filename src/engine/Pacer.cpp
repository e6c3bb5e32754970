/*
 * Sleeps until the next run phase is due, moves the due time on by one period and decides whether
 * this pass renders too.
 */
#include "engine/Pacer.h"

#include "platform/Platform.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double MaxLagSeconds = 0.25;
constexpr int MaxSkippedRenders = 4;

std::int64_t Counts(double seconds) {
    return static_cast<std::int64_t>(seconds *
                                     static_cast<double>(platform::PerformanceFrequency()));
}

} // namespace

void Pacer::Start(std::int64_t now) {
    due_ = now;
    // One period back, so the first pass may render at once.
    lastRender_ = now - Counts(renderPeriod_);
    skippedRenders_ = 0;
}

Pacer::Pass Pacer::Next() {
    std::int64_t now = platform::PerformanceCounter();
    if (now < due_) {
        platform::SleepUntilCounter(due_);
        now = std::max(platform::PerformanceCounter(), due_);
    }
    // Beyond a quarter second the lag is forgotten, not caught up.
    if (now - due_ > Counts(MaxLagSeconds))
        due_ = now;
    due_ += std::max<std::int64_t>(1, Counts(runPeriod_ / speed_));
    // After four passes without a render, lateness no longer holds one back.
    const bool behind = now >= due_ && skippedRenders_ < MaxSkippedRenders;
    const bool render = !behind && now - lastRender_ >= Counts(renderPeriod_);
    if (render) {
        lastRender_ = now;
        skippedRenders_ = 0;
    } else {
        ++skippedRenders_;
    }
    return Pass{render};
}

} // namespace engine
