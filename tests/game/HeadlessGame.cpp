/*
 * Gives a test its own folder to run the game in and drives the whole program without a screen.
 * The folder is made current for the object's lifetime, so the game's relative paths lead into it.
 * A run resets platform and game state first, then calls the test's hook until the program ends.
 */
#include "HeadlessGame.h"

#include "engine/Inspect.h"
#include "platform/Platform.h"
#include "scene/RunRequests.h"
#include "shell/GameState.h"
#include "shell/MLCore.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

// The environment variable wins over the folder fixed at build time.
fs::path RunFolder() {
    const char* run = std::getenv("BRELLO_RUN_DIR");
    return run != nullptr ? fs::path(run) : fs::path(BRELLO_DEFAULT_RUN_DIR);
}

ScratchFolder::ScratchFolder(bool withGameData) : Previous(fs::current_path()) {
    std::random_device random;
    Folder = fs::temp_directory_path() / ("brello-test-" + std::to_string(random()));
    fs::create_directories(Folder / "data");
    if (withGameData) {
        const fs::path run = RunFolder();
        for (const auto& entry : fs::directory_iterator(run / "data")) {
            const std::string name = entry.path().filename().string();
            // The game writes these files, so they are not linked: a write through a link would
            // change the build's own copy.
            if (name != "settings.dat" && name != "records.dat" && name != "boss.dat") {
                fs::create_symlink(entry.path(), Folder / "data" / name);
            }
        }
        fs::create_directory_symlink(run / "sound", Folder / "sound");
    }
    fs::current_path(Folder);
}

ScratchFolder::~ScratchFolder() {
    // Leave the folder before deleting it. Links are removed without touching their targets, and a
    // failed removal does not throw from the destructor.
    fs::current_path(Previous);
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
}

std::string ScratchFolder::Read(const std::string& relative) const {
    std::ifstream in(Folder / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(Folder / relative, std::ios::binary) << bytes;
}

void RunHeadlessProgram(const std::function<void(long frame)>& onFrame) {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    ResetGameState();
    engine::SetFrameHook(onFrame);
    RunProgram();
    // The hook usually refers to the test's local variables, so it must not outlive the run.
    engine::SetFrameHook(nullptr);
}

void CloseGameWindow() {
    platform::test::PostWindowMessage(platform::FindWindowByTitle(GameWindowTitle),
                                      platform::MessageKind::Close, 0);
}
