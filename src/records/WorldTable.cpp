/*
 * Keeps what the score table shows of the world: a status, the list and a game fetched to watch.
 * ShowWorldSide and WatchWorldEntry start a fetch, UpdateWorldTable turns its answer into a new
 * status, and the caption and notice are chosen from that status. A fetched game waits in Fetched
 * until TakeWorldGame hands it over.
 */
#include "records/WorldTable.h"

#include "records/GameRecording.h"
#include "records/Publisher.h"
#include "records/WorldFetch.h"
#include "state/ScreenState.h"

#include <utility>

TWorldTable WorldTable;

void ShowWorldSide(bool shown) {
    // Entries, status and a game not yet taken all go, so the world side begins at Asking with an
    // empty list.
    WorldTable = {};
    WorldTable.Shown = shown;
    if (shown) {
        WorldFetch.FetchList(PublisherHost());
    } else {
        WorldFetch.Cancel();
    }
}

void WatchWorldEntry(std::int32_t row) {
    // Asking, or not reached, the list has no entry.
    if (!WorldTable.Shown || row < 1 ||
        row > static_cast<std::int32_t>(WorldTable.Entries.size())) {
        return;
    }
    WorldTable.Status = TWorldStatus::FetchingGame;
    WorldTable.Fetched.reset();
    WorldFetch.FetchRecording(PublisherHost(), WorldTable.Entries[row - 1].number);
}

void UpdateWorldTable() {
    std::optional<TWorldAnswer> answer = WorldFetch.TakeAnswer();
    if (!answer || !WorldTable.Shown) {
        return;
    }
    if (answer->IsList) {
        WorldTable.Status = answer->Ok ? TWorldStatus::Listed : TWorldStatus::Unreachable;
        // A failed answer carries no entries, so the list is empty whenever the status is
        // Unreachable.
        WorldTable.Entries = std::move(answer->List);
        return;
    }
    WorldTable.Status = TWorldStatus::GameNotFetched;
    if (!answer->Ok) {
        return;
    }
    // A recording that can be read but not played counts as OtherVersion; one that cannot even be
    // read stays GameNotFetched.
    if (std::optional<TRecording> game = PlayableRecording(answer->Recording)) {
        WorldTable.Status = TWorldStatus::Listed;
        WorldTable.Fetched = std::move(game);
    } else if (ReadRecording(answer->Recording)) {
        WorldTable.Status = TWorldStatus::OtherVersion;
    }
}

std::optional<TRecording> TakeWorldGame() {
    if (Screen.AppState != StateScoreTable || !WorldTable.Shown) {
        return std::nullopt;
    }
    return std::exchange(WorldTable.Fetched, std::nullopt);
}

const char* TableCaption() {
    if (!WorldTable.Shown) {
        return "YOURS   TAB: WORLD";
    }
    switch (WorldTable.Status) {
    case TWorldStatus::FetchingGame:
        return "FETCHING THE GAME...";
    case TWorldStatus::GameNotFetched:
        return "THE GAME DID NOT COME";
    case TWorldStatus::OtherVersion:
        return "FROM ANOTHER VERSION";
    default:
        return "WORLD   TAB: YOURS";
    }
}

const char* WorldNotice() {
    if (!WorldTable.Shown) {
        return "";
    }
    switch (WorldTable.Status) {
    case TWorldStatus::Asking:
        return "ASKING THE SCORE SERVER...";
    case TWorldStatus::Unreachable:
        return "SCORE SERVER NOT REACHED";
    default:
        // The states of a game fetch land here too; they need a listed row, so they give no
        // notice.
        return WorldTable.Entries.empty() ? "NO CHECKED SCORES YET" : "";
    }
}
