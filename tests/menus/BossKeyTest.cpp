/*
 * Plays scripted key presses through the headless game to check how the boss key behaves windowed
 * and full screen. Each test writes the settings file first, because the display mode and the key
 * binding come from it, then runs a script and looks at the window, the screen state and the
 * engine's open count. That count is read before the script starts, so the program's own start
 * adds one to it and a further engine run adds another.
 */
#include "engine/Inspect.h"
#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/MainMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "shell/MLCore.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The size test comes first so that having no window gives false instead of an index past the end.
bool GameMinimised() {
    const auto windows = platform::test::Windows();
    return windows.size() == 1 && windows[0].minimised;
}

struct TModifierCase {
    std::string Name;
    std::vector<int> Held;
    bool Fires;
};

// Tests are listed by the case's name, not its bytes.
void PrintTo(const TModifierCase& c, std::ostream* out) {
    *out << c.Name;
}

class BossKeyModifiers : public testing::TestWithParam<TModifierCase> {};

// Bound to Ctrl+F12, the key fires with exactly Ctrl held. Windowed, the game only minimises
// and goes on running.
TEST_P(BossKeyModifiers, FireOnlyWhenExactlyTheBoundOnesAreHeld) {
    const TModifierCase c = GetParam();
    GameFolder folder;
    // The last three numbers are shift, alt and ctrl, so this binds Ctrl+F12 in windowed mode.
    folder.Write("data/settings.dat", SettingsBytes(1, key::F12, 0, 0, 1));
    const int opensBefore = engine::OpenCount();
    std::vector<TStep> steps;
    for (int key : c.Held) {
        // Held keys are not let go before F12 goes down, so the game sees them together.
        steps.push_back(Hold(key));
    }
    steps.push_back(Tap(key::F12));
    steps.push_back(Frames(3));
    steps.push_back(Check([c, opensBefore] {
        EXPECT_EQ(GameMinimised(), c.Fires);
        EXPECT_EQ(engine::OpenCount(), opensBefore + 1);
        EXPECT_EQ(Screen.AppState, StateMainMenu);
    }));
    PlayScript(steps);
}

INSTANTIATE_TEST_SUITE_P(
    Held, BossKeyModifiers,
    testing::Values(TModifierCase{"LeftCtrl", {key::LeftCtrl}, true},
                    TModifierCase{"RightCtrl", {key::RightCtrl}, true},
                    TModifierCase{"None", {}, false},
                    TModifierCase{"CtrlShift", {key::LeftCtrl, key::LeftShift}, false},
                    TModifierCase{"CtrlAlt", {key::LeftCtrl, key::LeftAlt}, false}),
    CaseName);

// Full screen, the boss key ends the engine run; the next run starts only once the player
// brings the window back, and puts the main menu back on screen.
TEST(BossKey, FullScreenWaitsForThePlayerAndRestoresTheScreen) {
    GameFolder folder;
    folder.Write("data/settings.dat", SettingsBytes(0, key::F12, 0, 0, 0));
    const int opensBefore = engine::OpenCount();
    // Stays -1 if the game never waits, which makes the comparison below fail.
    int opensWhileWaiting = -1;
    PlayScript({Check([&] {
                    platform::test::SetIdleHandler([&] {
                        const auto windows = platform::test::Windows();
                        ASSERT_EQ(windows.size(), 1u);
                        EXPECT_TRUE(windows[0].minimised);
                        opensWhileWaiting = engine::OpenCount();
                        // Takes the player's part. It comes after the count is read, so that count
                        // belongs to the time before the second run.
                        platform::test::RestoreWindow(windows[0].handle);
                    });
                }),
                Tap(key::F12), Check([&] {
                    EXPECT_EQ(opensWhileWaiting, opensBefore + 1);
                    EXPECT_EQ(engine::OpenCount(), opensBefore + 2);
                    EXPECT_EQ(engine::ScreenMode(), -1);
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_TRUE(MeshShown(Scene.MenuBackground.Mesh));
                    for (int b = 1; b <= 8; ++b) {
                        EXPECT_TRUE(MeshShown(MainMenu.Button(b).BaseLayer.Mesh)) << b;
                    }
                })});
}

} // namespace
