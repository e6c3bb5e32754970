/*
 * Feeds a readable recording to the headless game frame by frame, closing the window when the
 * recording player has finished so that the outcome can be returned.
 */
#include "Replay.h"

#include "HeadlessGame.h"
#include "records/GameRecording.h"

std::optional<ReplayOutcome> ReplayRecording(std::span<const std::uint8_t> file) {
    std::optional<TRecording> recording = PlayableRecording(file);
    if (!recording) {
        return std::nullopt;
    }
    RecordingPlayer player(std::move(*recording));
    RunHeadlessProgram([&](long) {
        if (!player.Frame()) {
            CloseGameWindow();
        }
    });
    return player.Outcome();
}
