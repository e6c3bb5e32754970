// The real game on the desktop (the current DISPLAY), as the player starts it: how long until
// its first frame reaches the window, then, once it rests at the main menu (or, with "play",
// once a new game is under way), its CPU time as a share of one core, its peak memory and how
// long each frame's work took (as the engine counts it, the pacer's sleep left out).
//
//     bench_cpu [seconds] [play] [full]   measures for that many seconds (10 if not given);
//                                         with "play" a new game starts and the autopilot
//                                         plays it; with "full" the game starts full screen
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "menus/MainMenuActions.h"
#include "platform/Platform.h"
#include "session/PlayDump.h"
#include "shell/MLCore.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* StartedFlag = "--started-at";
constexpr double SettleSeconds = 3; // the start-up fade (or a level's banner) is over by then
constexpr const char* PlayWord = "play";
constexpr const char* FullWord = "full";
constexpr double StutterMs = 13.3; // a frame's work longer than this shows as a stutter

// The process starts again from its own file with the time noted, so that loading and linking
// the libraries count towards the first frame, as they do when the player starts the game.
[[noreturn]] void RestartNotingTheTime(int argc, char** argv) {
    const std::string now = std::to_string(Clock::now().time_since_epoch().count());
    const std::string seconds = argc > 1 ? argv[1] : "10";
    std::vector<char*> args{argv[0], const_cast<char*>(StartedFlag), const_cast<char*>(now.c_str()),
                            const_cast<char*>(seconds.c_str())};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execv("/proc/self/exe", args.data());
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

void PrintFrameWork(const char* label, const engine::FrameWork& work) {
    std::printf("%s %llu frames: median %.2f ms, p99 %.2f ms, p99.9 %.2f ms, "
                "max %.2f ms; %llu over %.1f ms\n",
                label, static_cast<unsigned long long>(work.Frames()), work.PercentileMs(0.5),
                work.PercentileMs(0.99), work.PercentileMs(0.999), work.MaxMs(),
                static_cast<unsigned long long>(work.FramesOverMs(StutterMs)), StutterMs);
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Measure {
    Clock::time_point started;
    double seconds;
    bool play;
    std::optional<Clock::time_point> firstFrame;
    std::optional<Clock::time_point> playStart;
    std::optional<Clock::time_point> windowStart;
    double cpuAtStart = 0;
};

// The moment from which the game has settled into what is measured: the menu after its fade,
// or the level after its banner and the paddle's entrance.
std::optional<Clock::time_point> Settled(const Measure& m) {
    return m.play ? m.playStart : m.firstFrame;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != StartedFlag)
        RestartNotingTheTime(argc, argv);
    const std::vector<std::string> words(argv + 4, argv + argc);
    const auto said = [&](const char* word) {
        return std::ranges::find(words, word) != words.end();
    };
    Measure m{Clock::time_point(Clock::duration(std::stoll(argv[2]))),
              std::stod(argv[3]),
              said(PlayWord),
              {},
              {},
              {}};
    Autopilot pilot;
    std::optional<GameFolder> folder(std::in_place);
    if (said(FullWord)) {
        TSettings fullScreen;
        fullScreen.Windowed = 0;
        WriteSettingsFile(fullScreen);
    }

    platform::UseHeadless(false);
    engine::SetPresentHook([&] {
        if (!m.firstFrame)
            m.firstFrame = Clock::now();
    });
    engine::SetFrameHook([&](long) {
        if (m.play && m.playStart)
            pilot.Frame();
        if (m.play && !m.playStart && m.firstFrame && Since(*m.firstFrame) >= SettleSeconds) {
            StartNewGame();
            m.playStart = Clock::now();
        }
        const auto settled = Settled(m);
        if (!settled || Since(*settled) < SettleSeconds)
            return;
        if (!m.windowStart) {
            m.windowStart = Clock::now();
            m.cpuAtStart = CpuSeconds();
            engine::ResetFrameWork();
            return;
        }
        const double wall = Since(*m.windowStart);
        if (wall < m.seconds)
            return;
        const double cpu = CpuSeconds() - m.cpuAtStart;
        std::printf("first frame      %.1f ms after start\n",
                    std::chrono::duration<double, std::milli>(*m.firstFrame - m.started).count());
        std::printf("CPU %s  %.2f %% of one core over %.1f s\n",
                    m.play ? "in play    " : "at the menu", 100 * cpu / wall, wall);
        std::printf("peak memory      %s (VmHWM)\n", PeakMemory().c_str());
        PrintFrameWork("frame work      ", engine::FrameWorkCounts());
        PrintFrameWork("  its thread CPU", engine::FrameCpuCounts());
        if (m.play)
            std::printf("at the end       %s, level %d\n",
                        Screen.AppState == StatePlay ? "in play" : "no longer in play",
                        Game.GetLevel());
        std::fflush(stdout);
        // Leaving at once: the game's own way out would open its web shortcut in a browser.
        folder.reset();
        std::_Exit(0);
    });
    RunProgram();
    std::fprintf(stderr, "bench_cpu: the game ended before the measurement did\n");
    return 1;
}
