/*
 * Moves between play, pause and the question to leave, changing the music's volume and the pause
 * picture along with AppState.
 */
#include "menus/PlayRoutes.h"

#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/Keyboard.h"
#include "menus/OneAnswer.h"
#include "platform/KeyCodes.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

namespace {

// Either key acts once; both presses are taken.
bool PausePressed() {
    // Both are read before the ||, which would otherwise skip P and leave its press for a later
    // route.
    const bool pause = Pressed(key::Pause);
    const bool p = Pressed(key::P);
    return pause || p;
}

void OpenExitToMenu() {
    iSpriteShow(Scene.CursorSprite);
    ExitMenu.Open();
    Screen.AppState = StateExitToMenu;
}

} // namespace

// The paddle reads the play keys itself; only leaving and pausing are routed here.
void RouteGameKeys() {
    if (Pressed(key::Escape)) {
        OpenExitToMenu();
        iSoundVolumeSet(Scene.GameMusic, 0);
    }
    // Escape in the same frame has already changed the state, so the pause must not replace the
    // question. PausePressed stands first so that its press is taken even then.
    if (PausePressed() && Screen.AppState == StatePlay) {
        PauseGame();
    }
}

void RoutePauseKeys() {
    if (PausePressed()) {
        iSoundVolumeSet(Scene.GameMusic, 1.0f);
        Game.PauseSprite.Hide();
        Screen.AppState = StatePlay;
    }
    if (Pressed(key::Escape)) {
        OpenExitToMenu();
        Game.PauseSprite.Hide();
    }
}

void PauseGame() {
    Screen.AppState = StatePaused;
    iSoundVolumeSet(Scene.GameMusic, 0);
    Game.PauseSprite.Show();
}

void ClickExitToMenu(TLayoutPoint point) {
    // TakeAnswer is asked last, so a click beside the buttons does not use up the frame's answer.
    if (ExitMenu.YesButton.Contains(point.X, point.Y) && TakeAnswer()) {
        ConfirmExitToMenu();
    } else if (ExitMenu.NoButton.Contains(point.X, point.Y) && TakeAnswer()) {
        ResumePlay();
    }
}
