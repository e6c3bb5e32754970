// Brellomantikor: the program entry.
//   brellomantikor [--version | --help]
#include "BrelloVersion.h"
#include "display/AssetNames.h"
#include "platform/Platform.h"
#include "shell/MLCore.h"
#include "state/StoredFiles.h"

#include <cstdio>
#include <string_view>

namespace {

// The installed data relative to the installed executable, from the build's install folders.
constexpr const char* InstalledDataFolder = BRELLO_INSTALLED_DATA;

// The data beside the executable (the build's run folder) or where the install put it; the
// level file must be there.
bool UseGameFolder() {
    std::string tried;
    const std::string folder =
        platform::FindGameFolder(InstalledDataFolder, asset::DiskPath(asset::LevelsFile), tried);
    if (folder.empty()) {
        std::fprintf(stderr, "brellomantikor: the game's data is missing: no %s in %s\n",
                     asset::DiskPath(asset::LevelsFile).c_str(), tried.c_str());
        return false;
    }
    platform::SetGameFolder(folder);
    return true;
}

// --version and --help answer and end the program; anything else is a mistake.
int AnswerOptions(int argc, char** argv) {
    const std::string_view option = argv[1];
    if (argc == 2 && option == "--version") {
        std::printf("brellomantikor %s\n", BrelloVersion);
        return 0;
    }
    const bool help = argc == 2 && option == "--help";
    std::fputs("usage: brellomantikor [--version | --help]\n", help ? stdout : stderr);
    return help ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return AnswerOptions(argc, argv);
    }
    if (!UseGameFolder()) {
        return 1;
    }
    UsePlayerFolder(platform::PlayerFolderFromEnvironment("brellomantikor"));
    platform::UseHeadless(false);
    RunProgram();
    return 0;
}
