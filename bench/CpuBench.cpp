// The real game on the desktop (the current DISPLAY), as the player starts it: how long until
// its first frame reaches the window, then, once it rests at the main menu, its CPU time as a
// share of one core and its peak memory.
//
//     bench_cpu [seconds]     measures for that many seconds (10 if not given)
#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "platform/Platform.h"
#include "shell/MLCore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* StartedFlag = "--started-at";
constexpr double SettleSeconds = 3; // the start-up fade is over well within this

// The process starts again from its own file with the time noted, so that loading and linking
// the libraries count towards the first frame, as they do when the player starts the game.
[[noreturn]] void RestartNotingTheTime(int argc, char** argv) {
    const std::string now = std::to_string(Clock::now().time_since_epoch().count());
    const std::string seconds = argc > 1 ? argv[1] : "10";
    execl("/proc/self/exe", argv[0], StartedFlag, now.c_str(), seconds.c_str(),
          static_cast<char*>(nullptr));
    std::perror("bench_cpu: exec");
    std::exit(1);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", 6));
    return "?";
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Measure {
    Clock::time_point started;
    double seconds;
    std::optional<Clock::time_point> firstFrame;
    std::optional<Clock::time_point> windowStart;
    double cpuAtStart = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != StartedFlag)
        RestartNotingTheTime(argc, argv);
    Measure m{Clock::time_point(Clock::duration(std::stoll(argv[2]))), std::stod(argv[3]), {}, {}};
    std::optional<GameFolder> folder(std::in_place);

    platform::UseHeadless(false);
    engine::SetPresentHook([&] {
        if (!m.firstFrame)
            m.firstFrame = Clock::now();
    });
    engine::SetFrameHook([&](long) {
        if (!m.firstFrame || Since(*m.firstFrame) < SettleSeconds)
            return;
        if (!m.windowStart) {
            m.windowStart = Clock::now();
            m.cpuAtStart = CpuSeconds();
            return;
        }
        const double wall = Since(*m.windowStart);
        if (wall < m.seconds)
            return;
        const double cpu = CpuSeconds() - m.cpuAtStart;
        std::printf("first frame      %.1f ms after start\n",
                    std::chrono::duration<double, std::milli>(*m.firstFrame - m.started).count());
        std::printf("CPU at the menu  %.2f %% of one core over %.1f s\n", 100 * cpu / wall, wall);
        std::printf("peak memory      %s (VmHWM)\n", PeakMemory().c_str());
        std::fflush(stdout);
        // Leaving at once: the game's own way out would open its web shortcut in a browser.
        folder.reset();
        std::_Exit(0);
    });
    RunProgram();
    std::fprintf(stderr, "bench_cpu: the game ended before the measurement did\n");
    return 1;
}
