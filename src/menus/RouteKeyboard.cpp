#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/InputRouting.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "menus/Routes.h"
#include "menus/ScoreRoutes.h"
#include "scene/ScreenState.h"

namespace {

// Either of two keys acts once; both presses are taken.
bool EitherPressed(int a, int b) {
    const bool first = Pressed(a);
    const bool second = Pressed(b);
    return first || second;
}

void RouteMainMenuKeys() {
    if (Pressed(KeyUp)) {
        MainMenu.MoveSelection(true);
    }
    if (Pressed(KeyDown)) {
        MainMenu.MoveSelection(false);
    }
    if (Pressed(KeyEnter)) {
        RunMainMenuAction(MainMenu.Selected);
    }
    if (Pressed(KeyEscape)) {
        MainMenu.OpenExitDialog();
    }
}

void RouteHelpKeys() {
    if (Pressed(KeyRight)) {
        HelpMenu.SelectButton(false);
    }
    if (Pressed(KeyLeft)) {
        HelpMenu.SelectButton(true);
    }
    if (Pressed(KeyEnter)) {
        HelpMenu.TurnPage(HelpMenu.Selected == 1);
    }
    if (Pressed(KeyEscape)) {
        HelpMenu.CloseToMenu();
    }
}

void RouteExitGameKeys() {
    if (EitherPressed(KeyUp, KeyDown) | EitherPressed(KeyLeft, KeyRight)) {
        ExitMenu.ToggleSelection();
    }
    if (Pressed(KeyEnter)) {
        if (ExitMenu.Selected == 1) {
            ExitGame();
        } else {
            CancelExitGame();
        }
    }
    if (Pressed(KeyEscape)) {
        CancelExitGame();
    }
}

} // namespace

void RouteKeyboard() {
    if (RouteBossKey()) {
        return;
    }
    switch (Screen.AppState) {
    case StateMainMenu:
        RouteMainMenuKeys();
        break;
    case StateOptions:
        RouteOptionsKeys();
        break;
    case StateHelp:
        RouteHelpKeys();
        break;
    case StateOptionsCountry:
        RouteCountryKeys();
        break;
    case StateOptionsBossKey:
        RouteBossKeyWait();
        break;
    case StateExitGame:
        RouteExitGameKeys();
        break;
    case StateScoreTable:
        RouteScoreTableKeys();
        break;
    case StateClearTable:
        RouteClearTableKeys();
        break;
    case StateNameEntry:
    case StateNameTyping:
    case StateCountryTyping:
        RouteNameEntryKeys();
        break;
    case StateSendScore:
    case StateSendFailed:
        RouteSendKeys();
        break;
    // Play, pause and leaving a game (3, 13, 15) come with their screens.
    default:
        break;
    }
}
