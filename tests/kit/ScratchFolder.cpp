/*
 * Gives tests a folder of their own by changing the process's current folder, so relative paths in
 * the game land there. The constructor remembers the old folder and the destructor goes back to
 * it, so nested objects must end in reverse order.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

fs::path RunFolder() {
    // The environment variable takes precedence over the path fixed at build time.
    const char* run = std::getenv("BRELLO_RUN_DIR");
    return run != nullptr ? fs::path(run) : fs::path(BRELLO_DEFAULT_RUN_DIR);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ScratchFolder::ScratchFolder() : Previous(fs::current_path()) {
    std::random_device random;
    Folder = fs::temp_directory_path() / ("brello-test-" + std::to_string(random()));
    fs::create_directories(Folder);
    fs::current_path(Folder);
}

ScratchFolder::~ScratchFolder() {
    // Leaves the folder before removing it, since some systems refuse to delete the current one.
    // The error code keeps the destructor from throwing.
    fs::current_path(Previous);
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
}

std::string ScratchFolder::Read(const std::string& relative) const {
    return ReadFile(Folder / relative);
}

void ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories((Folder / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(Folder / relative, std::ios::binary) << bytes;
}

GameFolder::GameFolder(Contents contents) {
    fs::create_directory(Path() / "data");
    if (contents == NoGameData) {
        return;
    }
    const fs::path run = RunFolder();
    for (const auto& entry : fs::directory_iterator(run / "data")) {
        const std::string name = entry.path().filename().string();
        // The player's own files, left in the run folder by a game played there, stay out.
        const bool playersFile = name == "settings.dat" || name == "records.dat" ||
                                 name == "boss.dat" || name == "window.dat" || name == "replays";
        if (!playersFile) {
            // Links avoid copying, but writing through one would change the run folder's file.
            fs::create_symlink(entry.path(), Path() / "data" / name);
        }
    }
    fs::create_directory_symlink(run / "sound", Path() / "sound");
}
