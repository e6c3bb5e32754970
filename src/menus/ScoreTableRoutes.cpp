/*
 * Handles keys, hover and clicks on the score table and carries out the choices they lead to. All
 * three inputs share RecordsMenu.Row and RecordsMenu.Selected, so the keyboard continues from
 * where the pointer left the highlight. WorldTable.Shown decides which table an entry is watched
 * from. The steps that leave the table close RecordsMenu before they open the next screen.
 */
#include "engine/dll3impact.h"
#include "menus/ExitMenu.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuActions.h"
#include "menus/MenuSounds.h"
#include "menus/OneAnswer.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/GameRecording.h"
#include "records/RecordsMenu.h"
#include "records/WorldTable.h"
#include "state/ReplayState.h"
#include "state/ScreenState.h"

#include <algorithm>
#include <utility>

void RouteScoreTableKeys() {
    if (Pressed(key::Right)) {
        RecordsMenu.MoveSelection(true);
    }
    if (Pressed(key::Left)) {
        RecordsMenu.MoveSelection(false);
    }
    if (Pressed(key::Up)) {
        RecordsMenu.MoveRow(true);
    }
    if (Pressed(key::Down)) {
        RecordsMenu.MoveRow(false);
    }
    if (Pressed(WorldSideKey)) {
        RecordsMenu.ShowWorld(!WorldTable.Shown);
        PlayClickSound();
    }
    if (Pressed(WatchKey) && TakeAnswer()) {
        // Row can be 0 while no entry is highlighted; max then picks entry 1, and a highlighted
        // row 4 stays 4.
        WatchEntry(std::max(RecordsMenu.Row, 1));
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

// The entry under the pointer is highlighted; the buttons go over the last entry's edge.
void HoverScoreTable(TLayoutPoint point) {
    // Comparing with the current row keeps the move sound from repeating while the pointer rests
    // on one entry.
    if (const std::int32_t row = RecordsMenu.RowAt(point.X, point.Y);
        row != 0 && row != RecordsMenu.Row) {
        RecordsMenu.Row = row;
        PlayMoveSound();
    }
    // The numbers are the values of Selected that Enter tests: 1 asks to clear, 2 opens the world
    // page.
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
    // The buttons are tested before the rows, so a click where they overlap goes to the button.
    if (RecordsMenu.ClearButton.Contains(point.X, point.Y) && TakeAnswer()) {
        AskClearTable();
    } else if (RecordsMenu.WebButton.Contains(point.X, point.Y) && TakeAnswer()) {
        OpenWorldPage();
    } else if (const std::int32_t row = RecordsMenu.RowAt(point.X, point.Y);
               row != 0 && TakeAnswer()) {
        RecordsMenu.Row = row;
        WatchEntry(row);
    }
}

void WatchEntry(std::int32_t row) {
    if (WorldTable.Shown) {
        WatchWorldEntry(row);
    } else {
        // This is just a request: the local recording is looked up by rank and left in Replay.
        Replay.Requested = RecordingForRank(row);
    }
}

// The question opens on No: clearing the table cannot be undone.
void AskClearTable() {
    RecordsMenu.ShowWorld(false);
    iPrintsHide();
    RecordsMenu.Close();
    Screen.AppState = StateClearTable;
    ExitMenu.Open();
    // Set after Open, so this choice has the last word. Enter then reaches CancelClearTable unless
    // the highlight is moved to 1.
    ExitMenu.Selected = 2;
    PlayClickSound();
}

void CloseScoreTableToMenu() {
    RecordsMenu.ShowWorld(false);
    RecordsMenu.Close();
    MainMenu.ShowButtons();
    Screen.AppState = StateMainMenu;
}
