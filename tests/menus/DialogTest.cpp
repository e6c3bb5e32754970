/*
 * Drives the exit question from the main menu with scripted keys and clicks, once answered with
 * Yes and once with No. Checks between the input steps read the screen state, the dialog and
 * options panels and the settings file while the game runs. The desktop requests are read after
 * the script has returned, since the shortcut is opened when the program ends.
 */
#include "engine/Inspect.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/ExitMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

// Yes ends the program, which then opens the "play.url" shortcut.
TEST(ExitDialog, YesEndsTheProgram) {
    GameFolder folder;
    PlayScript({Tap(key::Escape), Check([] {
                    EXPECT_EQ(Screen.AppState, StateExitGame);
                    EXPECT_TRUE(MeshShown(ExitMenu.Panel.Mesh));
                    const auto prints = engine::Prints();
                    ASSERT_EQ(prints.size(), 1u);
                    EXPECT_EQ(prints[0].text, "Exit The Game?");
                    EXPECT_FLOAT_EQ(prints[0].x, -5.2f);
                    EXPECT_FLOAT_EQ(prints[0].y, 2.0f);
                }),
                Tap(key::Enter), Frames(5)});
    EXPECT_EQ(platform::test::DesktopRequests(), std::vector<std::string>{"play.url"});
}

// No saves the settings and closes the options panel that was open; the next question
// starts on the answer given last.
TEST(ExitDialog, NoSavesClosesTheOptionsAndIsRemembered) {
    GameFolder folder;
    PlayScript({PointAt(100, 365), LeftClick(), Check([] {
                    ASSERT_EQ(Screen.AppState, StateOptions);
                    // With the file gone, the 18 bytes found later can only come from a save made
                    // after this point.
                    std::filesystem::remove("data/settings.dat");
                }),
                PointAt(100, 530), LeftClick(), Check([] {
                    EXPECT_EQ(Screen.AppState, StateExitGame);
                    EXPECT_TRUE(OptMenu.Visible);
                }),
                Tap(key::Right), Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(OptMenu.Visible);
                    EXPECT_FALSE(MeshShown(ExitMenu.Panel.Mesh));
                    EXPECT_EQ(SettingsFile().size(), 18u);
                }),
                Tap(key::Escape), Check([] {
                    EXPECT_EQ(Screen.AppState, StateExitGame);
                    // 2 is No: the first question was answered with Right and Enter, and the
                    // dialog opens on that answer again.
                    EXPECT_EQ(ExitMenu.Selected, 2);
                }),
                Tap(key::Escape), Check([] { EXPECT_EQ(Screen.AppState, StateMainMenu); })});
    // The script's end also closes the program, so one request is expected here although Yes was
    // never chosen.
    EXPECT_EQ(platform::test::DesktopRequests(), std::vector<std::string>{"play.url"});
}

} // namespace
