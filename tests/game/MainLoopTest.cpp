/*
 * Follows the program across engine runs: when it ends, when it starts the engine again and
 * whether it waits in between. The frame hook acts as the player, and since frame numbers begin
 * again at 1 with each run, the tests use frame 1 to notice a new one. Engine opens, windows and
 * desktop requests are then checked from outside.
 */
#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/OptMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "session/HeadlessGame.h"
#include "shell/MLCore.h"
#include "state/RunRequests.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(MainLoop, ClosingTheWindowEndsTheGameAndOpensTheShortcut) {
    GameFolder folder(GameFolder::NoGameData);
    long frames = 0;
    // The count carries over from earlier runs in the same process, so only the difference says
    // anything.
    const int opensBefore = engine::OpenCount();
    RunHeadlessProgram([&](long frame) {
        frames = frame;
        if (frame == 3) {
            CloseGameWindow();
        }
    });
    // The hook is not called again after the close request: frame 3 is the last.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine::OpenCount(), opensBefore + 1);
    EXPECT_EQ(platform::test::DesktopRequests(), std::vector<std::string>{"play.url"});
    EXPECT_TRUE(platform::test::Windows().empty());
}

// Switching to full screen ends the run; the next starts at once in the new mode, no wait.
TEST(MainLoop, ADisplayModeChangeRestartsTheEngineOnceWithoutWaiting) {
    GameFolder folder(GameFolder::NoGameData);
    bool waited = false;
    std::vector<int> modes;
    const int opensBefore = engine::OpenCount();
    RunHeadlessProgram([&](long frame) {
        if (frame == 1) {
            platform::test::SetIdleHandler([&] { waited = true; });
            // One entry is added per run, so the size of the list also tells which run the hook is
            // in.
            modes.push_back(engine::ScreenMode());
        }
        if (frame == 5 && modes.size() == 1) {
            Settings.Windowed = 0;
            RequestDisplayModeChange();
        }
        if (frame == 1 && modes.size() == 2) {
            CloseGameWindow();
        }
    });
    // 0 is the windowed mode of the first run, -1 the full screen of the second.
    EXPECT_EQ(modes, (std::vector<int>{0, -1}));
    EXPECT_EQ(engine::OpenCount(), opensBefore + 2);
    EXPECT_EQ(Shell.EngineSetup.ScreenMode, -1);
    // The requests must be cleared once served, or the program would restart again.
    EXPECT_FALSE(RunRequests.DisplayModeChange);
    EXPECT_EQ(RunRequests.RestartRequested, 0);
    EXPECT_FALSE(waited);
}

// Leaving full screen (the boss key): the new window waits minimised in the task bar until the
// player brings it back; only then does the next run start.
TEST(MainLoop, AfterLeavingFullScreenTheNextRunWaitsForThePlayer) {
    GameFolder folder(GameFolder::NoGameData);
    folder.Write("data/settings.dat", SettingsBytes(0, key::F12, 0, 0, 0));
    int runs = 0;
    bool minimisedWhileWaiting = false;
    RunHeadlessProgram([&](long frame) {
        if (frame != 1) {
            return;
        }
        ++runs;
        if (runs == 1) {
            // Called while the program waits between runs. It notes the state of the window first
            // and then activates it, as the player would; without that message the wait would not
            // end.
            platform::test::SetIdleHandler([&] {
                const auto windows = platform::test::Windows();
                minimisedWhileWaiting =
                    windows.size() == 1 && windows[0].minimised && windows[0].visible;
                platform::test::PostWindowMessage(windows[0].handle,
                                                  platform::MessageKind::Activate, 1);
            });
            // Sets up by hand what leaving full screen involves: the wish to wait minimised, the
            // minimised window and the request for another run in mode -1.
            RunRequests.MinimiseOnWait = true;
            platform::MinimiseWindow(platform::FindWindowByTitle(GameWindowTitle));
            SetRestartRequest(-1);
        } else {
            CloseGameWindow();
        }
    });
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(minimisedWhileWaiting);
    EXPECT_EQ(engine::ScreenMode(), -1);
}

} // namespace
