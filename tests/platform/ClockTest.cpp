/*
 * Checks the platform's clock in both modes: the headless one, which the tests move by hand, and
 * the desktop one, which has to sleep in real time.
 */
#include "kit/HeadlessTest.h"

#include <ctime>

using namespace platform;

using ClockTest = HeadlessTest;

TEST_F(ClockTest, HeadlessClockMovesOnlyWhenTold) {
    EXPECT_EQ(PerformanceFrequency(), 1'000'000);
    EXPECT_EQ(PerformanceCounter(), 0);
    test::AdvanceClock(1.5);
    EXPECT_EQ(PerformanceCounter(), 1'500'000);
    // At 1,000,000 counts a second, 1.5 s is 1,500,000 counts but 1500 ticks, as ticks are
    // milliseconds.
    EXPECT_EQ(TickCount(), 1500u);
    test::SetClock(2'000'000);
    EXPECT_EQ(PerformanceCounter(), 2'000'000);
}

TEST_F(ClockTest, HeadlessSleepSetsTheClockForwardNeverBack) {
    SleepUntilCounter(700'000);
    EXPECT_EQ(PerformanceCounter(), 700'000);
    SleepUntilCounter(100);
    EXPECT_EQ(PerformanceCounter(), 700'000);
}

TEST(DesktopClockTest, SleepReachesTheCounterWithoutSpinning) {
    UseHeadless(false);
    const std::int64_t frequency = PerformanceFrequency();
    const std::int64_t due = PerformanceCounter() + frequency / 20; // 50 ms
    // std::clock counts processor time, so a loop that polled until the due time would show up
    // here as about 0.05 s.
    const std::clock_t cpuBefore = std::clock();
    SleepUntilCounter(due);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const std::int64_t woke = PerformanceCounter();
    // Headless mode is put back before the checks, for the tests that follow.
    UseHeadless(true);
    EXPECT_GE(woke, due);
    EXPECT_LT(woke - due, frequency / 5) << "overslept";
    EXPECT_LT(cpuSeconds, 0.01) << "the sleep used the processor";
}
