#include "StateDump.h"

#include "PlayDump.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/Platform.h"
#include "records/StoredFiles.h"
#include "scene/SceneControl.h"
#include "scene/ScreenState.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// The only files the game writes: its stored settings, scores and resume file.
std::map<std::string, std::string> SnapshotDataFiles() {
    std::map<std::string, std::string> files;
    for (const char* name : {SettingsFileName, RecordsFileName, ResumeFileName}) {
        std::ifstream in(platform::ResolvePath(name), std::ios::binary);
        if (!in) {
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::path(platform::ResolvePath(name)).filename().string()] = bytes.str();
    }
    return files;
}

std::string TextureName(int handle) {
    for (const engine::TextureInfo& texture : engine::Textures()) {
        if (texture.handle == handle) {
            return texture.file.empty() ? "#" + std::to_string(texture.number) : texture.file;
        }
    }
    return "none";
}

// World units back to layout pixels, as the game places its pictures.
void PrintMeshes(std::ostream& out) {
    out << "  meshes shown:\n";
    for (const engine::MeshInfo& mesh : engine::Meshes()) {
        if (!mesh.visible) {
            continue;
        }
        out << "    prio " << mesh.priority << " " << TextureName(mesh.texture) << " at ("
            << mesh.x * 8 + 400 << ", " << 300 - mesh.y * 8 << ") size " << mesh.sx * 12.8f << "x"
            << mesh.sy * 12.8f << " alpha " << mesh.alpha << "\n";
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

} // namespace

StateDump::StateDump() : DataFiles(SnapshotDataFiles()) {}

void StateDump::Print(std::ostream& out) {
    out << std::setprecision(4);
    out << "  Screen.AppState " << int{Screen.AppState} << "  Screen.MenuActive "
        << Screen.MenuActive << "  Animation.LightLevel " << Animation.LightLevel << "\n";
    out << "  score " << Game.GetScore() << "  level " << Game.GetLevel() << "  lives "
        << Game.GetLives() << "  missiles " << Game.GetMissiles() << "\n";
    out << "  selected: main " << int{MainMenu.Selected} << "  options " << int{OptMenu.Selected}
        << " (visible " << OptMenu.Visible << ", slide " << OptMenu.Slide << ")  help "
        << int{HelpMenu.Selected} << " (visible " << HelpMenu.Visible << ", slide "
        << HelpMenu.Slide << ", page " << int{HelpMenu.Page} << ")  dialog "
        << int{ExitMenu.Selected} << "\n";
    PrintGame(out);
    PrintPrints(out);
    PrintMeshes(out);

    out << "  sounds started:";
    for (const engine::SoundInfo& sound : engine::Sounds()) {
        const int before = SoundStarts[sound.handle];
        if (sound.starts > before) {
            out << " " << sound.file << " x" << sound.starts - before;
        }
        SoundStarts[sound.handle] = sound.starts;
    }
    out << "\n  files written:";
    auto files = SnapshotDataFiles();
    for (const auto& [name, bytes] : files) {
        const auto old = DataFiles.find(name);
        if (old == DataFiles.end() || old->second != bytes) {
            out << " " << name << " (" << bytes.size() << " bytes)";
        }
    }
    DataFiles = std::move(files);
    out << "\n  desktop requests:";
    const auto requests = platform::test::DesktopRequests();
    for (; DesktopRequestsSeen < requests.size(); ++DesktopRequestsSeen) {
        out << " " << requests[DesktopRequestsSeen];
    }
    out << "\n";
}
