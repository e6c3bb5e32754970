// The simulated desktop of the headless backend: its clock, cursor and display, the player's
// answers and what the game asked of the desktop.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::headless {

struct SimulatedDesktop {
    std::int64_t clock = 0; // microseconds
    // Work between two sleeps: each reading of the clock finds it readDrift later than the one
    // before; a sleep ends at its time, or when the work has run past it.
    std::int64_t readDrift = 0, drifted = 0;
    int cursorX = 0, cursorY = 0;
    bool cursorShown = true;
    DisplaySize display{1920, 1080};
    bool yesNoAnswer = false;
    std::vector<std::string> desktopRequests;
    std::function<void()> idleHandler;
    std::vector<int> controllers; // plugged in, by number
    int rumbles = 0;
};

SimulatedDesktop& Simulated();

constexpr std::int64_t ClockFrequency = 1'000'000;

} // namespace platform::headless
