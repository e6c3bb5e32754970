// A recording played in place of the player. While it plays, the game is the recorded player's:
// the pointer is read from the engine (the recording holds what each frame read), the boss key is
// not looked for (the recording holds what it did), and nothing is recorded or stored.
#pragma once

#include "platform/KeyCodes.h"

#include <string>

// Watching: W (or a click on the entry) plays the score table's highlighted game; held, Tab plays
// it four times as fast.
inline constexpr int WatchKey = key::W;
inline constexpr int FastForwardKey = key::Tab;
inline constexpr float FastForwardTimes = 4;

struct TReplayState {
    bool Playing = false;
    // A recording the score table asked to watch: it starts in the next frame.
    std::string Requested;
};

extern TReplayState Replay;
