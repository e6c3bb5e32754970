#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/InputRouting.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "menus/Routes.h"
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
    case StatePlay:
        RouteGameKeys();
        break;
    case StatePaused:
        RoutePauseKeys();
        break;
    case StateExitToMenu:
        RouteExitToMenuKeys();
        break;
    // The score table and its question (11, 12), the name entry (18 ... 20) and the send
    // dialogs (23, 26) come with their screens.
    default:
        break;
    }
}
