#include "menus/BossKey.h"

#include "engine/dll3impact.h"
#include "menus/Keyboard.h"
#include "menus/PlayRoutes.h"
#include "platform/Platform.h"
#include "records/GameRecording.h"
#include "state/ReplayState.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

void MinimiseGame() {
    const bool fullScreen = Settings.Windowed == 0;
    if (fullScreen) {
        RunRequests.MinimiseOnWait = true;
    }
    platform::MinimiseWindow(platform::FindWindowByTitle(GameWindowTitle));
    if (fullScreen) {
        SetRestartRequest(-1);
    }
}

// The modifiers must match exactly. They are compared before the key is taken, so a press
// with other modifiers is left for the screen (a new binding of the same key, say). A recording
// played holds what the recorded player's boss key did instead.
bool RouteBossKey() {
    if (Replay.Playing || HeldModifiers() != WantedModifiers(Settings) ||
        !Pressed(Settings.BossKey)) {
        return false;
    }
    if (Screen.AppState == StateOptionsBossKey) {
        Screen.AppState = StateOptions;
        return false;
    }
    const bool paused = Screen.AppState == StatePlay;
    if (paused) {
        PauseGame();
    }
    NoteBossKey(paused);
    MinimiseGame();
    return true;
}
