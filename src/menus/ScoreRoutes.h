// The score table, the name entry and the sending of a record: their routes (keys, hover,
// clicks) and the steps that move between them.
#pragma once

#include "menus/Pointer.h"

#include <cstdint>

// --- The score table (11) and the question whether to clear it (12) ------------------------
void RouteScoreTableKeys();
void RouteClearTableKeys();
void HoverScoreTable(TLayoutPoint point);
void ClickScoreTable(TLayoutPoint point);
void ClickClearTable(TLayoutPoint point);
void AskClearTable();
// The game behind the table's entry `row` plays in the window from the next frame; nothing when
// the entry has no recording.
void WatchEntry(std::int32_t row);
void CloseScoreTableToMenu();
void OpenWorldPage();
void ClearScoreTable();
void CancelClearTable();

// --- The name entry (18 ... 20) --------------------------------------------------------------
// The end of a game: opens the name entry when the score enters the table (typing the name,
// the country offered from the settings); false when it enters nowhere.
bool OpenNameEntry();
void RouteNameEntryKeys();
void HoverNameEntry(TLayoutPoint point);
void ClickNameEntry(TLayoutPoint point);
void AbandonNameEntry();
void SaveNewRecord();
// Escape in the name entry asks first: Yes leaves without the record, No goes back to typing.
void RouteLeaveNameEntryKeys();
void ClickLeaveNameEntry(TLayoutPoint point);

// --- Sending the record (23, 25, 26) ---------------------------------------------------------
void RouteSendKeys();
void ClickSend(TLayoutPoint point);
void StartScoreSubmission();
void LeaveSendDialog();
// Once a frame, before any input: the outcome of a finished submission, applied in state 25.
void ApplySubmissionOutcome();
