/*
 * Turns the running game's state into text for a dump, and into lists that a script can check.
 * Values are read from the game's global objects and the engine's inspection calls at the moment
 * of asking, so nothing is cached between calls. Sounds, written files and desktop requests are
 * instead compared with baselines held in StateDump. Print reports the differences and then moves
 * the baselines forward, while List only reads them, so it can be asked repeatedly between two
 * dumps with no effect on the next one.
 */
#include "StateDump.h"

#include "PlayDump.h"
#include "engine/Coordinates.h"
#include "engine/DataFormats.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/Platform.h"
#include "records/ConnThrd.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/ScoreTable.h"
#include "scene/SceneControl.h"
#include "scene/Watching.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <type_traits>

namespace {

// The only files the game writes: its stored settings, scores and resume file.
std::map<std::string, std::string> SnapshotDataFiles() {
    // Keyed by bare file name, so the dump shows no folders and lists the files in name order.
    std::map<std::string, std::string> files;
    for (const char* name : {SettingsFileName, RecordsFileName, ResumeFileName, WindowFileName}) {
        std::ifstream in(StoredFilePath(name), std::ios::binary);
        // A file that can't be opened gets no entry at all, which is how FilesWritten later tells
        // a newly created file from a changed one. An empty file does get an entry, with an empty
        // string.
        if (!in) {
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::path(StoredFilePath(name)).filename().string()] = bytes.str();
    }
    return files;
}

// A texture with no file is shown by its number, so number 7 gives "#7". A handle that matches no
// texture gives "none".
std::string TextureName(int handle) {
    for (const engine::TextureInfo& texture : engine::Textures()) {
        if (texture.handle == handle) {
            return texture.file.empty() ? "#" + std::to_string(texture.number) : texture.file;
        }
    }
    return "none";
}

// Each inner vector becomes one output line, with every field as two spaces, the name, a space and
// the value.
void PrintFields(std::ostream& out, const std::vector<std::vector<DumpField>>& lines) {
    for (const std::vector<DumpField>& line : lines) {
        for (const DumpField& field : line) {
            out << "  " << field.Name << " " << field.Value;
        }
        out << "\n";
    }
}

void PrintPrints(std::ostream& out) {
    out << "  prints:\n";
    for (const engine::PrintInfo& print : engine::Prints()) {
        out << "    \"" << print.text << "\" at (" << print.x << ", " << print.y << ") scale "
            << print.sx << " colour (" << print.r << ", " << print.g << ", " << print.b << ", "
            << print.a << ")\n";
    }
}

// World units back to layout pixels, as the game places its pictures.
void PrintMeshes(std::ostream& out) {
    out << "  meshes shown:\n";
    for (const engine::MeshInfo& mesh : engine::Meshes()) {
        // Hidden meshes are skipped, and the rest keep the engine's order; they are not sorted by
        // the priority printed.
        if (!mesh.visible) {
            continue;
        }
        out << "    prio " << mesh.priority << " " << TextureName(mesh.texture) << " at ("
            << coords::LayoutXFromWorld(mesh.x) << ", " << coords::LayoutYFromWorld(mesh.y)
            << ") size " << coords::LayoutLengthFromWorld(mesh.sx * engine::formats::SpriteMeshSide)
            << "x" << coords::LayoutLengthFromWorld(mesh.sy * engine::formats::SpriteMeshSide)
            << " alpha " << mesh.alpha << "\n";
    }
}

// The score table as the panel lists it, a line a record.
void PrintScoreTable(std::ostream& out) {
    out << "  score table:\n";
    for (const TRecordEntry& entry : Records) {
        out << "    \"" << RecordLine(entry) << "\"\n";
    }
}

} // namespace

namespace {

// Which of the buttons (numbered from 1) is lit more than half, 0 when none is.
int LitButton(std::initializer_list<const TMeshButton*> buttons) {
    // The first lit button in list order wins: hover alphas 0.2, 0.9 and 0.8 give 2. An alpha of
    // exactly 0.5 doesn't count as lit.
    int number = 1;
    for (const TMeshButton* button : buttons) {
        if (button->HoverAlpha > 0.5f) {
            return number;
        }
        ++number;
    }
    return 0;
}

// Recordings kept in the player's folder, the score table's links among them.
long RecordingFileCount() {
    // With an error code the iterator's constructor doesn't throw when the folder can't be opened,
    // for instance before it exists; that case counts as 0. Entries of subfolders are not counted.
    std::error_code error;
    const std::filesystem::directory_iterator files(StoredFilePath(RecordingsFolderName), error);
    return error ? 0 : std::distance(files, std::filesystem::directory_iterator());
}

// A pause sprite whose mesh the engine can't find counts as not shown.
bool PausePictureShown() {
    const engine::MeshInfo* mesh = engine::FindMesh(Game.PauseSprite.Mesh);
    return mesh != nullptr && mesh->visible;
}

std::vector<std::vector<DumpField>> ScreenFieldLines() {
    // Each inner list is one line of the dump. The buttons passed to LitButton must stay in this
    // order, because their position is the number reported: for RecordsMenu.Lit, 1 is ClearButton
    // and 2 is WebButton.
    return {
        {Field("Screen.AppState", Screen.AppState), Field("Screen.MenuActive", Screen.MenuActive),
         Field("Animation.LightLevel", Animation.LightLevel)},
        {Field("Engine.Runs", engine::OpenCount()),
         Field("Engine.ScreenMode", engine::ScreenMode()),
         Field("Game.PausePicture", PausePictureShown())},
        {Field("Game.Score", Game.GetScore()), Field("Game.Level", Game.GetLevel()),
         Field("Game.Lives", Game.GetLives()), Field("Game.Missiles", Game.GetMissiles())},
        {Field("MainMenu.Selected", MainMenu.Selected),
         Field("MainMenu.Lit",
               LitButton({&MainMenu.Button(1), &MainMenu.Button(2), &MainMenu.Button(3),
                          &MainMenu.Button(4), &MainMenu.Button(5), &MainMenu.Button(6),
                          &MainMenu.Button(7), &MainMenu.Button(8)})),
         Field("ExitMenu.Selected", ExitMenu.Selected)},
        {Field("OptMenu.Selected", OptMenu.Selected), Field("OptMenu.Visible", OptMenu.Visible),
         Field("OptMenu.Slide", OptMenu.Slide)},
        {Field("HelpMenu.Selected", HelpMenu.Selected), Field("HelpMenu.Visible", HelpMenu.Visible),
         Field("HelpMenu.Slide", HelpMenu.Slide), Field("HelpMenu.Page", HelpMenu.Page)},
        {Field("RecordsMenu.Selected", RecordsMenu.Selected),
         Field("RecordsMenu.Lit", LitButton({&RecordsMenu.ClearButton, &RecordsMenu.WebButton})),
         Field("RecordsMenu.Visible", RecordsMenu.Visible),
         Field("RecordsMenu.Slide", RecordsMenu.Slide), Field("RecordsMenu.Row", RecordsMenu.Row)},
        {Field("Watch.Playing", Watch.Player.has_value()), Field("Watch.Demo", Watch.Demo),
         Field("Watch.FastForward", Watch.FastForward), Field("Watch.Ended", Watch.LastEnded),
         Field("Watch.Score", Watch.LastScore), Field("Replays.Files", RecordingFileCount())},
        {Field("RecordInputMenu.Name", RecordInputMenu.Name.Text()),
         Field("RecordInputMenu.Country", RecordInputMenu.Country.Text()),
         Field("RecordInputMenu.Selected", RecordInputMenu.Selected),
         Field("NewRecordRank", NewRecordRank),
         Field("SubmitThread.OutcomeReady", SubmitThread.OutcomeReady())},
        {Field("Settings.Windowed", Settings.Windowed), Field("Settings.MusicOn", Settings.MusicOn),
         Field("Settings.SoundOn", Settings.SoundOn), Field("Settings.BossKey", Settings.BossKey)},
        {Field("Pads.Connected", platform::ControllerCount()),
         Field("Pads.Rumbles", platform::test::RumbleCount())},
    };
}

} // namespace

// Joins the same two groups of fields that Print writes separately with the score table between
// them, so a field added to either group reaches both.
std::vector<std::vector<DumpField>> DumpFieldLines() {
    std::vector<std::vector<DumpField>> lines = ScreenFieldLines();
    for (std::vector<DumpField>& line : GameFieldLines()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Files present now form the first baseline and are reported only if their bytes change later. The
// sound and request baselines start empty, so the first dump also counts those from before
// construction.
StateDump::StateDump() : DataFiles(SnapshotDataFiles()) {}

std::vector<std::pair<std::string, int>> StateDump::SoundsStarted() const {
    std::vector<std::pair<std::string, int>> started;
    for (const engine::SoundInfo& sound : engine::Sounds()) {
        const auto before = SoundStarts.find(sound.handle);
        // The engine's count is a running total, so the earlier total is subtracted: 5 starts now
        // and 3 at the last dump give 2. A handle not seen before starts from 0.
        const int starts = sound.starts - (before != SoundStarts.end() ? before->second : 0);
        if (starts > 0) {
            std::string file = sound.file;
            std::replace(file.begin(), file.end(), '\\', '/');
            started.emplace_back(std::move(file), starts);
        }
    }
    return started;
}

// Compares contents, not file times: a file rewritten with identical bytes is not reported, and
// neither is one that was deleted. Every call reads the files from disk again.
std::map<std::string, std::string> StateDump::FilesWritten() const {
    std::map<std::string, std::string> written;
    for (auto& [name, bytes] : SnapshotDataFiles()) {
        const auto old = DataFiles.find(name);
        if (old == DataFiles.end() || old->second != bytes) {
            // Moving the bytes out is fine because the snapshot is a temporary that lasts just for
            // this loop.
            written[name] = std::move(bytes);
        }
    }
    return written;
}

std::vector<std::string> StateDump::NewDesktopRequests() const {
    // The local copy makes both iterators below come from the same container. With 3 requests seen
    // out of 5, the last two are returned; the list must never be shorter than the number seen.
    const auto requests = platform::test::DesktopRequests();
    return {requests.begin() + static_cast<std::ptrdiff_t>(DesktopRequestsSeen), requests.end()};
}

std::optional<std::vector<std::pair<std::string, int>>>
StateDump::List(const std::string& name) const {
    std::vector<std::pair<std::string, int>> items;
    // Merges equal texts and keeps the order of first appearance: "A", "B", "A" becomes A 2, B 1.
    const auto count = [&items](const std::string& item) {
        for (auto& [text, times] : items) {
            if (text == item) {
                ++times;
                return;
            }
        }
        items.emplace_back(item, 1);
    };
    if (name == "print") {
        for (const engine::PrintInfo& print : engine::Prints()) {
            count(print.text);
        }
    } else if (name == "sound") {
        // Taken as it is, with the counts already in place. Two sound handles that share a file
        // therefore stay two items.
        items = SoundsStarted();
    } else if (name == "file") {
        for (const auto& written : FilesWritten()) {
            count(written.first);
        }
    } else if (name == "score") {
        // Covers the whole table as it stands, not just what changed since the last dump, and uses
        // the same text as the dump without its quotes.
        for (const TRecordEntry& entry : Records) {
            count(RecordLine(entry));
        }
    } else if (name == "request") {
        for (const std::string& request : NewDesktopRequests()) {
            count(request);
        }
    } else {
        // An unknown name differs from a known list that is empty, which comes back as an empty
        // vector.
        return std::nullopt;
    }
    return items;
}

// Not const, since each of the three reports of changes is followed by an update of its baseline.
// The precision set here stays in force on the caller's stream afterwards.
void StateDump::Print(std::ostream& out) {
    // The prints' and meshes' places and sizes are the engine's floats.
    out << std::setprecision(std::numeric_limits<float>::max_digits10);
    PrintFields(out, ScreenFieldLines());
    PrintScoreTable(out);
    out << "  game:\n";
    PrintFields(out, GameFieldLines());
    PrintPrints(out);
    PrintMeshes(out);

    out << "  sounds started:";
    for (const auto& [file, starts] : SoundsStarted()) {
        out << " " << file << " x" << starts;
    }
    // Must follow the loop above, or every difference would be zero. Totals are stored for all
    // sounds, including those that didn't start.
    for (const engine::SoundInfo& sound : engine::Sounds()) {
        SoundStarts[sound.handle] = sound.starts;
    }
    out << "\n  files written:";
    for (const auto& [name, bytes] : FilesWritten()) {
        out << " " << name << " (" << bytes.size() << " bytes)";
    }
    // Makes the current contents the new baseline, so the next dump lists a file only if it
    // changes again.
    DataFiles = SnapshotDataFiles();
    out << "\n  desktop requests:";
    for (const std::string& request : NewDesktopRequests()) {
        out << " " << request;
    }
    // Counts the requests just printed as seen, so the next dump begins after them.
    DesktopRequestsSeen = platform::test::DesktopRequests().size();
    out << "\n";
}
