/*
 * Records each game's input to a numbered file and finds, keeps and checks such files later.
 * StartGameRecording opens the file, RecordFrameInput adds one frame at a time, and
 * EndGameRecording closes and packs it. All of them share the one Recorder, where a null File
 * means that nothing is being recorded. The newest frame is held back until the next one starts,
 * so the Note calls can still change what is written. A separate text file links the ranks of the
 * score table to recordings, which protects those from pruning.
 */
#include "records/GameRecording.h"

#include "BrelloVersion.h"
#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"
#include "state/FileIO.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <openssl/evp.h>
#include <vector>

namespace {

constexpr const char* TableLinksName = "table.txt";
constexpr const char* RecordingPrefix = "game-";
constexpr const char* RecordingSuffix = ".rec";

// The state of one game's recording. StartGameRecording replaces all of it except Enabled, and it
// outlives the file, so Name and EndedScore can still be asked for after the game has ended.
struct TRecorder {
    bool Enabled = true;
    std::FILE* File = nullptr; // while a game is recorded
    std::string Name;          // of the recording of the game started last
    TRecordingWriter Writer{FrameClockStep};
    TInputFrame Last;  // what the frame before held
    bool First = true; // no frame recorded yet: the first records everything
    bool Pending = false;
    std::int64_t PendingLength = 0; // the current frame, written when the next one starts
    std::vector<TInputEvent> Events;
    std::vector<TInputEvent> BeforeNextFrame; // a pause or restart between two frames
    std::int64_t LastFlush = 0;
    std::int64_t LastFrameTime = 0; // the clock at the last frame's start, or the engine's
    TRecordingHeader Header;
    // Holds the records without the header, which PackedRecording is given separately.
    std::vector<std::uint8_t> Records; // every record written, to be packed at the end
    std::optional<std::int32_t> EndedScore;
};

TRecorder Recorder;
bool CutOffRecordingsPacked = false; // once a run, at its first game

std::filesystem::path Folder() {
    return StoredFilePath(RecordingsFolderName);
}

std::uint32_t FloatBits(float value) {
    // Comparing bits and not values makes any change count, such as 0.0 to -0.0, and lets a NaN
    // equal itself, so it is not recorded again in each frame.
    return std::bit_cast<std::uint32_t>(value);
}

// "game-000123.rec" gives 123; any other name 0.
unsigned long RecordingNumber(const std::string& name) {
    const std::string prefix = RecordingPrefix, suffix = RecordingSuffix;
    // At least one character must stand between the two: "game-.rec" is exactly as long as prefix
    // and suffix together and is turned away.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return 0;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the whole middle. "game-12a.rec" stops at the letter and gives 0, as
    // does a number too large for the type.
    return error == std::errc() && end == last ? number : 0;
}

// The recordings in the folder, oldest first.
std::vector<std::pair<unsigned long, std::string>> RecordingFiles() {
    std::vector<std::pair<unsigned long, std::string>> files;
    std::error_code error;
    // When the folder cannot be opened the iterator starts at its end, and the list is simply
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const std::string name = entry.path().filename().string();
        if (const unsigned long number = RecordingNumber(name); number > 0) {
            files.emplace_back(number, name);
        }
    }
    // Sorted by number, because names sort wrongly once the digits outgrow the padding:
    // "game-1000000.rec" comes before "game-999999.rec" as text.
    std::sort(files.begin(), files.end());
    return files;
}

std::array<std::string, RecordCount> TableLinks() {
    std::array<std::string, RecordCount> links;
    std::ifstream in(Folder() / TableLinksName);
    // The first line belongs to rank 1, the second to rank 2 and so on. A missing file, a short
    // one or a line that is no recording's name leaves that rank empty without shifting the
    // others.
    for (std::string& link : links) {
        if (!std::getline(in, link) || RecordingNumber(link) == 0) {
            link.clear();
        }
    }
    return links;
}

void WriteTableLinks(const std::array<std::string, RecordCount>& links) {
    std::ofstream out(Folder() / TableLinksName, std::ios::trunc);
    for (const std::string& link : links) {
        // A rank without a recording still gets its empty line, as the position is the rank.
        out << link << '\n';
    }
}

// The last games and those of the table stay; older recordings go.
void PruneRecordings() {
    const auto links = TableLinks();
    auto files = RecordingFiles();
    const std::size_t kept = KeptRecentRecordings;
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping when there are
    // few files. With 12 files and 10 to keep, the 2 oldest are looked at.
    const std::size_t old = files.size() > kept ? files.size() - kept : 0;
    std::error_code error;
    for (std::size_t n = 0; n < old; ++n) {
        if (std::find(links.begin(), links.end(), files[n].second) == links.end()) {
            std::filesystem::remove(Folder() / files[n].second, error);
        }
    }
}

// A recording's bytes; empty when it cannot be read or is larger than any game's.
Bytes RecordingFileBytes(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > MaxReadableRecordingBytes) {
        return {};
    }
    Bytes bytes(size);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        return {};
    }
    return bytes;
}

// A game cut off (the program killed) left its recording plain: it is packed as it stands, with
// no end. A file this game cannot read as a recording, or whose header it would not write so,
// is left as it is.
void PackCutOffRecordings() {
    // The list is complete before the loop starts, so replacing files does not disturb a walk
    // through the folder.
    for (const auto& [number, name] : RecordingFiles()) {
        const std::filesystem::path file = Folder() / name;
        const Bytes bytes = RecordingFileBytes(file);
        const std::optional<TRecording> recording = ReadRecording(bytes);
        if (!recording || recording->Header.Packing != TPacking::Plain) {
            continue;
        }
        // The records are taken to be all that follows the header, which holds only if the header
        // in the file is byte for byte what the writer produces. It is therefore written anew and
        // compared.
        const Bytes header = TRecordingWriter::Header(recording->Header);
        if (bytes.size() < header.size() ||
            !std::equal(header.begin(), header.end(), bytes.begin())) {
            continue;
        }
        const Bytes packed =
            PackedRecording(recording->Header, std::span(bytes).subspan(header.size()));
        std::string failure;
        // Replaced only when packing makes the file smaller; a very short recording may stay
        // plain.
        if (packed.size() < bytes.size() && !ReplaceFile(file.string(), packed, failure)) {
            std::fprintf(stderr, "brellomantikor: %s\n", failure.c_str());
        }
    }
}

bool OpenRecording(const TRecordingHeader& header) {
    if (!platform::MakePrivateFolder(Folder().string())) {
        return false;
    }
    // Runs before the new file is created: that one is plain too while its game lasts and would be
    // taken for a cut-off recording.
    if (!CutOffRecordingsPacked) {
        PackCutOffRecordings();
        CutOffRecordingsPacked = true;
    }
    const auto files = RecordingFiles();
    // One more than the highest number present, so gaps are not filled: after 7 and 12 comes 13,
    // and the newest game sorts last.
    const unsigned long number = files.empty() ? 1 : files.back().first + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%s%06lu%s", RecordingPrefix, number, RecordingSuffix);
    Recorder.Name = name;
    Recorder.File = std::fopen((Folder() / name).c_str(), "wb");
    if (Recorder.File == nullptr) {
        return false;
    }
    const auto bytes = TRecordingWriter::Header(header);
    std::fwrite(bytes.data(), 1, bytes.size(), Recorder.File);
    // Puts the header on disk at once, so that a game killed early still leaves a file with its
    // header.
    std::fflush(Recorder.File);
    // The new file already exists here and counts as one of the recent recordings.
    PruneRecordings();
    return true;
}

void Flush() {
    // Takes the records written since the last flush, so each goes once to the file and once to
    // the copy in memory. File must be open.
    const auto bytes = Recorder.Writer.TakeRecords();
    std::fwrite(bytes.data(), 1, bytes.size(), Recorder.File);
    std::fflush(Recorder.File);
    Recorder.Records.insert(Recorder.Records.end(), bytes.begin(), bytes.end());
    Recorder.LastFlush = Clock.FrameCounter;
}

// A game's file is packed once it is complete.
void PackRecording() {
    std::string failure;
    // Packs the copy in memory, without reading the file back.
    ReplaceFile((Folder() / Recorder.Name).string(),
                PackedRecording(Recorder.Header, Recorder.Records), failure);
}

void WritePendingFrame() {
    if (Recorder.Pending) {
        // Written with the events as they stand now, including what NoteBossKey changed after the
        // frame was read.
        Recorder.Writer.Frame(Recorder.PendingLength, Recorder.Events);
        Recorder.Pending = false;
    }
}

void AddKeyChanges(const TInputFrame& now, std::vector<TInputEvent>& events) {
    const TInputFrame& last = Recorder.Last;
    for (std::uint32_t key = 0; key < now.KeysDown.size(); ++key) {
        // Only changes are recorded: a key held for three frames gives one KeyDown and, when it is
        // let go, one KeyUp.
        if (now.KeysDown[key] != last.KeysDown[key]) {
            events.push_back({now.KeysDown[key] ? TInputKind::KeyDown : TInputKind::KeyUp, key});
        }
        // Clicks are not compared with the frame before; each frame that has one records it, even
        // if the key's held state did not change.
        if (now.KeyClicks[key]) {
            events.push_back({TInputKind::KeyClick, key});
        }
    }
    for (std::uint32_t button = 0; button < now.ButtonClicks.size(); ++button) {
        if (now.ButtonClicks[button]) {
            events.push_back({TInputKind::ButtonClick, button});
        }
    }
}

void AddPadChanges(const TInputFrame& now, std::vector<TInputEvent>& events) {
    const TInputFrame& last = Recorder.Last;
    for (std::uint32_t button = 0; button < now.PadDown.size(); ++button) {
        if (now.PadDown[button] != last.PadDown[button]) {
            events.push_back(
                {now.PadDown[button] ? TInputKind::PadDown : TInputKind::PadUp, button});
        }
        if (now.PadClicks[button]) {
            events.push_back({TInputKind::PadClick, button});
        }
    }
    const std::uint32_t x = FloatBits(now.StickX), y = FloatBits(now.StickY);
    // One event carries both axes, so a change in either writes the two together.
    if (x != FloatBits(last.StickX) || y != FloatBits(last.StickY)) {
        events.push_back({TInputKind::PadStick, x, y});
    }
}

} // namespace

void RecordGames(bool record) {
    Recorder.Enabled = record;
}

void StartGameRecording() {
    // Closes the file of a game that was never ended; the reset below would otherwise lose its
    // handle and the frame still pending.
    CloseGameRecording();
    const bool enabled = Recorder.Enabled;
    Recorder = {};
    Recorder.Enabled = enabled;
    // Drawn before the check for recording, so that a game which is not recorded gets its seed in
    // the same way.
    const std::uint32_t seed = SeedRandom();
    if (!enabled) {
        return;
    }
    TRecordingHeader header;
    header.GameVersion = BrelloVersion;
    header.LevelsHash = LevelFileHash();
    header.Seed = seed;
    header.TimeUnit = FrameClockStep;
    header.StartMicros = Clock.FrameCounter;
    Recorder.Header = header;
    if (!OpenRecording(header)) {
        std::fprintf(stderr, "brellomantikor: this game is not recorded: cannot write %s\n",
                     (Folder() / Recorder.Name).c_str());
        Recorder.File = nullptr;
    }
    // Both times start at the game's first moment, so the first flush and a restart before the
    // first frame are measured from there.
    Recorder.LastFlush = Clock.FrameCounter;
    Recorder.LastFrameTime = Clock.FrameCounter;
}

void RecordFrameInput(float pointerX, float pointerY) {
    if (Recorder.File == nullptr) {
        return;
    }
    // Writes the frame before this one, and does so ahead of the flush so that the flush includes
    // it.
    WritePendingFrame();
    if (Clock.FrameCounter - Recorder.LastFlush >= RecordingFlushMicros) {
        Flush();
    }
    TInputFrame now;
    iInputFrameGet(now);
    std::vector<TInputEvent>& events = Recorder.Events;
    // The events noted between frames become the start of this frame's list. The swap leaves the
    // old frame's events, already written, in BeforeNextFrame, where the next line drops them.
    events.swap(Recorder.BeforeNextFrame);
    Recorder.BeforeNextFrame.clear();
    AddKeyChanges(now, events);
    AddPadChanges(now, events);
    const std::uint32_t x = FloatBits(pointerX), y = FloatBits(pointerY);
    // The first frame records the pointer even when it matches the blank Last, so playback knows
    // where it starts.
    if (Recorder.First || x != FloatBits(Recorder.Last.MouseX) ||
        y != FloatBits(Recorder.Last.MouseY)) {
        events.push_back({TInputKind::PointerAt, x, y});
    }
    if (now.MotionX != 0) {
        // The cast keeps the bits of a negative motion: -3 is stored as 4294967293 and turns back
        // into -3 when read as signed.
        events.push_back({TInputKind::Motion, static_cast<std::uint32_t>(now.MotionX)});
    }
    // The caller's pointer position replaces the engine's, since it is the one recorded and the
    // next frame must be compared with it.
    now.MouseX = pointerX;
    now.MouseY = pointerY;
    Recorder.Last = now;
    Recorder.First = false;
    Recorder.Pending = true;
    Recorder.PendingLength = Clock.FrameCounter - Clock.PrevFrameCounter;
    Recorder.LastFrameTime = Clock.FrameCounter;
}

void NoteBossKey(bool paused) {
    // Works on the frame just recorded, which is still held back; without one there is nothing to
    // change.
    if (!Recorder.Pending) {
        return;
    }
    auto& events = Recorder.Events;
    // Takes this frame's key and pad clicks out of the recording. Mouse button clicks and the
    // presses and releases stay, so the held state of later frames remains right.
    events.erase(std::remove_if(events.begin(), events.end(),
                                [](const TInputEvent& e) {
                                    return e.Kind == TInputKind::KeyClick ||
                                           e.Kind == TInputKind::PadClick;
                                }),
                 events.end());
    if (paused) {
        events.push_back({TInputKind::Pause});
    }
}

void NoteAwayPause() {
    if (Recorder.File != nullptr) {
        // No frame is open to changes at this point, so the pause waits and becomes part of the
        // next one.
        Recorder.BeforeNextFrame.push_back({TInputKind::Pause});
    }
}

// The engine's start read the clock anew (state/FrameClock.h): the next frame counts from then.
void NoteEngineRestart() {
    if (Recorder.File != nullptr) {
        const auto gap = static_cast<std::uint64_t>(Clock.FrameCounter - Recorder.LastFrameTime);
        // The 64-bit gap is split into two 32-bit halves, low half first: 5000000000 becomes
        // 705032704 and 1.
        Recorder.BeforeNextFrame.push_back({TInputKind::Restart, static_cast<std::uint32_t>(gap),
                                            static_cast<std::uint32_t>(gap >> 32)});
        Recorder.LastFrameTime = Clock.FrameCounter;
    }
}

void EndGameRecording(std::int32_t score) {
    // Kept even when nothing is recorded, so EndedGameScore answers for such a game too.
    Recorder.EndedScore = score;
    if (Recorder.File == nullptr) {
        return;
    }
    // The last frame must come before the end record, and both must be flushed before the file is
    // closed and packed.
    WritePendingFrame();
    Recorder.Writer.End(score);
    Flush();
    std::fclose(Recorder.File);
    Recorder.File = nullptr;
    PackRecording();
}

void CloseGameRecording() {
    if (Recorder.File == nullptr) {
        return;
    }
    // Leaves the recording without an end record and unpacked, just like one that was cut off;
    // PackCutOffRecordings packs it when it next runs.
    WritePendingFrame();
    Flush();
    std::fclose(Recorder.File);
    Recorder.File = nullptr;
}

void ResetGameRecording() {
    CloseGameRecording();
    Recorder = {};
    // Lets the next recorded game look for cut-off recordings again, as in a fresh run.
    CutOffRecordingsPacked = false;
}

std::optional<std::int32_t> EndedGameScore() {
    return Recorder.EndedScore;
}

std::vector<std::uint8_t> EndedGameRecording(std::int32_t score) {
    // An EndedScore that was never set equals no score, so a game still running gives nothing. The
    // score must match so that a caller with another game's score does not get this recording.
    if (Recorder.EndedScore != score || Recorder.Name.empty()) {
        return {};
    }
    return RecordingFileBytes(Folder() / Recorder.Name);
}

void KeepRecordingAtRank(std::int32_t rank) {
    if (rank < 1 || rank > RecordCount || Recorder.Name.empty()) {
        return;
    }
    auto links = TableLinks();
    // Moves the links from this rank on one place down, and the last one falls out. In a table of
    // three holding A, B, C, a new game at rank 2 gives A, new, B. Starting from the back keeps a
    // link from being overwritten before it has moved.
    std::move_backward(links.begin() + rank - 1, links.end() - 1, links.end());
    links[static_cast<std::size_t>(rank - 1)] = Recorder.Name;
    WriteTableLinks(links);
}

void ForgetScoreTableRecordings() {
    // Without a table file there are no links to forget, and none is created.
    if (std::filesystem::exists(Folder() / TableLinksName)) {
        WriteTableLinks({});
    }
}

std::string RecordingForRank(std::int32_t rank) {
    if (rank < 1 || rank > RecordCount) {
        return "";
    }
    const std::string link = TableLinks()[static_cast<std::size_t>(rank - 1)];
    // Only the link is looked up; whether the file still exists is left to whoever opens it.
    return link.empty() ? "" : (Folder() / link).string();
}

TLevelsHash LevelFileHash() {
    std::ifstream in(platform::ResolvePath(asset::LevelsFile), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    TLevelsHash hash{};
    unsigned int length = 0;
    // When the levels file cannot be opened, the hash stays as it was initialised, and this is not
    // reported.
    if (in.is_open() && !in.bad()) {
        EVP_Digest(bytes.data(), bytes.size(), hash.data(), &length, EVP_sha256(), nullptr);
    }
    return hash;
}

std::optional<TRecording> PlayableRecording(std::span<const std::uint8_t> file, std::string* why) {
    // A file that is no recording has its reason filled in by ReadRecording; the checks below
    // concern a readable recording that this game would not replay alike.
    std::optional<TRecording> recording = ReadRecording(file, why);
    if (!recording) {
        return std::nullopt;
    }
    std::string refusal;
    // The version is tested first, so a recording that differs in both version and levels is
    // refused for its version.
    if (recording->Header.GameVersion != BrelloVersion) {
        refusal = "a recording of version " + recording->Header.GameVersion;
    } else if (recording->Header.LevelsHash != LevelFileHash()) {
        refusal = "a recording of other levels";
    }
    if (!refusal.empty()) {
        if (why != nullptr) {
            *why = refusal;
        }
        return std::nullopt;
    }
    return recording;
}

std::optional<TRecording> PlayableRecordingFile(const std::string& path, std::string* why) {
    const Bytes bytes = RecordingFileBytes(path);
    // An empty result covers a file that is missing, too large, cut short while reading or really
    // empty; the player gets the same reason for each.
    if (bytes.empty()) {
        if (why != nullptr) {
            *why = "cannot read it";
        }
        return std::nullopt;
    }
    return PlayableRecording(bytes, why);
}
