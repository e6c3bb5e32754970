#include "engine/dll3impact.h"
#include "menus/ExitMenu.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuActions.h"
#include "menus/MenuSounds.h"
#include "menus/OneAnswer.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/RecordsMenu.h"
#include "state/ScreenState.h"

#include <utility>

void RouteScoreTableKeys() {
    if (Pressed(key::Right)) {
        RecordsMenu.MoveSelection(true);
        PlayMoveSound();
    }
    if (Pressed(key::Left)) {
        RecordsMenu.MoveSelection(false);
        PlayMoveSound();
    }
    if (Pressed(key::Enter) && TakeAnswer()) {
        if (RecordsMenu.Selected == 1) {
            AskClearTable();
        } else {
            OpenWorldPage();
        }
    }
    if (Pressed(key::Escape) && TakeAnswer()) {
        CloseScoreTableToMenu();
    }
}

void HoverScoreTable(TLayoutPoint point) {
    const std::pair<TMeshButton*, std::uint8_t> buttons[] = {{&RecordsMenu.ClearButton, 1},
                                                             {&RecordsMenu.WebButton, 2}};
    for (const auto& [button, choice] : buttons) {
        if (button->Contains(point.X, point.Y)) {
            RecordsMenu.Selected = choice;
            button->FadeIn();
        } else {
            button->FadeOut();
        }
    }
}

void ClickScoreTable(TLayoutPoint point) {
    if (RecordsMenu.ClearButton.Contains(point.X, point.Y) && TakeAnswer()) {
        AskClearTable();
    } else if (RecordsMenu.WebButton.Contains(point.X, point.Y) && TakeAnswer()) {
        OpenWorldPage();
    }
}

// The question opens on No: clearing the table cannot be undone.
void AskClearTable() {
    iPrintsHide();
    RecordsMenu.Close();
    Screen.AppState = StateClearTable;
    ExitMenu.Open();
    ExitMenu.Selected = 2;
    PlayClickSound();
}

void CloseScoreTableToMenu() {
    RecordsMenu.Close();
    MainMenu.ShowButtons();
    Screen.AppState = StateMainMenu;
}
