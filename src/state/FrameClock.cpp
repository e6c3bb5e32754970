#include "state/FrameClock.h"

#include "platform/Platform.h"

#include <cmath>

TFrameClock Clock;

long double FrameStep() {
    const std::int64_t now = platform::PerformanceCounter();
    long double seconds =
        static_cast<long double>(now - Clock.PrevFrameCounter) * Clock.SecondsPerCount;
    if (std::fabs(seconds) > 1 || std::fabs(seconds) < 0.000001L) {
        seconds = 0;
    }
    return seconds / 0.013L;
}
