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

TEST(ScriptedSession, ReportsScriptErrorsWithTheirLine) {
    ScratchFolder folder(true);
    const std::pair<const char*, const char*> cases[] = {
        {"wait 2\nkey tap Nokey\n", "script line 2: unknown key Nokey"},
        {"wait x\n", "script line 1: wait needs a number of frames"},
        {"wait 1\nseed 3\n", "script line 2: unknown command seed"},
        {"frame-ms 0\n", "script line 1: frame-ms needs positive numbers"},
        {"move 10\n", "script line 1: move needs a layout x and y"},
        {"release capsule 13 0 0\n",
         "script line 1: release needs capsule 1 ... 12 or enemy 1 ... 3, then X and Y"},
        {"release enemy 2 0\n",
         "script line 1: release needs capsule 1 ... 12 or enemy 1 ... 3, then X and Y"},
    };
    for (const auto& [script, error] : cases) {
        bool ok = true;
        const std::string output = RunScript(script, ok);
        EXPECT_FALSE(ok) << script;
        EXPECT_NE(output.find(error), std::string::npos) << output;
    }
}

} // namespace

// Capsules let loose over the paddle are caught and show their effects in the game block; a
// creature shows with its hit points.
TEST(ScriptedSession, ReleasedCapsulesAndCreaturesShowInTheGameBlock) {
    ScratchFolder folder(true);
    bool ok = false;
    const std::string output = RunScript("seed 7\n"
                                         "wait 170\n"
                                         "key tap Enter\n" // a new game
                                         "wait 40\n"
                                         "release capsule 2 0 -7\n"
                                         "release capsule 6 1 -6\n"
                                         "release capsule 11 -1 -5\n"
                                         "release enemy 3 4 5\n"
                                         "wait 1\n"
                                         "dump\n"
                                         "wait 40\n"
                                         "dump\n",
                                         ok);
    EXPECT_TRUE(ok) << output;
    const std::size_t later = output.find("frame 252: dump");
    ASSERT_NE(later, std::string::npos) << output;
    const std::string before = output.substr(0, later), after = output.substr(later);
    EXPECT_NE(before.find("  capsule: Kind 2  X 0  Y -7.154\n"), std::string::npos) << output;
    EXPECT_NE(before.find("  capsule: Kind 11  X -1"), std::string::npos) << output;
    EXPECT_NE(before.find("  enemy: Kind 3  X 4  Y 5.1"), std::string::npos) << output;
    EXPECT_EQ(after.find("capsule:"), std::string::npos) << output; // all three caught
    EXPECT_NE(after.find("TimeLeft 305"), std::string::npos) << output;
    EXPECT_NE(after.find("Effect 6"), std::string::npos) << output;
    EXPECT_NE(after.find("  ball 3: "), std::string::npos) << output;
    EXPECT_NE(after.find("HitPoints 4"), std::string::npos) << output;
}
