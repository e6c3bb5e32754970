// Watching a recorded game in the window. From the score table, the game behind the highlighted
// entry (the watch key, or a click on the entry): held, the fast-forward key plays it four times
// as fast, and any other key or click ends it. At the main menu, after DemoAfterSeconds without
// input, the best game of the table plays as a demo, as arcade machines do, until any input.
// Either way the game ends back where it was asked from.
#pragma once

#include "scene/RecordingPlayer.h"

#include <cstdint>
#include <optional>

inline constexpr std::int64_t DemoAfterMicros = 30'000'000;

struct TWatch {
    std::optional<RecordingPlayer> Player;
    bool Demo = false;
    bool FastForward = false;
    // The clock when the main menu last saw the player (or came up).
    std::int64_t IdleSince = 0;
    float PointerX = 0.5f, PointerY = 0.5f; // the player's pointer in the frame before
    // How the last watched game went: it reached its end, with this score (or stopped there).
    bool LastEnded = false;
    std::int32_t LastScore = 0;
};

extern TWatch Watch;

// The start of every frame, before the clock is read: starts the game asked for (or the demo),
// gives the watched game its recorded frame, and ends it on the player's input or at its end.
void WatchFrame();
// The caption over a watched game.
void PrintWatchCaption();
