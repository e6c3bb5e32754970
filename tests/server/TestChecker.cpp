// A stand-in for the score server's checker in its tests: one program whose behaviour is the
// name it is started under (a link to it). "echo" answers what it reads, as a checker would whose
// replay of the recording ended as the recording's bytes say. Every other one tries something
// the checker's limits must stop; where the attempt succeeds it answers as "echo" does, so a
// missing limit shows as a checked score, and where it is refused it ends with status 3.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Refused = 3;

std::string ReadAll() {
    std::string input;
    char bytes[4096];
    ssize_t got = 0;
    while ((got = read(STDIN_FILENO, bytes, sizeof bytes)) > 0)
        input.append(bytes, static_cast<std::size_t>(got));
    return input;
}

int Echo(const std::string& input) {
    return write(STDOUT_FILENO, input.data(), input.size()) == static_cast<ssize_t>(input.size())
               ? 0
               : 1;
}

void* volatile kept = nullptr;

} // namespace

int main(int, char** argv) {
    std::string_view name = argv[0];
    name.remove_prefix(name.rfind('/') + 1);
    if (name == "sleep") // reads nothing, answers nothing
        for (;;)
            pause();
    std::string input = ReadAll();
    if (name == "spin")
        for (volatile unsigned long turns = 0;;)
            turns = turns + 1;
    if (name == "flood")
        for (;;)
            Echo(input);
    if (name == "crash")
        std::abort();
    bool succeeded = true;
    if (name == "allocate") {
        kept = std::malloc(std::size_t{1} << 30);
        succeeded = kept != nullptr;
    } else if (name == "socket")
        succeeded = socket(AF_INET, SOCK_STREAM, 0) >= 0;
    else if (name == "fork") {
        pid_t child = fork();
        if (child == 0)
            _exit(0);
        succeeded = child > 0;
    } else if (name == "write") {
        int file = open("/tmp", O_TMPFILE | O_WRONLY, 0600);
        succeeded = file >= 0 && write(file, "x", 1) == 1;
    } else if (name == "files") {
        for (int i = 0; i < 64 && succeeded; ++i)
            succeeded = open("/dev/null", O_RDONLY) >= 0;
    } else if (name == "signal") // 0 sends nothing, but asks whether a signal may be sent
        succeeded = kill(getppid(), 0) == 0;
    return succeeded ? Echo(input) : Refused;
}
