// brellosession SCRIPT: replays a scripted session on the game, headless, from the current
// folder, and prints what happened. "-" reads the script from standard input.
#include "Session.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brellosession SCRIPT|-\n";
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
