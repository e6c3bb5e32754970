#include "state/StoredFiles.h"

#include "platform/Platform.h"
#include "state/FileIO.h"

#include <cstdio>
#include <cstring>

TSettings Settings;
TSettings EditedSettings;
std::array<TRecordEntry, RecordCount> Records;

std::string TShortString::Text() const {
    return std::string(Chars.data(), std::min<std::size_t>(Length, Chars.size()));
}

void TShortString::Assign(const std::string& text) {
    Length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), Chars.size()));
    std::memcpy(Chars.data(), text.data(), Length);
}

namespace {

// Default names of a new table: "Anonymous" and a number, cut to the ten characters a name holds.
constexpr const char* DefaultRecordName = "Anonymous1";

void PutShortString(Bytes& out, const TShortString& s) {
    out.push_back(s.Length);
    out.insert(out.end(), s.Chars.begin(), s.Chars.end());
}

TShortString GetShortString(const std::uint8_t* in) {
    TShortString s;
    s.Length = in[0];
    std::memcpy(s.Chars.data(), in + 1, s.Chars.size());
    return s;
}

Bytes EncodeSettings(const TSettings& s) {
    Bytes out{s.Windowed, s.SoundOn, s.MusicOn};
    PutShortString(out, s.Country);
    out.insert(out.end(), {s.BossKey, s.BossShift, s.BossAlt, s.BossCtrl});
    return out;
}

TSettings DecodeSettings(const std::uint8_t* in) {
    TSettings s;
    s.Windowed = in[0];
    s.SoundOn = in[1];
    s.MusicOn = in[2];
    s.Country = GetShortString(in + 3);
    s.BossKey = in[14];
    s.BossShift = in[15];
    s.BossAlt = in[16];
    s.BossCtrl = in[17];
    return s;
}

Bytes EncodeRecords() {
    Bytes out;
    for (const TRecordEntry& entry : Records) {
        PutShortString(out, entry.Name);
        out.push_back(entry.Filler);
        const auto score = static_cast<std::uint32_t>(entry.Score);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<std::uint8_t>(score >> shift));
        }
    }
    return out;
}

void DecodeRecords(const std::uint8_t* in) {
    for (TRecordEntry& entry : Records) {
        entry.Name = GetShortString(in);
        entry.Filler = in[11];
        std::uint32_t score = 0;
        for (int i = 3; i >= 0; --i) {
            score = score << 8 | in[12 + i];
        }
        entry.Score = static_cast<std::int32_t>(score);
        in += RecordEntrySize;
    }
}

void FillDefaultRecords() {
    for (int i = 0; i < RecordCount; ++i) {
        Records[i] = TRecordEntry{};
        Records[i].Name.Assign(DefaultRecordName);
        Records[i].Score = (RecordCount - i) * 1000;
    }
}

void LoadSettings() {
    const std::string path = platform::ResolvePath(SettingsFileName);
    Settings = TSettings{};
    if (!FileExists(path)) {
        WriteSettingsFile(Settings);
        return;
    }
    Bytes bytes;
    if (ReadFilePrefix(path, SettingsFileSize, bytes)) {
        Settings = DecodeSettings(bytes.data());
    }
}

void LoadRecords() {
    const std::string path = platform::ResolvePath(RecordsFileName);
    FillDefaultRecords();
    if (!FileExists(path)) {
        WriteRecordsFile();
        return;
    }
    Bytes bytes;
    if (ReadFilePrefix(path, RecordsFileSize, bytes)) {
        DecodeRecords(bytes.data());
    }
}

std::optional<TResumeState> LoadResumeFile() {
    const std::string path = platform::ResolvePath(ResumeFileName);
    if (!FileExists(path)) {
        return std::nullopt;
    }
    std::optional<TResumeState> resume;
    Bytes bytes;
    if (ReadFilePrefix(path, ResumeFileSize, bytes)) {
        resume = TResumeState{bytes[1], bytes[2] != 0};
    }
    if (std::remove(path.c_str()) != 0) {
        ReportFileError("delete", path);
    }
    return resume;
}

} // namespace

// A file that exists but cannot be read in full is reported and left alone: the game goes on
// with the defaults in memory and writes the file only when the player next saves.
std::optional<TResumeState> LoadStoredFiles() {
    LoadSettings();
    LoadRecords();
    return LoadResumeFile();
}

bool WriteSettingsFile(const TSettings& record) {
    return ReplaceFile(platform::ResolvePath(SettingsFileName), EncodeSettings(record));
}

bool WriteRecordsFile() {
    return ReplaceFile(platform::ResolvePath(RecordsFileName), EncodeRecords());
}

void DeleteRecordsFile() {
    const std::string path = platform::ResolvePath(RecordsFileName);
    if (FileExists(path) && std::remove(path.c_str()) != 0) {
        ReportFileError("delete", path);
    }
}
