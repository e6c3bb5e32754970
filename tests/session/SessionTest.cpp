#include "Session.h"

#include "game/HeadlessGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string RunScript(const std::string& script, bool& ok) {
    std::istringstream in(script);
    std::ostringstream out;
    ok = RunSession(in, out);
    return out.str();
}

// A replay shows the fade, the menu it opens on, and what the player's keys did.
TEST(ScriptedSession, ReplaysInputsFrameByFrameAndReportsWhatHappened) {
    ScratchFolder folder(true);
    bool ok = false;
    const std::string output = RunScript("seed 7\n"
                                         "frame-ms 13.333\n"
                                         "wait 2\n"
                                         "dump\n"
                                         "wait 160\n"
                                         "screenshot menu.png\n"
                                         "key tap Escape\n"
                                         "wait 3\n"
                                         "dump\n"
                                         "key tap Enter\n"
                                         "wait 3\n",
                                         ok);
    EXPECT_TRUE(ok) << output;
    EXPECT_NE(
        output.find(
            "frame 3: dump\n  Screen.AppState 4  Screen.MenuActive 1  Animation.LightLevel 3"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("sounds started: sound\\musmenu.wav x1"), std::string::npos) << output;
    EXPECT_NE(output.find("frame 163: screenshot menu.png"), std::string::npos) << output;
    EXPECT_NE(output.find("AppState 10"), std::string::npos) << output; // the exit question
    EXPECT_NE(output.find("\"Exit The Game?\""), std::string::npos) << output;
    // Yes is the answer the dialog offers first: the game ends and opens its shortcut.
    EXPECT_NE(output.find("game ended; desktop requests: play.url"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "menu.png"));
}

// The score table's lines are in every dump; waiting for a send when none runs ends at once.
TEST(ScriptedSession, DumpsTheScoreTableAndWaitsOnlyForARunningSend) {
    ScratchFolder folder(true);
    bool ok = false;
    const std::string output = RunScript("wait 160\n"
                                         "key tap Down\n"
                                         "wait 1\n"
                                         "key tap Down\n"
                                         "wait 1\n"
                                         "key tap Enter\n"
                                         "wait-send 30\n"
                                         "dump\n",
                                         ok);
    EXPECT_TRUE(ok) << output;
    EXPECT_NE(output.find(": wait-send ended in state 11"), std::string::npos) << output;
    EXPECT_NE(output.find("score table (visible 1"), std::string::npos) << output;
    EXPECT_NE(output.find("\"Anonymous1    1000\""), std::string::npos) << output;
    EXPECT_NE(output.find("name entry: name \"\" country \"\""), std::string::npos) << output;
}

TEST(ScriptedSession, ReportsScriptErrorsWithTheirLine) {
    ScratchFolder folder(true);
    const std::pair<const char*, const char*> cases[] = {
        {"wait 2\nkey tap Nokey\n", "script line 2: unknown key Nokey"},
        {"wait x\n", "script line 1: wait needs a number of frames"},
        {"wait 1\nseed 3\n", "script line 2: unknown command seed"},
        {"frame-ms 0\n", "script line 1: frame-ms needs positive numbers"},
        {"move 10\n", "script line 1: move needs a layout x and y"},
        {"wait-send x\n", "script line 1: wait-send needs a limit in seconds"},
    };
    for (const auto& [script, error] : cases) {
        bool ok = true;
        const std::string output = RunScript(script, ok);
        EXPECT_FALSE(ok) << script;
        EXPECT_NE(output.find(error), std::string::npos) << output;
    }
}

} // namespace
