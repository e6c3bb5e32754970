#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "platform/Platform.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "state/FrameClock.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStep, CountsStepsOf13MillisecondsAndDropsStalls) {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    StartFrameClock();
    platform::test::AdvanceClock(0.026);
    StartFrameClock();
    EXPECT_NEAR(static_cast<double>(FrameStep()), 2.0, 1e-6);
    platform::test::AdvanceClock(1.001);
    StartFrameClock();
    EXPECT_EQ(FrameStep(), 0); // over a second since the previous frame
}

// However long the frame's work takes, the whole frame sees the time its start was read.
TEST(FrameStep, GivesTheFramesReadingAllFrameLong) {
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    platform::test::SetClock(5'000'400);
    StartFrameClock();
    platform::test::AdvanceClock(0.013);
    StartFrameClock();
    platform::test::AdvanceClock(0.004);
    EXPECT_EQ(FrameStep(), 1);
    EXPECT_EQ(FrameTicks(), 5013u);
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
