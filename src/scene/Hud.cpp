/*
 * Prints the score, lives, missiles, level and remaining time, in grey while the game is paused.
 * PrintHud sets the colour before the texts it is meant for, and each goes to its own fixed height
 * through PrintAt.
 */
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "scene/SceneControl.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <cmath>
#include <numbers>

namespace {

std::string TwoDigits(std::int64_t value) {
    std::string text = value < 10 ? "0" : "";
    text += std::to_string(value);
    return text;
}

void PrintAt(const std::string& text, float x, float y) {
    iPrint(text.c_str(), Vec2(x, y), Vec2(0.5f, 0.5f), 0.1f, Scene.HudFont);
}

} // namespace

std::string TimeText(long double secondsLeft) {
    // The fraction is cut off: 75.9 gives 75, shown as 01:15.
    const auto whole = static_cast<std::int64_t>(secondsLeft);
    return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

void PrintHud() {
    if (Screen.AppState == StatePaused) {
        iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
    } else {
        iPrintColorSet(1, 1, 1, 1);
    }
    const std::string score = std::to_string(Game.GetScore());
    // Moves left by 0.35 for each character: a five-digit score is placed at 5 - 1.75 = 3.25.
    PrintAt(score, 5 - 0.35f * static_cast<float>(score.size()), 11.2f);
    PrintAt(std::to_string(Game.GetLives()), -12.1f, 11.2f);
    PrintAt(std::to_string(Game.GetMissiles()), -0.7f, 11.25f);
    PrintAt(std::to_string(Game.GetLevel()), 14.2f, 11.3f);

    // Under ten seconds the clock pulses between white and red.
    if (Game.TimeLeft < 10) {
        Animation.TimeBlinkPhase += 0.1L;
        if (Animation.TimeBlinkPhase > 2 * std::numbers::pi_v<long double>) {
            Animation.TimeBlinkPhase = 0;
        }
        // Phase 0 gives fade 0, red; a quarter turn (about 1.57) gives 1, white. The colour
        // therefore pulses twice in each full turn of the phase.
        const auto fade = static_cast<float>(1 - std::fabs(std::cos(Animation.TimeBlinkPhase)));
        iPrintColorSet(1, fade, fade, 1);
    }
    PrintAt(TimeText(Game.TimeLeft), -9, 11.2f);
    iPrintColorSet(1, 1, 1, 1);
}
