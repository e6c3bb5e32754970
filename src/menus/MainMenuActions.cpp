/*
 * Carries out the main menu's buttons, either by leaving the menu for a new game or by switching
 * one of three panels. A toggle opens its own panel and sets the matching state, or closes it and
 * returns to the main menu state, and then closes the other two if they are up. Screen.AppState
 * must end up matching the visible panel, since input is routed by it.
 */
#include "menus/MainMenuActions.h"

#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSounds.h"
#include "menus/OptMenu.h"
#include "records/GameRecording.h"
#include "records/RecordsMenu.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

void StartNewGame() {
    PlayClickSound();
    iSpriteHide(Scene.CursorSprite);
    MainMenu.HideButtons();
    iPrintsHide();
    Screen.AppState = StateBuildLevel;
    Scene.MenuBackground.Hide();
    StopMusic("1");
    // The resources are loaded only when a game first needs them; later games find the flag set
    // and skip this.
    if (!Game.ResourcesLoaded) {
        Game.LoadResources();
    }
    // Play can be started with a panel still open, so all three are closed without asking which
    // one is up.
    HelpMenu.Close();
    OptMenu.Close();
    RecordsMenu.Close();
    Screen.MenuActive = false;
    StartGameRecording();
    Game.NewGame();
}

// Opening one panel closes the others, so at most one is on screen.
void ToggleOptions() {
    if (!OptMenu.Visible) {
        OptMenu.Open();
        Screen.AppState = StateOptions;
        // Each opening starts the edited copy afresh from the settings in force, so changes left
        // over from an earlier visit do not reappear.
        EditedSettings = Settings;
    } else {
        OptMenu.Close();
        Screen.AppState = StateMainMenu;
    }
    if (HelpMenu.Visible) {
        // Close leaves Screen.AppState alone. CloseToMenu would replace the options state just set
        // with the main menu's and show the buttons again.
        HelpMenu.Close();
    }
    if (RecordsMenu.Visible) {
        RecordsMenu.Close();
    }
    PlayClickSound();
}

void ToggleScoreTable() {
    if (!RecordsMenu.Visible) {
        RecordsMenu.ShowWorld(false);
        RecordsMenu.Open();
        Screen.AppState = StateScoreTable;
    } else {
        RecordsMenu.Close();
        Screen.AppState = StateMainMenu;
    }
    if (OptMenu.Visible) {
        OptMenu.Close();
    }
    if (HelpMenu.Visible) {
        HelpMenu.Close();
    }
    PlayClickSound();
}

void ToggleHelp() {
    if (!HelpMenu.Visible) {
        HelpMenu.Open();
        Screen.AppState = StateHelp;
    } else {
        HelpMenu.Close();
        Screen.AppState = StateMainMenu;
    }
    if (OptMenu.Visible) {
        OptMenu.Close();
    }
    if (RecordsMenu.Visible) {
        RecordsMenu.Close();
    }
    PlayClickSound();
}
