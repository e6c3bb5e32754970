/*
 * Keeps the folder that relative data names are resolved against, and finds it by looking for a
 * known file beside the executable, then in the installed data folder.
 */
#include "platform/Platform.h"

#include <SDL.h>
#include <filesystem>

namespace platform {

namespace {
std::string gameFolder;
} // namespace

void SetGameFolder(const std::string& folder) {
    gameFolder = folder;
}

const std::string& GameFolder() {
    return gameFolder;
}

std::string FindGameFolder(const std::string& installedData, const std::string& checkFile,
                           std::string& tried) {
    namespace fs = std::filesystem;
    // SDL allocates this string for the caller to free, or returns null, which SDL_free accepts.
    char* base = SDL_GetBasePath();
    const fs::path executableFolder = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    const fs::path candidates[] = {executableFolder.lexically_normal(),
                                   (executableFolder / installedData).lexically_normal()};
    tried.clear();
    for (const fs::path& folder : candidates) {
        std::string name = folder.string();
        // "/opt/game/" becomes "/opt/game", while the root "/" stays whole.
        if (name.size() > 1 && name.back() == '/') {
            name.pop_back();
        }
        tried += (tried.empty() ? "" : " or ") + name;
        if (fs::is_regular_file(ResolvePath(name + '/' + checkFile))) {
            return name;
        }
    }
    return {};
}

} // namespace platform
