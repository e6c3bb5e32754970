/*
 * Finds the folder that holds the level file and hands it to the platform layer, which is told of
 * a folder only when the search succeeds.
 */
#include "display/GameData.h"

#include "display/AssetNames.h"
#include "platform/Platform.h"

#include <cstdio>
#include <string>

namespace {

// The installed data relative to the installed executable, from the build's install folders.
constexpr const char* InstalledDataFolder = BRELLO_INSTALLED_DATA;

} // namespace

bool UseGameFolder(const char* programName) {
    const std::string levels = asset::DiskPath(asset::LevelsFile);
    // The search fills this with the places it looked in, for the error line below.
    std::string tried;
    const std::string folder = platform::FindGameFolder(InstalledDataFolder, levels, tried);
    if (folder.empty()) {
        std::fprintf(stderr, "%s: the game's data is missing: no %s in %s\n", programName,
                     levels.c_str(), tried.c_str());
        return false;
    }
    platform::SetGameFolder(folder);
    return true;
}
