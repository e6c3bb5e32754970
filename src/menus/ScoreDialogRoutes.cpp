#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/Keyboard.h"
#include "menus/MenuSide.h"
#include "menus/MenuSounds.h"
#include "menus/OneAnswer.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/ConnThrd.h"
#include "records/GameRecording.h"
#include "records/Publisher.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/ScoreTable.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

namespace {

// Any arrow moves the highlight once, however many are pressed.
bool ArrowPressed() {
    const bool vertical = Pressed(key::Up) | Pressed(key::Down);
    const bool horizontal = Pressed(key::Left) | Pressed(key::Right);
    return vertical || horizontal;
}

template <class Yes, class No> void AnswerClick(TLayoutPoint point, Yes yes, No no) {
    if (ExitMenu.YesButton.Contains(point.X, point.Y) && TakeAnswer()) {
        yes();
    } else if (ExitMenu.NoButton.Contains(point.X, point.Y) && TakeAnswer()) {
        no();
    }
}

} // namespace

// --- Clearing the table --------------------------------------------------------------------

void RouteClearTableKeys() {
    if (ArrowPressed()) {
        ExitMenu.ToggleSelection();
    }
    if (Pressed(key::Enter) && TakeAnswer()) {
        if (ExitMenu.Selected == 1) {
            ClearScoreTable();
        } else {
            CancelClearTable();
        }
    }
    if (Pressed(key::Escape) && TakeAnswer()) {
        CancelClearTable();
    }
}

void ClickClearTable(TLayoutPoint point) {
    AnswerClick(point, ClearScoreTable, CancelClearTable);
}

void ClearScoreTable() {
    DeleteRecordsFile();
    ClearRecords();
    ForgetScoreTableRecordings();
    WriteRecordsFile();
    iPrintsHide();
    ExitMenu.Close();
    Screen.AppState = StateScoreTable;
    RecordsMenu.Open();
    PlayClickSound();
}

void CancelClearTable() {
    iPrintsHide();
    Screen.AppState = StateScoreTable;
    ExitMenu.Close();
    RecordsMenu.Open();
    PlayClickSound();
}

// --- Sending the record ----------------------------------------------------------------------

void RouteSendKeys() {
    if (ArrowPressed()) {
        ExitMenu.ToggleSelection();
    }
    if (Pressed(key::Escape) && TakeAnswer()) {
        LeaveSendDialog();
    }
    if (Pressed(key::Enter) && TakeAnswer()) {
        if (ExitMenu.Selected == 1) {
            StartScoreSubmission();
        } else {
            LeaveSendDialog();
        }
    }
}

void ClickSend(TLayoutPoint point) {
    AnswerClick(point, StartScoreSubmission, LeaveSendDialog);
}

// The worker gets copies: nothing it sends can change under it. The recording of the game that
// made the score goes with it, for the server to check.
void StartScoreSubmission() {
    TSubmissionRecord record{KeptName(RecordInputMenu.Name).Text(), Game.GetScore(),
                             Settings.Country.Text(), PublisherHost(),
                             EndedGameRecording(Game.GetScore())};
    Screen.AppState = StateSending;
    SubmitThread.Start(std::move(record));
}

void LeaveSendDialog() {
    iPrintsHide();
    ExitMenu.Close();
    PutGameAway();
    ReturnToMenuSide();
    Screen.AppState = StateScoreTable;
    RecordsMenu.ShowWorld(false);
    RecordsMenu.Open();
}

// Only state 25 waits for an outcome; a later submission clears any earlier one as it starts.
void ApplySubmissionOutcome() {
    if (Screen.AppState != StateSending) {
        return;
    }
    switch (SubmitThread.TakeOutcome()) {
    case TSubmissionOutcome::None:
        break;
    case TSubmissionOutcome::Failed:
        Screen.AppState = StateSendFailed;
        break;
    case TSubmissionOutcome::Done: // the way No goes, menu music included
        LeaveSendDialog();
        break;
    }
}
