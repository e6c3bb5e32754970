#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "platform/Platform.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "state/FrameClock.h"
#include "state/ScreenState.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(FrameStep, CountsStepsOf13MillisecondsAndDropsStalls) {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    Clock.SecondsPerCount = 1.0L / platform::PerformanceFrequency();
    Clock.PrevFrameCounter = platform::PerformanceCounter();
    platform::test::AdvanceClock(0.026);
    EXPECT_NEAR(static_cast<double>(FrameStep()), 2.0, 1e-6);
    platform::test::AdvanceClock(1.0);
    EXPECT_EQ(FrameStep(), 0); // over a second since the previous frame
}

TEST(FrameStep, ReadsTheClockAfreshAtEveryCall) {
    platform::UseHeadless(false);
    Clock.SecondsPerCount = 1.0L / platform::PerformanceFrequency();
    Clock.PrevFrameCounter = platform::PerformanceCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const long double first = FrameStep();
    const long double second = FrameStep();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
}

// The start-up fade: 99 frames of +1 up to 100, then 50 of +2 up to 200, from black to full.
TEST(StartupFade, Lasts149FramesFromBlackToFullLight) {
    GameFolder folder(GameFolder::NoGameData);
    std::vector<int> levels;
    std::vector<float> brightness;
    RunHeadlessProgram([&](long frame) {
        levels.push_back(Animation.LightLevel);
        brightness.push_back(engine::LightBrightness());
        if (frame == 152) {
            CloseGameWindow();
        }
    });
    ASSERT_GE(levels.size(), 151u);
    EXPECT_EQ(levels[0], 1);
    EXPECT_LT(brightness[0], 0.01f);
    EXPECT_EQ(levels[99], 100);
    EXPECT_EQ(levels[148], 198);
    EXPECT_EQ(levels[149], 200);
    EXPECT_EQ(levels[150], 200);
    EXPECT_FLOAT_EQ(brightness[150], 1.0f);
    EXPECT_EQ(Screen.AppState, StateMainMenu);
    EXPECT_TRUE(Screen.MenuActive);
}

} // namespace
