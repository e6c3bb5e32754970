/*
 * Turns key presses into calls on whichever screen Screen.AppState names, one handler per call of
 * RouteKeyboard. The main menu, the help pages and the two exit questions are handled here; the
 * other states go to route functions declared elsewhere. The questions share RouteDialogKeys,
 * which gets its outcomes as two callbacks and keeps its highlight in ExitMenu.
 */
#include "menus/RouteKeyboard.h"

#include "menus/BossKey.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "menus/OneAnswer.h"
#include "menus/OptionsRoutes.h"
#include "menus/PlayRoutes.h"
#include "menus/ScoreRoutes.h"
#include "state/ScreenState.h"

namespace {

// Either of two keys acts once; both presses are taken.
bool EitherPressed(int a, int b) {
    const bool first = Pressed(a);
    const bool second = Pressed(b);
    return first || second;
}

void RouteMainMenuKeys() {
    if (Pressed(key::Up)) {
        MainMenu.MoveSelection(true);
    }
    if (Pressed(key::Down)) {
        MainMenu.MoveSelection(false);
    }
    // Tested after the arrows, so Down and Enter in one frame run the newly selected entry.
    if (Pressed(key::Enter)) {
        RunMainMenuAction(MainMenu.Selected);
    }
    if (Pressed(key::Escape)) {
        MainMenu.OpenExitDialog();
    }
}

void RouteHelpKeys() {
    if (Pressed(key::Right)) {
        HelpMenu.SelectButton(false);
    }
    if (Pressed(key::Left)) {
        HelpMenu.SelectButton(true);
    }
    if (Pressed(key::Enter)) {
        HelpMenu.TurnPage(HelpMenu.Selected == 1);
    }
    if (Pressed(key::Escape)) {
        HelpMenu.CloseToMenu();
    }
}

} // namespace

void RouteDialogKeys(void (*Yes)(), void (*No)()) {
    // The single | evaluates both pairs, where || would skip the second. Up and Left together
    // still toggle once.
    if (EitherPressed(key::Up, key::Down) | EitherPressed(key::Left, key::Right)) {
        ExitMenu.ToggleSelection();
    }
    // Pressed comes first, so TakeAnswer is asked only when there is a key press to answer with.
    if (Pressed(key::Enter) && TakeAnswer()) {
        if (ExitMenu.Selected == 1) {
            Yes();
        } else {
            No();
        }
    }
    if (Pressed(key::Escape) && TakeAnswer()) {
        No();
    }
}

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
        RouteDialogKeys(ExitGame, CancelExitGame);
        break;
    case StatePlay:
        RouteGameKeys();
        break;
    case StatePaused:
        RoutePauseKeys();
        break;
    case StateExitToMenu:
        RouteDialogKeys(ConfirmExitToMenu, ResumePlay);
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
    // StateSending has no case, so a running submission ignores these keys; the boss key was
    // already handled above.
    default:
        break;
    }
}
