// A short game played on the headless game and recorded, as a player plays it, for the tests of
// the score server's checker.
#pragma once

#include "session/InputPlayer.h"

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct TShortGame {
    std::int32_t Score = 0;
    Bytes Recording;       // of the whole game, as the game keeps it once it has ended
    Bytes CutOffRecording; // as a game killed in the middle of level 1 leaves it
};

// Played from the current folder (a GameFolder): New Game from the main menu, the autopilot for
// a while, the game left through Escape and Yes. Once it has ended, `afterEnd` runs at the start
// of every frame until it returns false; then the program closes.
TShortGame PlayShortGame(const std::function<bool(InputPlayer&)>& afterEnd = {});

// The same frames and input written again, plain, with the game's end claiming `score`.
Bytes RecordingClaiming(const Bytes& recording, std::int32_t score);
