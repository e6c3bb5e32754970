#include "scene/Watching.h"

#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/MenuSide.h"
#include "menus/PadKeys.h"
#include "platform/PadButtons.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/WorldTable.h"
#include "scene/SceneControl.h"
#include "state/FrameClock.h"
#include "state/ReplayState.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <cmath>
#include <utility>

TWatch Watch;

namespace {

bool PadTouched() {
    for (int button = 0; button < pad::ButtonCount; ++button) {
        if (iPadButtonDown(button) != 0) {
            return true;
        }
    }
    const TVec2 stick = iPadStick();
    return std::hypot(stick.x, stick.y) >= PadStickPoints;
}

bool PadPressed() {
    bool pressed = false;
    for (int button = 0; button < pad::ButtonCount; ++button) {
        pressed |= iPadButtonClick(button) != 0;
    }
    return pressed;
}

// Anything the player did since the frame before: a key or button held or pressed, the pointer
// moved, a controller touched.
bool PlayerActed(const TInputFrame& live) {
    const bool moved = live.MouseX != Watch.PointerX || live.MouseY != Watch.PointerY;
    return live.KeysDown.any() || live.KeyClicks.any() || live.ButtonClicks.any() || moved ||
           PadTouched();
}

// A game of the table ends on a press of any key but the fast-forward key, or a click; the demo
// on anything at all.
bool EndsTheGame(const TInputFrame& live) {
    if (Watch.Demo) {
        return PlayerActed(live) || PadPressed();
    }
    auto others = live.KeyClicks;
    others.reset(FastForwardKey);
    return others.any() || live.ButtonClicks.any() || PadPressed();
}

// The best game of the table that this version can play.
std::optional<TRecording> BestRecording() {
    for (std::int32_t rank = 1; rank <= RecordCount; ++rank) {
        const std::string file = RecordingForRank(rank);
        if (file.empty()) {
            continue;
        }
        if (std::optional<TRecording> recording = PlayableRecordingFile(file)) {
            return recording;
        }
    }
    return std::nullopt;
}

// Back to the menu side, from wherever the watched game was: in play, paused, asking whether to
// leave, or after its end, at the main menu or in the name entry (which stores nothing unless
// its OK is chosen).
void LeaveWatchedGame(std::uint8_t state) {
    iPrintsHide();
    if (IsDialogState(Screen.AppState)) {
        ExitMenu.Close();
    }
    if (IsNameEntryState(Screen.AppState)) {
        RecordInputMenu.Close();
    }
    Game.PauseSprite.Hide();
    Scene.GameOverPicture.Hide();
    if (!Screen.MenuActive) {
        PutGameAway();
        ReturnToMenuSide();
    }
    iSpriteShow(Scene.CursorSprite);
    Screen.AppState = state;
    if (state == StateScoreTable) {
        RecordsMenu.Open();
    }
}

// The key or click that ended the game does nothing more, but for the boss key, which hides the
// game at once wherever it is.
void SwallowInput(const TInputFrame& live) {
    TInputFrame held;
    held.KeysDown = live.KeysDown;
    if (live.KeyClicks.test(Settings.BossKey)) {
        held.KeyClicks.set(Settings.BossKey);
    }
    held.MouseX = live.MouseX;
    held.MouseY = live.MouseY;
    iInputFrameSet(held);
}

void StopWatching() {
    const bool demo = Watch.Demo;
    const ReplayOutcome outcome = Watch.Player->Outcome();
    Watch.LastEnded = outcome.GameEnded;
    Watch.LastScore = outcome.Score;
    Watch.Player.reset();
    Watch.Demo = false;
    Watch.FastForward = false;
    iSimulationSpeedSet(1);
    LeaveWatchedGame(demo ? StateMainMenu : StateScoreTable);
}

void StartWatching(std::optional<TRecording> recording, bool demo) {
    if (!recording) {
        return;
    }
    Watch.Player.emplace(std::move(*recording));
    Watch.Demo = demo;
}

// Measured on the clock itself: the frames' clock is a recording's while one plays.
bool IdleAtMainMenu(const TInputFrame& live, std::int64_t now) {
    const bool idle = Screen.AppState == StateMainMenu && Animation.LightLevel >= 200 &&
                      !Replay.Playing && !PlayerActed(live);
    if (!idle) {
        Watch.IdleSince = now;
        return false;
    }
    return now - Watch.IdleSince >= DemoAfterMicros;
}

} // namespace

void WatchFrame() {
    TInputFrame live;
    iInputFrameGet(live);
    const std::int64_t now = FrameClockNow();
    if (!Watch.Player) {
        if (!Replay.Requested.empty()) {
            StartWatching(PlayableRecordingFile(std::exchange(Replay.Requested, {})), false);
        } else if (std::optional<TRecording> world = TakeWorldGame()) {
            StartWatching(std::move(world), false);
        } else if (IdleAtMainMenu(live, now)) {
            Watch.IdleSince = now; // with none to play, another half minute
            StartWatching(BestRecording(), true);
        }
    } else if (EndsTheGame(live)) {
        StopWatching();
        SwallowInput(live);
    }
    Watch.PointerX = live.MouseX;
    Watch.PointerY = live.MouseY;
    if (Watch.Player) {
        Watch.FastForward = !Watch.Demo && live.KeysDown.test(FastForwardKey);
        iSimulationSpeedSet(Watch.FastForward ? FastForwardTimes : 1);
        if (!Watch.Player->Frame()) {
            StopWatching();
        }
    }
    // The next demo comes half a minute after this game ends.
    if (Watch.Player) {
        Watch.IdleSince = now;
    }
}

void PrintWatchCaption() {
    if (!Watch.Player) {
        return;
    }
    const char* caption = Watch.Demo          ? "DEMO - PRESS ANY KEY"
                          : Watch.FastForward ? "REPLAY 4X"
                                              : "REPLAY - HOLD TAB: 4X - ANY KEY: BACK";
    iPrintColorSet(1, 1, 1, 1);
    iPrint(caption, Vec2(-15.5f, -11.5f), Vec2(0.35f, 0.35f), 0.1f, Scene.MenuFont);
}
