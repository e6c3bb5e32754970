#include "menus/InputRouting.h"
#include "menus/Keyboard.h"
#include "menus/Routes.h"
#include "platform/Platform.h"
#include "records/StoredFiles.h"
#include "scene/Scene.h"
#include "shell/MLCore.h"

void MinimiseGame() {
    const bool fullScreen = Settings.Windowed == 0;
    if (fullScreen) {
        MinimiseOnWait = true;
    }
    platform::MinimiseWindow(platform::FindWindowByTitle(GameWindowTitle));
    if (fullScreen) {
        SetRestartRequest(-1);
    }
}

// The modifiers must match exactly. They are compared before the key is taken, so a press
// with other modifiers is left for the screen (a new binding of the same key, say).
bool RouteBossKey() {
    if (HeldModifiers() != WantedModifiers(Settings) || !Pressed(Settings.BossKey)) {
        return false;
    }
    if (AppState == StateOptionsBossKey) {
        AppState = StateOptions;
        return false;
    }
    if (AppState == StatePlay) {
        AppState = StatePaused;
        iSoundVolumeSet(GameMusic, 0);
    }
    MinimiseGame();
    return true;
}
