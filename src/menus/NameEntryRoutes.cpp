/*
 * Takes a ranked score from the end of a game through the entry of name and country to the score
 * table, or back to the menu without it. OpenNameEntry fixes the rank, which SaveNewRecord later
 * uses for both the record and its recording. In between, three states share the screen: one for
 * the buttons and one for typing in each field, and keys are routed by them. Leaving by Escape
 * passes through ExitMenu, which remembers the state to return to. Steps that leave the entry
 * first ask TakeAnswer.
 */
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/InputRouting.h"
#include "menus/Keyboard.h"
#include "menus/LetterPicker.h"
#include "menus/MenuSide.h"
#include "menus/MenuSounds.h"
#include "menus/OneAnswer.h"
#include "menus/PadKeys.h"
#include "menus/RouteKeyboard.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/ScoreTable.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <string>
#include <utility>

namespace {

void MoveEntrySelection(bool up) {
    RecordInputMenu.MoveSelection(up);
    PlayMoveSound();
}

// The name field and the country field, in cursor units.
bool InNameField(long double x, long double y, long double left) {
    // The left edge is passed in because hovering and clicking use different ones; the edges
    // themselves lie outside the field.
    return x > left && x < 2.5L && y > -0.3L && y < 0.3L;
}

bool InCountryField(long double x, long double y, long double left) {
    return x > left && x < 2.5L && y > -3.9L && y < -2.3L;
}

// The question opens on No: the score is lost only when the player says so.
void AskLeaveNameEntry() {
    // The state has to be noted before it is overwritten below; No uses it to return to the
    // buttons or to the very field being typed in.
    ExitMenu.AskedIn = Screen.AppState;
    RecordInputMenu.Close();
    iPrintsHide();
    ExitMenu.Selected = 2;
    ExitMenu.Open();
    Screen.AppState = StateLeaveNameEntry;
}

void LeaveWithoutScore() {
    iPrintsHide();
    ExitMenu.Close();
    AbandonNameEntry();
}

void BackToNameEntry() {
    iPrintsHide();
    ExitMenu.Close();
    RecordInputMenu.Show();
    Screen.AppState = ExitMenu.AskedIn;
}

// Selection on the buttons.
void RouteEntryButtonKeys() {
    if (Pressed(key::Escape)) {
        if (TakeAnswer()) {
            AskLeaveNameEntry();
        }
        // Escape ends the routing for this frame even when TakeAnswer refuses, so no other key
        // acts along with it.
        return;
    }
    if (Pressed(key::Up)) {
        MoveEntrySelection(true);
    }
    if (Pressed(key::Down)) {
        MoveEntrySelection(false);
    }
    // OK is 3 and Cancel is 4, so Left and Right only swap these two. Pressed stands first, so the
    // press is used up even when the selection is on a field.
    if (Pressed(key::Left) && RecordInputMenu.Selected == 4) {
        MoveEntrySelection(true);
    }
    if (Pressed(key::Right) && RecordInputMenu.Selected == 3) {
        MoveEntrySelection(false);
    }
    if (!Pressed(key::Enter)) {
        return;
    }
    switch (RecordInputMenu.Selected) {
    case 1:
        Screen.AppState = StateNameTyping;
        break;
    case 2:
        Screen.AppState = StateCountryTyping;
        break;
    case 3:
        if (TakeAnswer()) {
            SaveNewRecord();
        }
        break;
    case 4:
        if (TakeAnswer()) {
            AbandonNameEntry();
        }
        break;
    }
}

// A name without a keyboard: the controller's up and down change the letter under its cursor,
// left and right move the cursor, X erases, A is OK. True when A said OK.
bool TypeWithPad() {
    // The state tells which field is edited. The work is done on a copy of its text, which is put
    // back after each pick.
    TShortString& field =
        Screen.AppState == StateNameTyping ? RecordInputMenu.Name : RecordInputMenu.Country;
    std::string text = field.Text();
    int& cursor = RecordInputMenu.PadCursor;
    const std::pair<int, TPick> picks[] = {{key::Up, TPick::Next},
                                           {key::Down, TPick::Previous},
                                           {key::Left, TPick::Left},
                                           {key::Right, TPick::Right},
                                           {key::Backspace, TPick::Erase}};
    // Several keys pressed in one frame are all applied, in the order of this list, each working
    // on the result of the one before.
    for (const auto& [code, pick] : picks) {
        if (!TakePadKey(code)) {
            continue;
        }
        // The cursor gets its place at the first controller press. With ANNA in the field it
        // starts at 4, so Up adds an A there instead of changing a letter.
        if (cursor == TRecordInputMenu::NoPadCursor) {
            cursor = FirstPickPlace(text);
        }
        PickLetter(text, cursor, pick);
        field.Assign(text);
        RecordInputMenu.ShowCursorNow(false);
    }
    // The controller's Enter is used up even when TakeAnswer refuses; otherwise the keyboard
    // routing that follows would see it and move on to the next field.
    return TakePadKey(key::Enter) && TakeAnswer();
}

// Typing the name or the country: Enter goes on to the next field, then to the buttons.
void RouteTypingKeys() {
    // Must run before the Pressed calls below, which would also take the controller's presses.
    // This way its Up and Down change letters, while the keyboard's move the selection. OK from
    // the controller saves at once from either field, without going through the buttons.
    if (TypeWithPad()) {
        SaveNewRecord();
        return;
    }
    if (Pressed(key::Up)) {
        MoveEntrySelection(true);
    }
    if (Pressed(key::Down)) {
        MoveEntrySelection(false);
    }
    if (Pressed(key::Escape)) {
        if (TakeAnswer()) {
            AskLeaveNameEntry();
        }
        return;
    }
    const int typed = FindPressedKey();
    if (typed == 0) {
        return;
    }
    // A key that gets this far may change the text, so the controller's cursor is dropped and
    // finds a new place at its next press.
    RecordInputMenu.PadCursor = TRecordInputMenu::NoPadCursor;
    if (Screen.AppState == StateNameTyping) {
        TypeKey(RecordInputMenu.Name, typed);
        // TypeKey ignores Enter, so the text is unchanged when the entry moves on.
        if (typed == key::Enter) {
            RecordInputMenu.Selected = 2;
            RecordInputMenu.BlinkOn = false;
            Screen.AppState = StateCountryTyping;
        }
    } else if (Screen.AppState == StateCountryTyping) {
        TypeKey(RecordInputMenu.Country, typed);
        if (typed == key::Enter) {
            RecordInputMenu.Selected = 3;
            RecordInputMenu.BlinkOn = false;
            Screen.AppState = StateNameEntry;
        }
    }
}

} // namespace

bool OpenNameEntry() {
    const std::int32_t rank = RecordRankFor(Game.GetScore());
    // Rank 0 means the score earns no place. Nothing has been changed yet, so the caller can go on
    // to the main menu.
    if (rank == 0) {
        return false;
    }
    NewRecordRank = rank;
    Screen.AppState = StateNameEntry;
    // The country starts as the one in the settings, so a returning player need not type it again.
    RecordInputMenu.Country.Assign(Settings.Country.Text());
    RecordInputMenu.Open();
    return true;
}

void RouteNameEntryKeys() {
    if (Screen.AppState == StateNameEntry) {
        RouteEntryButtonKeys();
    } else {
        RouteTypingKeys();
    }
}

// Pointing at a field starts typing into it.
void HoverNameEntry(TLayoutPoint point) {
    // Hovering accepts points further left than clicking does: at X -3 and Y 0 this test selects
    // the name field, while the one in ClickNameEntry, starting at -2, does not match.
    if (InNameField(Pointer.X, Pointer.Y, -4.0L)) {
        RecordInputMenu.Selected = 1;
        Screen.AppState = StateNameTyping;
    }
    if (InCountryField(Pointer.X, Pointer.Y, -4.0L)) {
        RecordInputMenu.Selected = 2;
        Screen.AppState = StateCountryTyping;
    }
    if (RecordInputMenu.OkButton.Contains(point.X, point.Y)) {
        RecordInputMenu.Selected = 3;
    }
    if (RecordInputMenu.CancelButton.Contains(point.X, point.Y)) {
        RecordInputMenu.Selected = 4;
    }
}

void ClickNameEntry(TLayoutPoint point) {
    if (InNameField(Pointer.X, Pointer.Y, -2.0L)) {
        Screen.AppState = StateNameTyping;
    } else if (InCountryField(Pointer.X, Pointer.Y, -3.5L)) {
        // TakeAnswer stands last so that it is asked only when the click really hit the button; a
        // click elsewhere must not use up the answer.
        Screen.AppState = StateCountryTyping;
    } else if (RecordInputMenu.OkButton.Contains(point.X, point.Y) && TakeAnswer()) {
        SaveNewRecord();
    } else if (RecordInputMenu.CancelButton.Contains(point.X, point.Y) && TakeAnswer()) {
        AbandonNameEntry();
    }
}

void RouteLeaveNameEntryKeys() {
    // Keys and clicks lead to the same two functions, so either way of answering leaves the same
    // state behind.
    RouteDialogKeys(LeaveWithoutScore, BackToNameEntry);
}

void ClickLeaveNameEntry(TLayoutPoint point) {
    if (ExitMenu.YesButton.Contains(point.X, point.Y) && TakeAnswer()) {
        LeaveWithoutScore();
    } else if (ExitMenu.NoButton.Contains(point.X, point.Y) && TakeAnswer()) {
        BackToNameEntry();
    }
}

void AbandonNameEntry() {
    // The score is dropped here: the game is reset without InsertRecord having been called, so
    // this must not run before a score that is to be kept has been stored.
    RecordInputMenu.Close();
    PutGameAway();
    Screen.AppState = StateMainMenu;
    ReturnToMenuSide();
}

// The country typed here becomes the player's country for the options as well, and is saved.
void SaveNewRecord() {
    // The score is read from Game itself, so the game must not have been reset yet; PutGameAway is
    // not called on this path.
    InsertRecord(NewRecordRank, KeptName(RecordInputMenu.Name), Game.GetScore());
    // Uses the same rank as the record just inserted, so that the recording belongs to that row of
    // the table.
    KeepRecordingAtRank(NewRecordRank);
    RecordsMenu.Row = NewRecordRank; // the table opens on the new record's game
    Settings.Country = RecordInputMenu.Country;
    // The edited copy is changed along with the settings in force; if it kept the old country,
    // storing it later would bring that back.
    EditedSettings.Country = Settings.Country;
    WriteSettingsFile(Settings);
    // The dialog takes its question from the state, so the ExitMenu opened below now asks about
    // sending the record.
    Screen.AppState = StateSendScore;
    RecordInputMenu.Close();
    ExitMenu.Open();
    WriteRecordsFile();
}
