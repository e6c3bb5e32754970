#include "shell/GameState.h"

#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OneAnswer.h"
#include "menus/OptMenu.h"
#include "menus/Pointer.h"
#include "records/ConnThrd.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/ScoreTable.h"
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
    RecordsMenu = {};
    RecordInputMenu = {};
    AnswerGuard = {};
    SubmitThread.Stop();
    NewRecordRank = 0;
    Pointer = {};
    Game = {};
    Settings = {};
    EditedSettings = {};
    Records = {};
}
