#include "ServerProcess.h"

#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int StartTimeoutMs = 10000;

// The first line the process writes, or what came before the time-out or its end.
std::string ReadLine(int fd) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
    while (line.empty() || line.back() != '\n') {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line;
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brelloscore-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ServerProcess::ServerProcess(const std::filesystem::path& db, std::vector<std::string> options)
    : ServerProcess([&] {
          options.insert(options.begin(), {"--db", db.string()});
          return options;
      }()) {}

ServerProcess::ServerProcess(const std::vector<std::string>& options,
                             const std::filesystem::path& log) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> argv = {BRELLOSCORE_PATH, "--bind", "127.0.0.1", "--port", "0"};
    argv.insert(argv.end(), options.begin(), options.end());
    int errors =
        log.empty() ? -1 : open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    try {
        pid_ = StartChild(argv, {.output = pipeEnds[1], .errors = errors});
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (errors >= 0)
            close(errors);
        throw;
    }
    close(pipeEnds[1]);
    if (errors >= 0)
        close(errors);
    output_ = pipeEnds[0];
    std::string line = ReadLine(output_);
    const std::string lead = "brelloscore listening on 127.0.0.1 port ";
    if (line.starts_with(lead))
        port_ = std::atoi(line.c_str() + lead.size());
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("brelloscore did not start: " + line);
    }
}

ServerProcess::~ServerProcess() {
    Stop();
    if (output_ >= 0)
        close(output_);
}

int ServerProcess::Stop(std::chrono::milliseconds wait) {
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = WaitForChild(pid_, wait);
    pid_ = -1;
    return status;
}
