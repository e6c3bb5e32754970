// The frame clock every moving thing reads: the time since the start of the previous frame.
#pragma once

#include <cstdint>

struct TFrameClock {
    long double SecondsPerCount = 0; // of the platform's performance counter
    std::int64_t FrameCounter = 0;   // at the start of this frame
    std::int64_t PrevFrameCounter = 0;
};

extern TFrameClock Clock;

// Time since the start of the previous frame in steps of 0.013 s. Read afresh at every use;
// after a stall of over a second it is 0, so nothing jumps.
long double FrameStep();
