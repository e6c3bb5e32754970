#include "platform/Platform.h"
#include "scene/Scene.h"

#include <cmath>

long double SecondsPerCount = 0;
std::int64_t FrameCounter = 0;
std::int64_t PrevFrameCounter = 0;

// Time since the start of the previous frame in steps of 0.013 s. Read afresh at every use;
// after a stall of over a second it is 0, so nothing jumps.
long double FrameStep() {
    const std::int64_t now = platform::PerformanceCounter();
    long double seconds = static_cast<long double>(now - PrevFrameCounter) * SecondsPerCount;
    if (std::fabs(seconds) > 1 || std::fabs(seconds) < 0.000001L) {
        seconds = 0;
    }
    return seconds / 0.013L;
}
