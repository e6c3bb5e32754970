// The session runner's own report and errors; what the game does in a session is checked by
// the golden scripts in tests/sessions.
#include "session/Session.h"

#include "kit/ScratchFolder.h"
#include "session/StateDump.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <sstream>

namespace {

// Feeds the script to RunSession from memory and returns everything it wrote, so that a test can
// search the whole report. The session's verdict comes back through ok, whose value on entry is
// overwritten.
std::string RunScript(const std::string& script, bool& ok) {
    std::istringstream in(script);
    std::ostringstream out;
    ok = RunSession(in, out);
    return out.str();
}

using FailingScript = std::pair<const char*, const char*>; // the script, a line of its report

// Each script fails where its report says, and runs no further.
void ExpectEachToFail(std::span<const FailingScript> scripts) {
    for (const auto& [script, error] : scripts) {
        bool ok = true;
        const std::string output = RunScript(script, ok);
        EXPECT_FALSE(ok) << script;
        // Looks for the text anywhere in the report, so a row may give just the beginning of a
        // long message.
        EXPECT_NE(output.find(error), std::string::npos) << output;
        // The right error alone is not enough: a runner that reported it and then carried on to
        // the last line would be caught here.
        EXPECT_EQ(output.find("end of script"), std::string::npos) << "the script went on";
    }
}

// Lines run at the start of their frame; the report names the frame of each, and what the
// desktop was asked to open once the game has ended.
TEST(ScriptedSession, ReportsEachLineWithItsFrame) {
    // Has to exist before the script runs and outlive it: the relative name menu.png is expected
    // to land in this folder, where the last check looks for it.
    GameFolder folder;
    bool ok = false;
    // Frames count from 1, so the dump after "wait 2" falls in frame 3, and 160 frames later the
    // screenshot falls in frame 163. Escape is tapped in that same frame and Enter three frames
    // on, in 166. The closing wait gives the game time to end, which counts as success because no
    // command follows it.
    const std::string output = RunScript("seed 7\n"
                                         "frame-ms 13.333\n"
                                         "wait 2\n"
                                         "dump\n"
                                         "wait 160\n"
                                         "screenshot menu.png\n"
                                         "key tap Escape\n"
                                         "wait 3\n"
                                         "key tap Enter\n"
                                         "wait 3\n",
                                         ok);
    EXPECT_TRUE(ok) << output;
    EXPECT_NE(output.find("frame 3: dump\n  Screen.AppState 4  Screen.MenuActive 1  "
                          "Animation.LightLevel 3\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("frame 163: screenshot menu.png"), std::string::npos) << output;
    EXPECT_NE(output.find("game ended; desktop requests: play.url"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "menu.png"));
}

// A dump's number reads back as the very value the game holds, whatever its type; integers
// stay integers.
template <typename T> void ExpectReadBack(T value) {
    // The comparison is exact, with no tolerance, so the text must carry enough digits for its
    // type. A failed read leaves zero in back, which matches none of the values passed in.
    const DumpField field = Field("Test.Value", value);
    std::istringstream in(field.Value);
    T back{};
    in >> back;
    EXPECT_EQ(back, value) << field.Value;
}

TEST(ScriptedSession, DumpNumbersReadBackExactly) {
    // 19 - 96 * 0.2L comes to about -0.2 with rounding noise in its last digits, which a shortened
    // text would lose. 1e-7L would turn into zero if it were written with six fixed decimals.
    for (const long double value : {-0.205123L, -12.2048L, 0.1L, 19 - 96 * 0.2L, 1e-7L}) {
        ExpectReadBack(value);
    }
    for (const float value : {-0.205123f, 2.56f, 1 / 3.0f}) {
        ExpectReadBack(value);
    }
    ExpectReadBack(-12.2048);
    // Seven digits are one more than a stream's default precision for floating point, which would
    // give 1.23457e+06 if the score were written as such a number.
    EXPECT_EQ(Field("Test.Score", std::int32_t{1234567}).Value, "1234567");
    // A stream writes a std::uint8_t as a character, so 11 would come out as a control character
    // unless it is widened to an integer first.
    EXPECT_EQ(Field("Test.State", std::uint8_t{11}).Value, "11");
}

// The whole name must be unique, prefix included, because that is what tells fields apart when a
// script names one. The last part may repeat: Selected belongs to four menus, and a script that
// uses it alone is refused as ambiguous.
TEST(ScriptedSession, DumpFieldNamesAreUnique) {
    std::set<std::string> names;
    for (const auto& line : DumpFieldLines()) {
        for (const DumpField& field : line) {
            EXPECT_TRUE(names.insert(field.Name).second) << field.Name;
        }
    }
}

TEST(ScriptedSession, ReportsScriptErrorsWithTheirLine) {
    GameFolder folder;
    // The scripts run one after another in the same folder and process, so each row relies on
    // RunSession starting the game afresh. The line in a message counts from 1. "seed" is accepted
    // at the top of a script, but after a wait it is an unknown command. A short field name is
    // resolved before it is reported, so AppState appears as Screen.AppState, and a pad command
    // without a number is reported against controller 1.
    const FailingScript cases[] = {
        {"wait 2\nkey tap Nokey\n", "script line 2: unknown key Nokey"},
        {"wait x\n", "script line 1: wait needs a number of frames"},
        {"wait 1\nseed 3\n", "script line 2: unknown command seed"},
        {"frame-ms 0\n", "script line 1: frame-ms needs positive numbers"},
        {"move 10\n", "script line 1: move needs a layout x and y"},
        {"release capsule 13 0 0\n",
         "script line 1: release needs capsule 1 ... 12 or enemy 1 ... 3, then X and Y"},
        {"release enemy 2 0\n",
         "script line 1: release needs capsule 1 ... 12 or enemy 1 ... 3, then X and Y"},
        {"wait 1\nexpect print \"Exit\n", "script line 2: a quote is not closed"},
        {"expect AppState = 4\n", "script line 1: expect needs a dump field, a comparison"},
        {"expect AppState == 4 5\n", "script line 1: expect needs a dump field, a comparison"},
        {"expect print\n", "script line 1: expect needs a dump field, a comparison"},
        {"expect Nothing == 4\n", "script line 1: no dump field Nothing"},
        {"expect Selected == 1\n",
         "script line 1: dump field Selected could be any of MainMenu.Selected, "
         "ExitMenu.Selected, OptMenu.Selected, HelpMenu.Selected"},
        {"expect AppState < four\n",
         "script line 1: Screen.AppState 4 and four are not both numbers"},
        {"expect sound \"sound/musmenu.wav\" == once\n",
         "script line 1: expect sound needs a count, not once"},
        {"wait 160\nkey tap Escape\nwait 2\nkey tap Enter\nwait 5\nkey tap Up\n",
         "script line 6: the game has ended before key"},
        {"wait-send x\n", "script line 1: wait-send needs a limit in seconds"},
        {"pad tap A\n", "script line 1: controller 1 is not connected"},
        {"pad connect 2\npad disconnect 1\n", "script line 2: controller 1 is not connected"},
        {"pad connect\npad tap Z\n", "script line 2: unknown controller button Z"},
        {"pad connect\npad stick 2 0\n", "script line 2: pad stick needs x and y from -1 to 1"},
        {"pad push A\n", "script line 1: pad needs connect, disconnect, down, up, tap or stick"},
    };
    ExpectEachToFail(cases);
}

// A check that does not hold fails the script at its line, with what was found.
TEST(ScriptedSession, AFailedExpectationSaysWhatWasFound) {
    GameFolder folder;
    // An expectation without a comparison means at least one, hence the ">= 1" in the messages.
    // Quoted text must match a whole entry: "Exit The Game" finds 0 although the list holds "Exit
    // The Game?". LightLevel has reached exactly 200 after 160 frames, so "< 200" fails at the
    // boundary. The newline that ends each text makes sure nothing follows the found value or the
    // list.
    const FailingScript cases[] = {
        {"wait 2\nexpect AppState == 10\nwait 5\n",
         "script line 2: expected Screen.AppState == 10, found 4\n"},
        {"wait 160\nexpect LightLevel < 200\n",
         "script line 2: expected Animation.LightLevel < 200, found 200\n"},
        {"wait 160\nkey tap Escape\nwait 2\nexpect print \"Exit The Game\"\n",
         "script line 4: expected print \"Exit The Game\" >= 1, found 0; the list holds "
         "\"Exit The Game?\"\n"},
        {"wait 2\nexpect print \"Exit The Game?\"\n",
         "script line 2: expected print \"Exit The Game?\" >= 1, found 0; the list is empty\n"},
        {"wait 2\nexpect sound \"sound/musmenu.wav\" == 2\n",
         "script line 2: expected sound \"sound/musmenu.wav\" == 2, found 1; the list holds "
         "\"sound/musmenu.wav\"\n"},
        {"wait 2\nexpect request \"play.url\"\n",
         "script line 2: expected request \"play.url\" >= 1, found 0; the list is empty\n"},
    };
    ExpectEachToFail(cases);
}

} // namespace
