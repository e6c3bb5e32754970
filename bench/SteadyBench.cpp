// What the machine itself does to a frame: the same small work (about 0.4 ms of arithmetic and
// memory) every 13.3 ms, timed as bench_cpu times the game's frames. Run beside bench_cpu, its
// long frames are the ones no program could have avoided.
//
//     bench_steady [seconds]     measures for that many seconds (600 if not given)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::nanoseconds FramePeriod(13'333'333);
constexpr double StutterMs = 13.3;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The same every time; the result is kept so that the compiler cannot leave it out.
std::uint32_t Work(std::vector<std::uint8_t>& memory, std::uint32_t seed) {
    std::ranges::fill(memory, static_cast<std::uint8_t>(seed));
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < memory.size(); i += 64)
        sum += memory[i];
    for (std::uint32_t i = 0; i < 1'600'000; ++i)
        sum += i * i;
    return sum;
}

void Print(const char* label, std::vector<double> ms) {
    std::ranges::sort(ms);
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
    };
    std::printf("%s %zu frames: median %.2f ms, p99 %.2f ms, p99.9 %.2f ms, max %.2f ms; "
                "%td over %.1f ms\n",
                label, ms.size(), at(0.5), at(0.99), at(0.999), ms.back(),
                std::ranges::count_if(ms, [](double m) { return m > StutterMs; }), StutterMs);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 600;
    const auto frames = static_cast<std::size_t>(seconds * 1e9 / FramePeriod.count());
    std::vector<std::uint8_t> memory(256 << 10);
    std::vector<double> wall, cpu;
    volatile std::uint32_t kept = 0;
    auto next = std::chrono::steady_clock::now();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        kept = kept + Work(memory, static_cast<std::uint32_t>(frame));
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        cpu.push_back(ThreadCpuMs() - cpuStart);
        next += FramePeriod;
        std::this_thread::sleep_until(next);
    }
    Print("frame work      ", wall);
    Print("  its thread CPU", cpu);
}
