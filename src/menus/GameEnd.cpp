/*
 * Closes the recording with the final score, then lets the name entry take over if the score earns
 * a rank; otherwise it clears the playfield and brings up the main menu.
 */
#include "menus/GameEnd.h"

#include "gameplay/Game.h"
#include "menus/MainMenu.h"
#include "menus/MenuSide.h"
#include "menus/ScoreRoutes.h"
#include "records/GameRecording.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

void FinishGame() {
    EndGameRecording(Game.GetScore());
    if (OpenNameEntry()) {
        return;
    }
    Game.HidePlayfield();
    ShowMenuBackdrop();
    Game.ResetGame();
    Screen.AppState = StateMainMenu;
    MainMenu.ShowButtons();
    Screen.MenuActive = true;
    StopMusic("2");
    PlayMusic("1");
}
