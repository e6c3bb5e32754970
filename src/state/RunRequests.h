// What the screens ask of the program's loop, which reads it after every frame: end this engine
// run and open a new one, for a new display mode or to wait hidden until the player comes back.
#pragma once

#include <cstdint>

inline constexpr const char* GameWindowTitle = "Brellomantikor";
inline constexpr const char* GameWindowClass = "Game";

struct TRunRequests {
    std::int32_t RestartRequested = 0; // 0, or -1 to end this engine run
    bool DisplayModeChange = false;    // the new run opens in the display mode of the settings
    bool MinimiseOnWait = false;       // the new window waits minimised until brought back
};

extern TRunRequests RunRequests;

void SetRestartRequest(std::int32_t value);
// Ends this engine run; the next one opens at once in the display mode of the settings.
void RequestDisplayModeChange();
