/*
 * Turns the platform's counter into microseconds and holds the current and previous frame starts,
 * from which steps and ticks are derived.
 */
#include "state/FrameClock.h"

#include "platform/Platform.h"

#include <cmath>
#include <optional>

TFrameClock Clock;

std::int64_t FrameClockNow() {
    const std::int64_t counter = platform::PerformanceCounter();
    const std::int64_t perSecond = platform::PerformanceFrequency();
    // Splitting off whole seconds keeps the product from overflowing at large counts: 25 counts at
    // 10 per second give 2'000'000 + 500'000.
    const std::int64_t micros =
        counter / perSecond * 1'000'000 + counter % perSecond * 1'000'000 / perSecond;
    return micros - micros % FrameClockStep;
}

namespace {

std::optional<std::int64_t> NextFrameStart;

} // namespace

void StartFrameClock() {
    Clock.PrevFrameCounter = Clock.FrameCounter;
    Clock.FrameCounter = NextFrameStart.value_or(FrameClockNow());
    NextFrameStart.reset();
}

void SetNextFrameStart(std::int64_t micros) {
    NextFrameStart = micros;
}

long double FrameStep() {
    long double seconds = static_cast<long double>(Clock.FrameCounter - Clock.PrevFrameCounter) *
                          Clock.SecondsPerCount;
    // A backward jump of over a second also gives 0. A 13'000 microsecond frame gives 1 step.
    if (std::fabs(seconds) > 1 || std::fabs(seconds) < 0.000001L) {
        seconds = 0;
    }
    return seconds / 0.013L;
}

std::uint32_t FrameTicks() {
    return static_cast<std::uint32_t>(Clock.FrameCounter / 1000);
}
