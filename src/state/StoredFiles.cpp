#include "state/StoredFiles.h"

#include "platform/Platform.h"
#include "state/FileIO.h"

#include <cerrno>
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

// The player's own folder; empty for the game's "data" folder, where earlier versions kept
// the files (and the headless runner and the tests keep them, in their scratch folders).
std::string playerFolder;
// False once the player's folder could not be made or a file in it written: the game goes on
// with what it holds in memory, and has said once why nothing is kept.
bool keeping = true;
// KeepNoStoredFiles: nothing is read or kept, and that is meant.
bool diskless = false;
// Files that were there but could not be read: never written over.
bool settingsUnreadable = false;
bool recordsUnreadable = false;

void StopKeeping(const std::string& why) {
    if (keeping) {
        std::fprintf(stderr, "brellomantikor: your settings and scores will not be kept: %s\n",
                     why.c_str());
    }
    keeping = false;
}

// Replaces a stored file, unless nothing is kept or it could not be read when loaded.
bool Keep(const char* name, bool unreadable, const Bytes& contents) {
    if (!keeping || unreadable) {
        return false;
    }
    std::string failure;
    if (!ReplaceFile(StoredFilePath(name), contents, failure)) {
        StopKeeping(failure);
        return false;
    }
    return true;
}

// A file that the player's folder lacks and the game's own "data" folder holds from an earlier
// version is copied over; the old one stays as it is.
void CopyEarlierFile(const char* name, std::size_t size) {
    const std::string earlier = platform::ResolvePath(name);
    if (FileExists(StoredFilePath(name)) || !FileExists(earlier)) {
        return;
    }
    Bytes bytes;
    if (ReadFilePrefix(earlier, size, bytes)) {
        Keep(name, false, bytes);
    }
}

// The player's folder, made when missing, with the files of an earlier version. The resume file
// is not taken over: it is meant for the next start only, and the game deletes it when read.
void PreparePlayerFolder() {
    if (playerFolder.empty()) {
        return;
    }
    if (!platform::MakePrivateFolder(playerFolder)) {
        StopKeeping("cannot make " + playerFolder + ": " + std::strerror(errno));
        return;
    }
    CopyEarlierFile(SettingsFileName, SettingsFileSize);
    CopyEarlierFile(RecordsFileName, RecordsFileSize);
}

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
    const std::string path = StoredFilePath(SettingsFileName);
    Settings = TSettings{};
    if (!FileExists(path)) {
        WriteSettingsFile(Settings);
        return;
    }
    Bytes bytes;
    settingsUnreadable = !ReadFilePrefix(path, SettingsFileSize, bytes);
    if (!settingsUnreadable) {
        Settings = DecodeSettings(bytes.data());
    }
}

void LoadRecords() {
    const std::string path = StoredFilePath(RecordsFileName);
    FillDefaultRecords();
    if (!FileExists(path)) {
        WriteRecordsFile();
        return;
    }
    Bytes bytes;
    recordsUnreadable = !ReadFilePrefix(path, RecordsFileSize, bytes);
    if (!recordsUnreadable) {
        DecodeRecords(bytes.data());
    }
}

std::optional<TResumeState> LoadResumeFile() {
    const std::string path = StoredFilePath(ResumeFileName);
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

void UsePlayerFolder(const std::string& folder) {
    playerFolder = folder;
}

void KeepNoStoredFiles() {
    diskless = true;
}

std::string StoredFilePath(const char* name) {
    if (playerFolder.empty()) {
        return platform::ResolvePath(name);
    }
    const std::string spelled = name;
    return platform::ResolvePath(playerFolder + '/' +
                                 spelled.substr(spelled.find_last_of("\\/") + 1));
}

// A file that exists but cannot be read in full is reported and left alone: the game goes on
// with the defaults in memory and never writes over it.
std::optional<TResumeState> LoadStoredFiles() {
    keeping = !diskless;
    settingsUnreadable = recordsUnreadable = false;
    if (diskless) {
        Settings = TSettings{};
        FillDefaultRecords();
        return std::nullopt;
    }
    PreparePlayerFolder();
    LoadSettings();
    LoadRecords();
    return LoadResumeFile();
}

bool WriteSettingsFile(const TSettings& record) {
    return Keep(SettingsFileName, settingsUnreadable, EncodeSettings(record));
}

bool WriteRecordsFile() {
    return Keep(RecordsFileName, recordsUnreadable, EncodeRecords());
}

void DeleteRecordsFile() {
    const std::string path = StoredFilePath(RecordsFileName);
    if (keeping && !recordsUnreadable && FileExists(path) && std::remove(path.c_str()) != 0) {
        ReportFileError("delete", path);
    }
}
