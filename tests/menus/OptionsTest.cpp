/*
 * Tests the options panel by playing scripts against the headless game: display mode, music,
 * sound, country text and boss key. OpenOptionsAt opens the panel from the main menu and selects a
 * row, and Then joins that opening to the steps of the test. The checks compare the live settings,
 * the stored file, the engine's sounds and the printed rows. Values that one step records for a
 * later comparison live outside the lambdas, in shared pointers or in locals that outlast
 * PlayScript.
 */
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "shell/MLCore.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The options open from the main menu with the given row selected.
std::vector<TStep> OpenOptionsAt(std::uint8_t row) {
    // The panel must be open before the row is set, so the row is chosen in the check after Enter.
    // It is set directly, which keeps the tests of one row independent of how Up and Down move.
    return {Check([] { MainMenu.Selected = 2; }), Tap(key::Enter), Check([row] {
                ASSERT_EQ(Screen.AppState, StateOptions);
                OptMenu.Selected = row;
            })};
}

// Takes the first list by value, so the caller's steps stay unchanged. Calls can be nested, as the
// country test does.
std::vector<TStep> Then(std::vector<TStep> steps, const std::vector<TStep>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const engine::PrintInfo* PrintAt(float y) {
    // Static, because the returned pointer points into it. The next call replaces the contents, so
    // a result must be used before then.
    static std::vector<engine::PrintInfo> prints;
    prints = engine::Prints();
    for (const engine::PrintInfo& print : prints) {
        // The floats are compared exactly, so callers must pass the very value the row is printed
        // at. No match gives null, which the tests assert against before reading the text.
        if (print.y == y) {
            return &print;
        }
    }
    return nullptr;
}

TEST(Options, RowsWrapAtBothEnds) {
    GameFolder folder;
    PlayScript(
        Then(OpenOptionsAt(1), {Tap(key::Up), Check([] { EXPECT_EQ(OptMenu.Selected, 5); }),
                                Tap(key::Down), Check([] { EXPECT_EQ(OptMenu.Selected, 1); }),
                                Tap(key::Down), Check([] { EXPECT_EQ(OptMenu.Selected, 2); })}));
}

struct TSoundCase {
    std::string Name;
    int Key;
    int SoundBefore;
    int Clicks;
};

// Tests are listed by the case's name, not its bytes.
void PrintTo(const TSoundCase& c, std::ostream* out) {
    *out << c.Name;
}

class OptionsSoundRow : public testing::TestWithParam<TSoundCase> {};

// Enter clicks before the change, Left and Right after it: turning sound off is heard only
// with Enter, turning it on always.
TEST_P(OptionsSoundRow, ClicksAsTheSoundSettingAllows) {
    const TSoundCase c = GetParam();
    GameFolder folder;
    std::string bytes = SettingsBytes(1, key::F12, 0, 0, 0);
    // SettingsBytes always sets byte 1, the sound setting, to 1, so it is overwritten with the
    // starting state of the case.
    bytes[1] = static_cast<char>(c.SoundBefore);
    folder.Write("data/settings.dat", bytes);
    // Shared, because the lambdas are copied into the steps and must still see the same number. It
    // is filled once the panel is open, so clicks from opening it do not count.
    auto clicks = std::make_shared<int>();
    PlayScript(Then(OpenOptionsAt(3),
                    {Check([clicks] { *clicks = SoundStarts(Scene.ButtonClickSound); }), Tap(c.Key),
                     Check([c, clicks] {
                         EXPECT_EQ(SoundStarts(Scene.ButtonClickSound), *clicks + c.Clicks);
                         EXPECT_EQ(Settings.SoundOn, c.SoundBefore == 0 ? 1 : 0);
                         EXPECT_EQ(SettingsFile()[1], Settings.SoundOn);
                     })}));
}

// With sound on, Enter clicks while it is still on (1), but Left and Right click after it went off
// (0). With sound off, Enter clicks too early to be heard (0), and Left, after the change, is
// heard (1).
INSTANTIATE_TEST_SUITE_P(Keys, OptionsSoundRow,
                         testing::Values(TSoundCase{"EnterTurningOff", key::Enter, 1, 1},
                                         TSoundCase{"RightTurningOff", key::Right, 1, 0},
                                         TSoundCase{"LeftTurningOff", key::Left, 1, 0},
                                         TSoundCase{"EnterTurningOn", key::Enter, 0, 0},
                                         TSoundCase{"LeftTurningOn", key::Left, 0, 1}),
                         CaseName);

TEST(Options, MusicOffStopsBothMusicsAndOnStartsTheMenuMusic) {
    GameFolder folder;
    PlayScript(Then(OpenOptionsAt(2), {Check([] {
                                           EXPECT_TRUE(SoundPlaying(Scene.MenuMusic));
                                           // Started by hand so that both musics are playing;
                                           // otherwise the check that this one stopped would prove
                                           // nothing.
                                           iSoundPlayNow(Scene.GameMusic, -1);
                                       }),
                                       Tap(key::Right), Check([] {
                                           EXPECT_EQ(Settings.MusicOn, 0);
                                           EXPECT_FALSE(SoundPlaying(Scene.MenuMusic));
                                           EXPECT_FALSE(SoundPlaying(Scene.GameMusic));
                                       }),
                                       Tap(key::Left), Check([] {
                                           EXPECT_EQ(Settings.MusicOn, 1);
                                           EXPECT_TRUE(SoundPlaying(Scene.MenuMusic));
                                           EXPECT_FALSE(SoundPlaying(Scene.GameMusic));
                                       })}));
}

// The file holds the new mode at once, and exactly one new engine run starts, without
// waiting for the player, in the new mode and on the main menu.
TEST(Options, TogglingTheDisplayModeRestartsOnceInTheNewMode) {
    GameFolder folder;
    const int opensBefore = engine::OpenCount();
    bool waited = false;
    PlayScript(Then(OpenOptionsAt(1),
                    {Check([&] { platform::test::SetIdleHandler([&] { waited = true; }); }),
                     Tap(key::Right), Check([&] {
                         EXPECT_EQ(SettingsFile()[0], 0);
                         // One open for the program's own start and one for the restart; a third
                         // would mean that the mode change restarted twice.
                         EXPECT_EQ(engine::OpenCount(), opensBefore + 2);
                         EXPECT_EQ(engine::ScreenMode(), -1);
                         EXPECT_EQ(Screen.AppState, StateMainMenu);
                         EXPECT_FALSE(OptMenu.Visible);
                         EXPECT_FALSE(waited);
                     })}));
}

// Shift gives capitals; the eleventh letter, digits and space type nothing; Backspace on an
// empty text does nothing. Escape saves what was typed.
TEST(Options, TheCountryTakesLettersOnly) {
    GameFolder folder;
    std::vector<TStep> typing = {Tap(key::Backspace), Hold(key::LeftShift), Tap(key::A),
                                 Release(key::LeftShift)};
    // With the A typed before, s, d, f, g, h, j, k, l and q make ten letters; w is the eleventh
    // and is dropped.
    for (int code : {key::S, key::Digit1, key::Digit0, key::Space, key::D, key::F, key::G, key::H,
                     key::J, key::K, key::L, key::Q, key::W}) {
        typing.push_back(Tap(code));
    }
    typing.push_back(Check([] {
        EXPECT_EQ(Screen.AppState, StateOptionsCountry);
        EXPECT_EQ(EditedSettings.Country.Text(), "Asdfghjklq");
    }));
    // Takes off the q, so nine letters are left to save.
    typing.push_back(Tap(key::Backspace));
    typing.push_back(Tap(key::Escape));
    typing.push_back(Check([] {
        EXPECT_EQ(Screen.AppState, StateMainMenu);
        // Byte 3 holds the length, 9, and the letters follow. The literal is split because A is a
        // hex digit and would otherwise become part of the \x09 escape.
        EXPECT_EQ(SettingsFile().substr(3, 10), std::string("\x09"
                                                            "Asdfghjkl"));
    }));
    PlayScript(Then(OpenOptionsAt(4), Then({Tap(key::Enter)}, typing)));
}

// Shift and Ctrl held while F5 is pressed: the binding and the row text list the modifiers
// in the order Ctrl, Alt, Shift.
TEST(Options, ANewBossKeyTakesTheHeldModifiers) {
    GameFolder folder;
    PlayScript(Then(OpenOptionsAt(5),
                    {Tap(key::Enter), Hold(key::LeftShift), Hold(key::LeftCtrl), Check([] {
                         EXPECT_EQ(Screen.AppState, StateOptionsBossKey);
                         // -7.8 is the height at which the boss-key row is printed; the question
                         // mark holds the place of the key still to be pressed.
                         const engine::PrintInfo* row = PrintAt(-7.8f);
                         ASSERT_NE(row, nullptr);
                         EXPECT_EQ(row->text, "CTRL+SHIFT+?");
                     }),
                     Tap(key::F5), Release(key::LeftShift), Release(key::LeftCtrl), Check([] {
                         EXPECT_EQ(Screen.AppState, StateOptions);
                         // Only the boss-key record, from byte 14 on, is compared: F5 with shift
                         // 1, alt 0 and ctrl 1.
                         EXPECT_EQ(SettingsFile().substr(14),
                                   SettingsBytes(1, key::F5, 1, 0, 1).substr(14));
                         const engine::PrintInfo* row = PrintAt(-7.8f);
                         ASSERT_NE(row, nullptr);
                         EXPECT_EQ(row->text, "CTRL+SHIFT+F5");
                     })}));
}

// A key without a name can still be bound; the row is then printed with an empty text, not left
// out.
TEST(Options, NumLockBindsWithAnEmptyName) {
    GameFolder folder;
    PlayScript(Then(OpenOptionsAt(5), {Tap(key::Enter), Tap(key::NumLock), Check([] {
                                           EXPECT_EQ(Settings.BossKey, key::NumLock);
                                           const engine::PrintInfo* row = PrintAt(-7.8f);
                                           ASSERT_NE(row, nullptr);
                                           EXPECT_EQ(row->text, "");
                                       })}));
}

struct TNoBindCase {
    std::string Name;
    int Key;
    std::uint8_t StateAfter;
};

// Tests are listed by the case's name, not its bytes.
void PrintTo(const TNoBindCase& c, std::ostream* out) {
    *out << c.Name;
}

class OptionsBossKeyWait : public testing::TestWithParam<TNoBindCase> {};

TEST_P(OptionsBossKeyWait, KeysThatBindNothing) {
    const TNoBindCase c = GetParam();
    GameFolder folder;
    PlayScript(Then(OpenOptionsAt(5), {Tap(key::Enter), Tap(c.Key), Check([c] {
                                           // Both Settings and EditedSettings must keep F12, so a
                                           // key taken into only one of them is caught too.
                                           EXPECT_EQ(Settings.BossKey, key::F12);
                                           EXPECT_EQ(EditedSettings.BossKey, key::F12);
                                           EXPECT_EQ(Screen.AppState, c.StateAfter);
                                       })}));
}

// Enter, Escape, Up and Down end the wait and go back to the panel; Space, Left and Right are
// ignored and the wait goes on.
INSTANTIATE_TEST_SUITE_P(Keys, OptionsBossKeyWait,
                         testing::Values(TNoBindCase{"Enter", key::Enter, StateOptions},
                                         TNoBindCase{"Escape", key::Escape, StateOptions},
                                         TNoBindCase{"Space", key::Space, StateOptionsBossKey},
                                         TNoBindCase{"Up", key::Up, StateOptions},
                                         TNoBindCase{"Down", key::Down, StateOptions},
                                         TNoBindCase{"Left", key::Left, StateOptionsBossKey},
                                         TNoBindCase{"Right", key::Right, StateOptionsBossKey}),
                         CaseName);

} // namespace
