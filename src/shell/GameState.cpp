/*
 * Returns the game's global objects to their starting values, mostly by assigning a default-made
 * object, and through a reset or stop call where the state sits behind functions or in background
 * work. Global state added elsewhere needs a line here too, or it leaks into the next run.
 */
#include "shell/GameState.h"

#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OneAnswer.h"
#include "menus/OptMenu.h"
#include "menus/PadKeys.h"
#include "menus/Pointer.h"
#include "records/ConnThrd.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/ScoreTable.h"
#include "records/WorldFetch.h"
#include "records/WorldTable.h"
#include "scene/SceneControl.h"
#include "scene/Watching.h"
#include "shell/MLCore.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/ReplayState.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

void ResetGameState() {
    Shell = {};
    RunRequests = {};
    Screen = {};
    Clock = {};
    Scene = {};
    // Clears SceneReady as well, so the next SceneInit goes through FirstStart.
    Animation = {};
    Watch = {};
    Replay = {};
    ResetRandom();
    MainMenu = {};
    HelpMenu = {};
    ExitMenu = {};
    OptMenu = {};
    RecordsMenu = {};
    RecordInputMenu = {};
    AnswerGuard = {};
    ResetPadKeys();
    SubmitThread.Stop();
    // Stopped before WorldTable is emptied; keep this order.
    WorldFetch.Stop();
    WorldTable = {};
    ResetGameRecording();
    NewRecordRank = 0;
    Pointer = {};
    Game = {};
    Settings = {};
    EditedSettings = {};
    Records = {};
}
