// The frame as the game lives it: clicks, the life of prints, and the pacing of the phases.
#include "kit/EngineTest.h"
#include "platform/KeyCodes.h"

TEST_F(EngineTest, KeyClickIsReportedOnceInTheFrameAfterThePress) {
    engine::PressKey(key::Space);
    EXPECT_FALSE(iKeyClick(key::Space)); // not before the next run phase
    Frame();
    EXPECT_TRUE(iKeyClick(key::Space));
    EXPECT_FALSE(iKeyClick(key::Space)); // asked again in the same frame
    EXPECT_TRUE(iKeyDown(key::Space));
    Frame();
    EXPECT_FALSE(iKeyClick(key::Space)); // held, not pressed again

    engine::PressKey(key::Enter);
    Frame();
    Frame(); // nobody asked in its frame
    EXPECT_FALSE(iKeyClick(key::Enter));

    engine::ReleaseKey(key::Space);
    EXPECT_FALSE(iKeyDown(key::Space));
    engine::PressMouseButton(1);
    Frame();
    EXPECT_FALSE(iMouseButtonClick(0));
    EXPECT_TRUE(iMouseButtonClick(1));
    EXPECT_FALSE(iMouseButtonClick(1));
}

TEST_F(EngineTest, PressFromTheFrameHookCountsInThatFrame) {
    engine::SetFrameHook([](long frame) {
        if (frame == 3)
            engine::PressKey(key::Space);
    });
    std::vector<long> clicked;
    for (long frame = 1; frame <= 4; ++frame) {
        Frame();
        if (iKeyClick(key::Space))
            clicked.push_back(frame);
    }
    EXPECT_EQ(clicked, std::vector<long>{3});
}

TEST_F(EngineTest, PrintsLastUntilTheirFrameHasRendered) {
    i3ImpactMain();
    i3ImpactRunBegin();
    iPrint("score", Vec2(0, 0), Vec2(0.5f, 0.5f), 0.1f, 0);
    iPrintColorSet(1, 0, 0, 1);
    iPrint("time", Vec2(1, 1), Vec2(0.5f, 0.5f), 0.1f, 0);
    iRender();
    i3ImpactRunEnd();
    i3ImpactRender();
    auto prints = engine::Prints();
    ASSERT_EQ(prints.size(), 2u); // the rendered frame's prints stay visible
    EXPECT_EQ(prints[0].text, "score");
    EXPECT_FLOAT_EQ(prints[0].r, 1.0f);
    EXPECT_FLOAT_EQ(prints[1].g, 0.0f); // the colour at the time of the print

    Frame();
    EXPECT_TRUE(engine::Prints().empty()); // nothing printed in the next frame

    iPrint("a", Vec2(0, 0), Vec2(1, 1), 0, 0);
    iPrintsHide();
    EXPECT_TRUE(engine::Prints().empty());
}

TEST_F(EngineTest, EachFramePeriodOfTheClockGivesOneRunPhaseWithoutSpinning) {
    engine::SetFramePeriod(1.0 / 75);
    Frame(); // the first run phase follows the init phase at once
    long runPhases = 0;
    engine::SetFrameHook([&](long) { ++runPhases; });
    const std::int64_t start = platform::PerformanceCounter();
    for (int pass = 0; pass < 300; ++pass)
        Frame();
    EXPECT_EQ(runPhases, 300);
    // Every pass slept exactly one period on the manual clock: no pass came early.
    EXPECT_NEAR(static_cast<double>(platform::PerformanceCounter() - start) / 1e6, 300.0 / 75,
                1e-3);
}

TEST_F(EngineTest, ALateFrameSkipsRenderPhasesButNoRunPhase) {
    Frame();
    platform::test::AdvanceClock(3.0 / 75); // the game took three frames' time
    int runs = 0, renders = 0;
    for (int pass = 0; pass < 4; ++pass) {
        i3ImpactMain();
        ASSERT_FALSE(i3ImpactIsSkippingRunPhase());
        ++runs;
        renders += i3ImpactIsSkippingRenderPhase() ? 0 : 1;
    }
    EXPECT_EQ(runs, 4);
    EXPECT_LT(renders, 4);
    i3ImpactMain();
    EXPECT_FALSE(i3ImpactIsSkippingRenderPhase()); // caught up
}

TEST_F(EngineTest, ExitAndRenderingOffEndTheLoopAndDisplayModeFollowsTheSettings) {
    EXPECT_TRUE(i3ImpactIsRendering());
    EXPECT_EQ(iDisplayMode(), 0);
    iExit();
    EXPECT_FALSE(i3ImpactIsRendering());
    i3ImpactMain();
    EXPECT_FALSE(i3ImpactIsExecuting());

    ASSERT_TRUE(i3ImpactOpen(0, 0));
    const std::int32_t fullScreen[6] = {0, 0, 15360000, 0, -1, -1};
    i3ImpactSettings(fullScreen);
    EXPECT_GT(iDisplayMode(), 0);
    EXPECT_EQ(engine::ScreenMode(), -1);
    i3ImpactIsRenderingSet(0);
    EXPECT_FALSE(i3ImpactIsRendering());
}

// A recording played in the window: the run phase reads what the recording gives, in place of
// the player's keyboard and mouse; the player's own input is still gathered and counts again
// from the run phase after.
TEST_F(EngineTest, AReplacedFrameReadsTheRecordingWhileThePlayersInputIsKept) {
    TInputFrame recorded;
    recorded.KeysDown.set(key::Left);
    recorded.KeyClicks.set(key::Left);
    recorded.ButtonClicks.set(0);
    recorded.MouseX = 0.25f;
    recorded.MotionX = 7;
    engine::PressKey(key::Space);
    engine::SetFrameHook([&](long frame) {
        if (frame == 2)
            iInputFrameSet(recorded); // before the run phase reads its input: that run phase
    });
    Frame();
    Frame();
    EXPECT_TRUE(iKeyDown(key::Left));
    EXPECT_TRUE(iKeyClick(key::Left));
    EXPECT_FALSE(iKeyClick(key::Left));
    EXPECT_TRUE(iMouseButtonClick(0));
    EXPECT_FALSE(iKeyDown(key::Space));
    EXPECT_FLOAT_EQ(iMouseX(), 0.25f);
    EXPECT_EQ(iMouseMotionX(), 7);
    TInputFrame players;
    iInputFrameGet(players);
    EXPECT_TRUE(players.KeysDown.test(key::Space));
    EXPECT_FALSE(players.KeysDown.test(key::Left));

    engine::PressKey(key::Enter); // pressed while the recording played
    Frame();
    EXPECT_FALSE(iKeyDown(key::Left));
    EXPECT_TRUE(iKeyDown(key::Space));
    EXPECT_TRUE(iKeyClick(key::Enter));
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);

    // Set inside a run phase, the replacement is that run phase's.
    i3ImpactMain();
    i3ImpactRunBegin();
    iInputFrameSet(recorded);
    EXPECT_TRUE(iKeyDown(key::Left));
    i3ImpactRunEnd();
    i3ImpactRender();
    Frame();
    EXPECT_FALSE(iKeyDown(key::Left));
}

TEST_F(EngineTest, AFasterSimulationGivesThatManyRunPhasesAFramePeriod) {
    engine::SetFramePeriod(1.0 / 75);
    iSimulationSpeedSet(4);
    Frame();
    const std::int64_t start = platform::PerformanceCounter();
    for (int pass = 0; pass < 300; ++pass)
        Frame();
    iSimulationSpeedSet(1);
    EXPECT_NEAR(static_cast<double>(platform::PerformanceCounter() - start) / 1e6, 300.0 / 75 / 4,
                1e-3);
}
