#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/GameEnd.h"
#include "menus/HelpMenu.h"
#include "menus/InputRouting.h"
#include "menus/MainMenu.h"
#include "menus/OneAnswer.h"
#include "menus/OptMenu.h"
#include "menus/Pointer.h"
#include "menus/ScoreRoutes.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "scene/SceneControl.h"
#include "scene/Watching.h"
#include "state/FrameClock.h"
#include "state/ReplayState.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <cmath>
#include <numbers>

TScreen Screen;
TSceneAnimation Animation;

namespace {

// The start-up fade: 99 frames of +1 up to 100, then 50 frames of +2 up to 200. Nothing else
// runs while it lasts. Returns false once it is over.
bool StepStartupFade() {
    if (Animation.LightLevel <= 0 || Animation.LightLevel >= 200) {
        return false;
    }
    ++Animation.LightLevel;
    if (Animation.LightLevel > 100) {
        ++Animation.LightLevel;
    }
    const float level = static_cast<float>(Animation.LightLevel) / 100;
    Animation.LightColour = Color4(level, level, level, 0.3f);
    iLightDirectionalSet(Animation.LightDirection, Animation.LightColour);
    return true;
}

// The pointer steps to its next frame every 50 ms, at most once a frame.
void AnimatePointer() {
    const std::uint32_t now = FrameTicks();
    if (now - Animation.CursorTick <= 50) {
        return;
    }
    Animation.CursorTick = now;
    iSpriteTextureReset(Scene.CursorSprite);
    Animation.CursorFrame =
        Animation.CursorFrame + 1 > asset::cursor::FrameCount ? 1 : Animation.CursorFrame + 1;
    iSpriteTextureSet(Scene.CursorSprite, Scene.CursorTex[Animation.CursorFrame - 1]);
}

// The backdrop's decorations pulse a third of a pulse apart, about 4.1 s a pulse.
void PulseDecorations() {
    constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;
    Animation.DecorPhase += FrameStep() * 0.02L;
    if (Animation.DecorPhase > TwoPi) {
        Animation.DecorPhase = 0;
    }
    Scene.DecorSprite1.SetAlpha(static_cast<float>(std::sin(Animation.DecorPhase)));
    Scene.DecorSprite2.SetAlpha(static_cast<float>(std::sin(Animation.DecorPhase + 2 * TwoPi / 3)));
    Scene.DecorSprite3.SetAlpha(static_cast<float>(std::sin(Animation.DecorPhase + TwoPi / 3)));
}

// The play frame tells what happened; the screen that follows is decided here. A click that
// answered a question on the way back to play does not serve as well.
void PlayStep(bool wasPlaying) {
    switch (Game.Update(wasPlaying ? Pointer.MouseClick : 0)) {
    case TPlayOutcome::Playing:
        break;
    case TPlayOutcome::NextLevel:
        Game.HidePlayfield();
        Scene.LoadingPicture.Show();
        Game.ClearLevel();
        Screen.AppState = StateBuildLevel;
        break;
    case TPlayOutcome::Retry:
        Screen.AppState = StateBuildLevel;
        break;
    case TPlayOutcome::GameEnded:
        FinishGame();
        iSpriteShow(Scene.CursorSprite);
        break;
    }
}

void UpdateMenus() {
    OptMenu.Update();
    HelpMenu.Update();
    MainMenu.Update();
    RecordsMenu.Update();
    if (IsDialogState(Screen.AppState)) {
        ExitMenu.Update();
    }
}

bool HudShown() {
    return (Screen.AppState == StatePlay || Screen.AppState == StatePaused ||
            Screen.AppState == StateExitToMenu) &&
           !Game.GameOver;
}

} // namespace

void SceneRun() {
    WatchFrame();
    StartFrameClock();

    if (!StepStartupFade()) {
        ApplySubmissionOutcome();
        StartFrameAnswers();
        const bool wasPlaying = Screen.AppState == StatePlay;
        ReadFramePointer();
        RecordFrameInput(Pointer.FractionX, Pointer.FractionY);
        RouteInput();
        AnimatePointer();
        if (IsDialogState(Screen.AppState) || Screen.AppState == StateSending) {
            ExitMenu.DrawTexts();
        }
        if (IsNameEntryState(Screen.AppState)) {
            RecordInputMenu.Update();
        }
        if (Screen.AppState == StatePlay) {
            PlayStep(wasPlaying);
        }
        if (Screen.AppState == StateBuildLevel) {
            Game.StartLevel();
            Screen.AppState = StatePlay;
        }
        if (Screen.MenuActive) {
            PulseDecorations();
        }
        UpdateMenus();
        if (HudShown()) {
            PrintHud();
        }
        PrintWatchCaption();
        // The paddle steers by the mouse's movements; the pointer is free on every other screen,
        // and while a recorded game plays.
        iMouseCapture(Screen.AppState == StatePlay && !Replay.Playing ? 1 : 0);
    }
    iRender();
}
