// The settings, the score table and the resume file kept between runs: fixed-size
// little-endian records, texts as a length byte and ten characters.
#pragma once

#include "platform/KeyCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TShortString {
    std::uint8_t Length = 0;
    std::array<char, 10> Chars{};

    std::string Text() const;
    void Assign(const std::string& text); // cut to 10 characters; unused slots keep their bytes

    bool operator==(const TShortString&) const = default; // every byte, unused slots too
};

struct TSettings {
    std::uint8_t Windowed = 1;
    std::uint8_t SoundOn = 1;
    std::uint8_t MusicOn = 1;
    TShortString Country;
    std::uint8_t BossKey = key::F12;
    std::uint8_t BossShift = 0;
    std::uint8_t BossAlt = 0;
    std::uint8_t BossCtrl = 0;

    bool operator==(const TSettings&) const = default;
};

struct TRecordEntry {
    TShortString Name;
    std::uint8_t Filler = 0;
    std::int32_t Score = 0;
};

inline constexpr int SettingsFileSize = 18;
inline constexpr int RecordEntrySize = 16;
inline constexpr int RecordCount = 10;
inline constexpr int RecordsFileSize = RecordEntrySize * RecordCount;
inline constexpr int ResumeFileSize = 8;

inline constexpr const char* SettingsFileName = "data\\settings.dat";
inline constexpr const char* RecordsFileName = "data\\records.dat";
inline constexpr const char* ResumeFileName = "data\\boss.dat";
inline constexpr const char* WindowFileName = "data\\window.dat"; // state/WindowPlace.h

extern TSettings Settings;                            // in force
extern TSettings EditedSettings;                      // edited and saved by the options panel
extern std::array<TRecordEntry, RecordCount> Records; // entry 0 holds the best score

// The screen the game was on when the boss key hid it, kept in the resume file.
struct TResumeState {
    std::uint8_t AppState = 0;
    bool MenuActive = false;
};

// The stored files live in the player's own folder, made (mode 0700, with the settings and
// scores of an earlier version copied from the game's "data" folder) when they are loaded. Until
// this is called, or when it is called with "", they live in "data" below the game's folder,
// where earlier versions kept them. When nothing can be kept, the game says so once.
void UsePlayerFolder(const std::string& folder);
// The settings, the score table and the resume file are not read, written or deleted from now
// on, and nothing is said about it: the game plays with the default settings and score table (the
// score server's checker, which may write nothing, replays recordings this way).
void KeepNoStoredFiles();
// Where one of the three files above is kept.
std::string StoredFilePath(const char* name);

// Reads the settings and the score table, and the resume file when there is one (which is then
// deleted). A file that is there but cannot be read is never written over.
std::optional<TResumeState> LoadStoredFiles();
bool WriteSettingsFile(const TSettings& record);
bool WriteRecordsFile();
void DeleteRecordsFile();
