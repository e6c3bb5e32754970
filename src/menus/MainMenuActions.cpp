#include "menus/MainMenuActions.h"

#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSounds.h"
#include "menus/OptMenu.h"
#include "records/StoredFiles.h"
#include "scene/Scene.h"

void StartNewGame() {
    PlayClickSound();
    iSpriteHide(CursorSprite);
    MainMenu.HideButtons();
    iPrintsHide();
    AppState = StateBuildLevel;
    MenuBackground.Hide();
    StopMusic("1");
    HelpMenu.Close();
    OptMenu.Close();
    MenuActive = false;
}

// Opening one panel closes the others, so at most one is on screen.
void ToggleOptions() {
    if (!OptMenu.Visible) {
        OptMenu.Open();
        AppState = StateOptions;
        EditedSettings = Settings;
    } else {
        OptMenu.Close();
        AppState = StateMainMenu;
    }
    if (HelpMenu.Visible) {
        HelpMenu.Close();
    }
    PlayClickSound();
}

// The score table is not built yet: the button only closes the other panels.
void ToggleScoreTable() {
    AppState = StateMainMenu;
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
        AppState = StateHelp;
    } else {
        HelpMenu.Close();
        AppState = StateMainMenu;
    }
    if (OptMenu.Visible) {
        OptMenu.Close();
    }
    PlayClickSound();
}
