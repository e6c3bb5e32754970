// The frame clock every moving thing reads: the clock is read once, at the start of each frame,
// and every FrameStep and FrameTicks of that frame gives that reading, so a frame plays the same
// however long the computer takes over it (and a recording of the frames' lengths replays it).
// It goes in steps of a tenth of a millisecond: the frames' lengths then take a few values only,
// so a recording of them packs small, and the game's time is the wall clock's cut down to a whole
// step, never more than a step behind it (what is cut off is not lost: it counts in the next
// frame).
#pragma once

#include <cstdint>

struct TFrameClock {
    long double SecondsPerCount = 1.0L / 1'000'000; // the game's clock counts microseconds
    std::int64_t FrameCounter = 0;                  // at the start of this frame
    std::int64_t PrevFrameCounter = 0;
};

extern TFrameClock Clock;

inline constexpr std::int64_t FrameClockStep = 100; // microseconds

// The platform's clock in microseconds, cut down to a whole step.
std::int64_t FrameClockNow();
// The start of a frame: the clock is read, and the frame before becomes the previous one.
void StartFrameClock();
// A recording being played: the next StartFrameClock takes this start (microseconds on the
// recorded game's clock) instead of reading the clock.
void SetNextFrameStart(std::int64_t micros);

// Time from the start of the previous frame to the start of this one in steps of 0.013 s;
// after a stall of over a second it is 0, so nothing jumps.
long double FrameStep();
// The start of this frame in milliseconds, as the platform's tick count gives them.
std::uint32_t FrameTicks();
