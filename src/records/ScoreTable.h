// The rules of the ten-best table: where a finished game's score enters, the entries below it
// moving down, the table cleared, and an entry as the score table prints it.
#pragma once

#include "state/StoredFiles.h"

#include <cstdint>
#include <string>

// The place (1 ... 10) at which the score of the game just ended enters the table: set when the
// name entry opens, read when the record is saved.
extern std::int32_t NewRecordRank;

// The best place the score beats, 1 ... 10, or 0 when it beats none (an equal score does not).
std::int32_t RecordRankFor(std::int32_t score);

// The record takes place `rank`; the entries from there on move one place down and the last
// is lost. A rank outside 1 ... 10 changes nothing and gives false.
bool InsertRecord(std::int32_t rank, const TShortString& name, std::int32_t score);

// The name a record is kept under: the name typed, or "Anonymous" (as in a cleared table) when
// none was.
TShortString KeptName(const TShortString& typed);

// Every name "Anonymous", the scores 10000 down to 1000. The bytes past a name's length and
// the filler keep what they held.
void ClearRecords();

// The name right-aligned in 10 characters, two spaces, the score right-aligned in 6 (a longer
// score is printed in full). A name is its length's worth of bytes, never a C string.
std::string RecordLine(const TRecordEntry& entry);
std::string RecordLine(const std::string& name, std::int32_t score);
