// Every game the player plays, from New Game to its end, is recorded as it goes into the folder
// "replays" beside the stored files (records/RecordingFormat.h). The file is brought up to date
// at least once a second of play, so a game cut off (the program killed, the computer off) leaves
// its recording readable up to that second; a game's recording is packed once the game is over,
// and one cut off is packed, as far as it went, at the first game of the program's next run.
// The last 50 games are kept, and every game that
// entered the score table: "replays/table.txt" names the recording of each place of the table.
#pragma once

#include "records/RecordingFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* RecordingsFolderName = "data\\replays";
inline constexpr int KeptRecentRecordings = 50;
inline constexpr std::int64_t RecordingFlushMicros = 1'000'000;

// On unless told otherwise; a game played from a recording records nothing.
void RecordGames(bool record);

// New Game: the random generator is seeded anew (the recording's seed) and a recording starts.
void StartGameRecording();
// The start of every frame, once the pointer is read (at that fraction across and down the
// picture) and before any input is routed: the frame's length and input, while a game is recorded.
void RecordFrameInput(float pointerX, float pointerY);
// What the rules saw that is not keyboard or mouse: the game paused from outside it (by the boss
// key, whose frame routes no other key or controller press, or by the player looking away), a
// new engine run.
void NoteBossKey(bool paused);
void NoteAwayPause();
void NoteEngineRestart();
// The game ended (over, or left by the player): its score is final.
void EndGameRecording(std::int32_t score);
// The program ends during a game: its recording is kept as far as it went.
void CloseGameRecording();
// A headless run starts afresh: the game recorded is closed, and recording is on again.
void ResetGameRecording();
// The score the last game started ended with; nothing while it goes on.
std::optional<std::int32_t> EndedGameScore();
// The file of the last game started, when that game ended with `score` and was recorded whole:
// what goes to the score server with the score. Empty otherwise.
std::vector<std::uint8_t> EndedGameRecording(std::int32_t score);

// The game that ended last entered the score table at `rank` (1 ... 10); the places below move
// down with their recordings.
void KeepRecordingAtRank(std::int32_t rank);
void ForgetScoreTableRecordings(); // the table was cleared
// The recording of the table's place `rank`; empty when it has none.
std::string RecordingForRank(std::int32_t rank);

// The SHA-256 of the level file the game plays (all zero when it cannot be read).
TLevelsHash LevelFileHash();

// The recording in the bytes when it is one of this game version and of the level file the game
// plays; nothing, with the reason in `why`, otherwise.
std::optional<TRecording> PlayableRecording(std::span<const std::uint8_t> file,
                                            std::string* why = nullptr);
// The same, read from a file.
std::optional<TRecording> PlayableRecordingFile(const std::string& path,
                                                std::string* why = nullptr);
