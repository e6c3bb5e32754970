// The score table's world side: the best checked scores of the score server, fetched afresh each
// time the player turns to them, and the recording of one, fetched when the player watches it.
// Tab (Y on a controller) turns the table from one side to the other.
#pragma once

#include "platform/KeyCodes.h"
#include "records/RecordingFormat.h"
#include "records/SubmissionFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int WorldSideKey = key::Tab;

enum class TWorldStatus : std::uint8_t {
    Asking,         // for the list
    Unreachable,    // no list came
    Listed,         // the list is shown
    FetchingGame,   // the list is shown, and a game of it is being fetched
    GameNotFetched, // the list is shown; the game asked for did not come
    OtherVersion,   // the list is shown; the game came, from another version of the game
};

struct TWorldTable {
    bool Shown = false;
    TWorldStatus Status = TWorldStatus::Asking;
    std::vector<WorldListEntry> Entries;
    std::optional<TRecording> Fetched; // a game fetched to watch, for the next frame to start
};

extern TWorldTable WorldTable;

// Turns the score table to the world's checked scores, asking the score server for them, or back
// to the player's own.
void ShowWorldSide(bool shown);
// Asks for the recording of the list's `row` (1 ...), to watch.
void WatchWorldEntry(std::int32_t row);
// Every frame: takes what the score server answered.
void UpdateWorldTable();
// The game fetched to watch, once, while the world side is shown in the score table.
std::optional<TRecording> TakeWorldGame();
// The caption over the list, on either side.
const char* TableCaption();
// The line in the middle of the world side when it has no entry to show; empty when it has.
const char* WorldNotice();
