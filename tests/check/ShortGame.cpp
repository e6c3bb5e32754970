/*
 * Runs the program headless on a script tied to frame numbers: a tap starts the game, the
 * autopilot plays, and Escape and Enter leave it. The recording file is read while the program
 * still runs, once in mid-game and once when an ended score first appears. The claiming function
 * instead decodes such bytes, changes the end score and encodes them again.
 */
#include "ShortGame.h"

#include "kit/ScratchFolder.h"
#include "platform/KeyCodes.h"
#include "records/GameRecording.h"
#include "records/RecordingFormat.h"
#include "session/HeadlessGame.h"
#include "session/PlayDump.h"

#include <gtest/gtest.h>

namespace {

constexpr long NewGameFrame = 161;
constexpr long CutOffFrame = 600;
constexpr long LeaveFrame = 1100; // Escape, then Yes to the question a few frames later
const char* const FirstRecording = "data/replays/game-000001.rec";

Bytes ReadBytes(const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    return Bytes(text.begin(), text.end());
}

} // namespace

TShortGame PlayShortGame(const std::function<bool(InputPlayer&)>& afterEnd) {
    TShortGame game;
    InputPlayer player;
    player.SetFrameLengths({0.01333, 0.013391, 0.013287, 0.0134, 0.01329});
    Autopilot pilot;
    bool ended = false;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        // A score reported up to the frame that starts the game is ignored, so it cannot pass for
        // this game's result.
        if (const auto score = EndedGameScore(); score && frame > NewGameFrame) {
            if (!ended) {
                ended = true;
                game.Score = *score;
                game.Recording = ReadBytes(FirstRecording);
            }
            if (!afterEnd || !afterEnd(player)) {
                CloseGameWindow();
            }
            return;
        }
        // The autopilot plays frames 202 to 1099, leaving the new game 40 frames to begin.
        if (frame > NewGameFrame + 40 && frame < LeaveFrame) {
            pilot.Frame();
        }
        if (frame == NewGameFrame) {
            player.Tap(key::Enter);
        } else if (frame == CutOffFrame) {
            game.CutOffRecording = ReadBytes(FirstRecording);
        } else if (frame == LeaveFrame) {
            pilot.Stop();
            player.Tap(key::Escape);
        } else if (frame == LeaveFrame + 5) {
            player.Tap(key::Enter);
        } else if (frame > LeaveFrame + 100) {
            // From frame 1201 a game that will not end fails the test instead of running forever.
            ADD_FAILURE() << "the game did not end";
            CloseGameWindow();
        }
    });
    return game;
}

Bytes RecordingClaiming(const Bytes& recording, std::int32_t score) {
    std::optional<TRecording> read = ReadRecording(recording);
    if (!read) {
        // Bytes that cannot be read as a recording give an empty result.
        return {};
    }
    read->EndScore = score;
    return WriteRecording(*read);
}
