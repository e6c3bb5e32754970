// Brellomantikor: the program entry.
//   brellomantikor [--version | --help]
#include "BrelloVersion.h"
#include "display/GameData.h"
#include "platform/Platform.h"
#include "shell/MLCore.h"
#include "state/StoredFiles.h"

#include <cstdio>
#include <string_view>

namespace {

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
    if (!UseGameFolder("brellomantikor")) {
        return 1;
    }
    UsePlayerFolder(platform::PlayerFolderFromEnvironment("brellomantikor"));
    platform::UseHeadless(false);
    RunProgram();
    return 0;
}
