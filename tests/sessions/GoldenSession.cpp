// golden_session BRELLOSESSION SCRIPT: replays the script with the given brellosession in a
// fresh scratch folder with the game's data, and exits as brellosession did.
#include "kit/ScratchFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: golden_session BRELLOSESSION SCRIPT\n");
        return 2;
    }
    const std::string runner = std::filesystem::absolute(argv[1]).string();
    const std::string script = std::filesystem::absolute(argv[2]).string();
    const GameFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        execl(runner.c_str(), runner.c_str(), script.c_str(), static_cast<char*>(nullptr));
        std::perror("golden_session: exec");
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        std::perror("golden_session");
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
