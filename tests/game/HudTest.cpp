/*
 * Checks the head-up display through the text the engine was asked to print, not through pixels. A
 * helper runs the whole game, sets state and counters in one frame and collects the prints in the
 * next. The tests then compare text, place, size and colour with the expected values.
 */
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

// 75.9 gives 1 minute and 15 seconds, the fraction dropped rather than rounded. -5.5 is cut to -5,
// which still gets the leading zero of a number below ten, hence 00:0-5.
TEST(Hud, TimeTextIsMinutesAndSecondsCutTowardZero) {
    const std::pair<long double, const char*> cases[] = {
        {75.9L, "01:15"}, {9.5L, "00:09"}, {10.0L, "00:10"}, {9.99L, "00:09"},
        {0, "00:00"},     {3600, "60:00"}, {-5.5L, "00:0-5"} /* as the clock reads past zero */};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeText(seconds), text) << static_cast<double>(seconds);
    }
}

struct HudCase {
    std::uint8_t state;
    bool gameOver;
    long double timeLeft;
    float grey; // colour of the counters, or -1 when nothing is printed
};

// Head-up display prints of the frame after the state was set, once the start-up fade is over.
std::vector<engine::PrintInfo> HudPrints(const HudCase& hud) {
    GameFolder folder;
    std::vector<engine::PrintInfo> prints;
    RunHeadlessProgram([&](long frame) {
        // The hook runs before the frame's own work, so values set at 160 are first drawn in that
        // frame and can be read at 161. By 160 the fade of about 150 frames is over.
        if (frame == 160) {
            Screen.AppState = hud.state;
            Game.GameOver = hud.gameOver;
            Game.TimeLeft = hud.timeLeft;
            Game.SetScore(4321);
            Game.SetLives(3);
            Game.SetMissiles(12);
            Game.SetLevel(5);
        } else if (frame == 161) {
            for (const engine::PrintInfo& print : engine::Prints()) {
                // Text in other fonts is left out, so the number of prints is the number of
                // counters.
                if (print.font == Scene.HudFont) {
                    prints.push_back(print);
                }
            }
            CloseGameWindow();
        }
    });
    return prints;
}

TEST(Hud, PrintsTheFiveCountersInPlayPauseAndTheExitQuestion) {
    const HudCase cases[] = {{StatePlay, false, 75.9L, 1.0f},
                             {StatePaused, false, 75.9L, 0.5f},
                             {StateExitToMenu, false, 75.9L, 1.0f},
                             {StatePlay, true, 75.9L, -1},
                             {StateMainMenu, false, 75.9L, -1}};
    for (const HudCase& hud : cases) {
        const auto prints = HudPrints(hud);
        SCOPED_TRACE(int{hud.state});
        // A negative grey marks the cases without counters: play after the game is over, and the
        // main menu.
        if (hud.grey < 0) {
            EXPECT_TRUE(prints.empty());
            continue;
        }
        ASSERT_EQ(prints.size(), 5u);
        // Listed in printing order: score, lives, missiles, level, clock. The score moves left by
        // 0.35 for each digit, so 4321 starts at 5 - 1.4 = 3.6.
        const std::tuple<const char*, float, float> expected[] = {{"4321", 5 - 0.35f * 4, 11.2f},
                                                                  {"3", -12.1f, 11.2f},
                                                                  {"12", -0.7f, 11.25f},
                                                                  {"5", 14.2f, 11.3f},
                                                                  {"01:15", -9, 11.2f}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(prints[i].text, std::get<0>(expected[i]));
            EXPECT_FLOAT_EQ(prints[i].x, std::get<1>(expected[i]));
            EXPECT_FLOAT_EQ(prints[i].y, std::get<2>(expected[i]));
            EXPECT_FLOAT_EQ(prints[i].sx, 0.5f);
            EXPECT_FLOAT_EQ(prints[i].r, hud.grey);
            EXPECT_FLOAT_EQ(prints[i].g, hud.grey);
        }
    }
}

TEST(Hud, TheClockBlinksRedUnderTenSeconds) {
    // 9.5 is under the limit and leaves room for the clock to run on a little and still print
    // 00:09.
    const auto prints = HudPrints({StatePlay, false, 9.5L, 1.0f});
    ASSERT_EQ(prints.size(), 5u);
    EXPECT_EQ(prints[4].text, "00:09");
    EXPECT_FLOAT_EQ(prints[4].r, 1.0f);
    EXPECT_LT(prints[4].g, 1.0f); // the blink has moved away from white
    // Green and blue drop together while red stays full, so the colour moves towards red and no
    // other hue.
    EXPECT_FLOAT_EQ(prints[4].g, prints[4].b);
}

} // namespace
