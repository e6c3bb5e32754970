/*
 * Replays a recorded game by feeding its inputs and frame times to the running game. Each call of
 * Frame does one step: it waits for the menu, starts the game through Begin, then has NextFrame
 * set the clock and input for one frame. Finish takes the result and gives back the player's
 * random seed; Outcome returns that result, finishing first if need be.
 */
#include "scene/RecordingPlayer.h"

#include "gameplay/Game.h"
#include "menus/MainMenuActions.h"
#include "menus/PlayRoutes.h"
#include "records/GameRecording.h"
#include "scene/SceneControl.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/ReplayState.h"
#include "state/ScreenState.h"

#include <bit>

namespace {

// A game that does not come to its main menu (it resumed a hidden game, say) plays no recording.
constexpr long MainMenuWithinFrames = 1000;

} // namespace

// The game the recording holds starts as it did: the main menu's New Game, in the frame and with
// the seed recorded.
void RecordingPlayer::Begin() {
    Started = true;
    RecordGames(false);
    Replay.Playing = true;
    PlayersSeed = FixedRandomSeed();
    FixRandomSeed(Recording.Header.Seed);
    Time = Recording.Header.StartMicros;
    SetNextFrameStart(Time);
    StartNewGame();
}

void RecordingPlayer::NextFrame() {
    const TFrameRun& run = Recording.Frames[Run];
    // A run is Count frames of equal length whose events all belong to its first; the later frames
    // get an empty span.
    const std::span<const TInputEvent> events(Recording.Events.data() + run.FirstEvent,
                                              InRun == 0 ? run.EventCount : 0);
    for (const TInputEvent& event : events) {
        // The engine started again, and its start read the clock, as SceneInit does.
        if (event.Kind == TInputKind::Restart) {
            // The two halves make one 64-bit time: Value 5 with Value2 1 is 4294967301
            // microseconds. Value2 is widened before the shift, which needs more than 32 bits.
            Time += static_cast<std::int64_t>(event.Value | std::uint64_t{event.Value2} << 32);
            Clock.FrameCounter = Time;
        }
    }
    Time += run.Length;
    SetNextFrameStart(Time);
    // Clicks and motion last one frame, so they are cleared here; held keys, pointer and stick
    // carry over until an event changes them.
    Input.KeyClicks.reset();
    Input.ButtonClicks.reset();
    Input.PadClicks.reset();
    Input.MotionX = 0;
    for (const TInputEvent& event : events) {
        switch (event.Kind) {
        case TInputKind::KeyDown:
            Input.KeysDown.set(event.Value);
            break;
        case TInputKind::KeyUp:
            Input.KeysDown.reset(event.Value);
            break;
        case TInputKind::KeyClick:
            Input.KeyClicks.set(event.Value);
            break;
        case TInputKind::ButtonClick:
            Input.ButtonClicks.set(event.Value);
            break;
        case TInputKind::PointerAt:
            Input.MouseX = std::bit_cast<float>(event.Value);
            Input.MouseY = std::bit_cast<float>(event.Value2);
            break;
        case TInputKind::Motion:
            Input.MotionX = static_cast<std::int32_t>(event.Value);
            break;
        case TInputKind::Pause:
            if (Screen.AppState == StatePlay) {
                PauseGame();
            }
            break;
        case TInputKind::PadDown:
            Input.PadDown.set(event.Value);
            break;
        case TInputKind::PadUp:
            Input.PadDown.reset(event.Value);
            break;
        case TInputKind::PadClick:
            Input.PadClicks.set(event.Value);
            break;
        case TInputKind::PadStick:
            Input.StickX = std::bit_cast<float>(event.Value);
            Input.StickY = std::bit_cast<float>(event.Value2);
            break;
        case TInputKind::Restart:
            break;
        }
    }
    iInputFrameSet(Input);
    // With Count 3, InRun goes 0, 1, 2, and the third frame moves on to the next run.
    if (++InRun == run.Count) {
        ++Run;
        InRun = 0;
    }
    ++Result.Frames;
}

void RecordingPlayer::Finish() {
    Finished = true;
    Result.GameEnded = Started && EndedGameScore().has_value();
    // When the game has not ended, the score reached so far counts; a game never started gives 0.
    Result.Score = Started ? EndedGameScore().value_or(Game.GetScore()) : 0;
    RecordGames(true);
    // Only Begin fills PlayersSeed, so without it there is no seed to give back.
    if (Started) {
        Replay.Playing = false;
        FixRandomSeed(PlayersSeed);
    }
}

ReplayOutcome RecordingPlayer::Outcome() {
    if (!Finished) {
        Finish();
    }
    return Result;
}

bool RecordingPlayer::Frame() {
    if (Finished) {
        return false;
    }
    if (!Started) {
        const bool menuUp = Screen.AppState == StateMainMenu || Screen.AppState == StateScoreTable;
        // The call that starts the game plays no recorded frame; the first comes with the next
        // call.
        if (Animation.LightLevel >= 200 && menuUp) {
            Begin();
        } else if (++WaitedFrames > MainMenuWithinFrames) {
            Finish();
            return false;
        }
        return true;
    }
    // Checked before NextFrame, which indexes Frames[Run] without a check of its own; a recording
    // without frames also finishes here.
    if (EndedGameScore() || Run == Recording.Frames.size()) {
        Finish();
        return false;
    }
    NextFrame();
    return true;
}
