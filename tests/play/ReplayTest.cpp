// Reproducible play: the same inputs give the same game, and a recording of a game replays it.

#include "PlayFixture.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "session/HeadlessGame.h"
#include "session/PlayDump.h"
#include "session/StateDump.h"
#include "state/RunRequests.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Text(const std::vector<std::vector<DumpField>>& lines) {
    std::string text;
    for (const auto& line : lines) {
        for (const DumpField& field : line) {
            text += field.Name + "=" + field.Value + "\n";
        }
    }
    return text;
}

// The game's counters and everything in play, as a dump shows them.
std::string GameText() {
    return "Score=" + std::to_string(Game.GetScore()) +
           " Level=" + std::to_string(Game.GetLevel()) +
           " Lives=" + std::to_string(Game.GetLives()) +
           " Missiles=" + std::to_string(Game.GetMissiles()) + "\n" + Text(GameFieldLines());
}

// The autopilot plays 1200 frames of level 1 while every reading of the clock inside a frame
// finds it `drift` microseconds later than the one before, as on a busy computer; the frames start
// on time all the same.
std::string AutopilotGame(std::int64_t drift) {
    std::string state;
    Autopilot pilot;
    InputPlayer player;
    player.SetFrameLengths({0.013});
    RunHeadlessProgram(
        [&](long frame) {
            player.StartFrame(frame);
            platform::test::SetClockReadDrift(drift);
            if (frame == 160) {
                player.Tap(key::Enter); // New Game
            } else if (frame > 160 && frame < 1360) {
                pilot.Frame();
            } else if (frame == 1360) {
                state = GameText();
                CloseGameWindow();
            }
        },
        5);
    engine::SetFramePeriod(1.0 / 75); // as a new program starts
    return state;
}

TEST(ReproduciblePlay, TheSameInputsGiveTheSameGameHoweverLongTheFramesWorkTakes) {
    GameFolder folder;
    const std::string steady = AutopilotGame(0);
    const std::string busy = AutopilotGame(1);
    EXPECT_NE(steady.find("Balls[1].X="), std::string::npos);
    EXPECT_EQ(steady, busy);
}

} // namespace
