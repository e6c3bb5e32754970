#include "shell/GameState.h"

#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "menus/Pointer.h"
#include "records/StoredFiles.h"
#include "scene/FrameClock.h"
#include "scene/Random.h"
#include "scene/RunRequests.h"
#include "scene/SceneControl.h"
#include "scene/SceneHandles.h"
#include "scene/ScreenState.h"
#include "shell/MLCore.h"

void ResetGameState() {
    Shell = {};
    RunRequests = {};
    Screen = {};
    Clock = {};
    Scene = {};
    Animation = {};
    ResetRandom();
    MainMenu = {};
    HelpMenu = {};
    ExitMenu = {};
    OptMenu = {};
    Pointer = {};
    Game = {};
    Settings = {};
    EditedSettings = {};
    Records = {};
}
