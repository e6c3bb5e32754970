// brellosession [--player-folder DIR] SCRIPT: replays a scripted session on the game, headless,
// from the current folder, and prints what happened. "-" reads the script from standard input.
// The stored files are kept in DIR as the game keeps them in the player's folder, or else in the
// current folder's "data".
#include "Session.h"
#include "state/StoredFiles.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--player-folder") {
        UsePlayerFolder(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::cerr << "usage: brellosession [--player-folder DIR] SCRIPT|-\n";
        return 2;
    }
    const std::string name = argv[1];
    if (name == "-") {
        return RunSession(std::cin, std::cout) ? 0 : 1;
    }
    std::ifstream script(name);
    if (!script) {
        std::cerr << "brellosession: cannot read " << name << "\n";
        return 2;
    }
    return RunSession(script, std::cout) ? 0 : 1;
}
