/*
 * Tells the time and sleeps, either by SDL's counter and nanosleep or by the simulated clock.
 * Headless time moves only through sleeps, read drift and whatever sets the shared state, so
 * reading the clock can itself change it. Ticks and sleeps are both derived from the same counter.
 */
#include "platform/HeadlessState.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace platform {

namespace {

using headless::Simulated;

void SleepNanoseconds(std::int64_t nanoseconds) {
    if (nanoseconds <= 0) {
        return;
    }
    timespec wanted{static_cast<time_t>(nanoseconds / 1'000'000'000),
                    static_cast<long>(nanoseconds % 1'000'000'000)};
    timespec left{};
    // A signal ends nanosleep early with EINTR and the rest in left, so the loop sleeps only what
    // remains.
    while (nanosleep(&wanted, &left) != 0 && errno == EINTR) {
        wanted = left;
    }
}

std::int64_t NanosecondsUntil(std::int64_t counter) {
    const std::int64_t remaining = counter - PerformanceCounter();
    if (remaining <= 0) {
        return 0;
    }
    // The product is made in double: ten seconds at 1 GHz times 1e9 is 1e19, too big for 64 bits.
    return static_cast<std::int64_t>(static_cast<double>(remaining) * 1e9 /
                                     static_cast<double>(PerformanceFrequency()));
}

} // namespace

std::int64_t PerformanceCounter() {
    if (IsHeadless()) {
        const std::int64_t now = Simulated().clock + Simulated().drifted;
        // The drift is added after now is taken, so the first reading after a sleep is exact.
        Simulated().drifted += Simulated().readDrift;
        return now;
    }
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

std::int64_t PerformanceFrequency() {
    if (IsHeadless()) {
        return headless::ClockFrequency;
    }
    return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

std::uint32_t TickCount() {
    if (IsHeadless()) {
        return static_cast<std::uint32_t>(PerformanceCounter() / (headless::ClockFrequency / 1000));
    }
    return SDL_GetTicks();
}

void SleepUntilCounter(std::int64_t counter) {
    if (IsHeadless()) {
        // With clock 0, drifted 300 and counter 200 the work has overrun, so the clock becomes 300
        // and never goes back.
        Simulated().clock = std::max(Simulated().clock + Simulated().drifted, counter);
        Simulated().drifted = 0;
        return;
    }
    SleepNanoseconds(NanosecondsUntil(counter));
    // The system may wake us a little early; one short sleep covers that, never a spin.
    constexpr std::int64_t longestFinalSleep = 2'000'000;
    SleepNanoseconds(std::min(NanosecondsUntil(counter), longestFinalSleep));
}

} // namespace platform
