#include "menus/MainMenu.h"

#include "engine/Inspect.h"
#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/HelpMenu.h"
#include "menus/OptMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "session/HeadlessGame.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The start-up fade takes 149 frames; keys, clicks and the boss key pressed during it do
// nothing, and their presses are gone when it ends.
TEST(MenuRouting, NothingRoutesDuringTheStartUpFade) {
    GameFolder folder;
    InputPlayer player;
    RunHeadlessProgram([&player](long frame) {
        player.StartFrame(frame);
        if (frame <= 149) {
            EXPECT_EQ(Screen.AppState, StateMainMenu);
            EXPECT_EQ(MainMenu.Selected, 1);
            for (int code : {key::Escape, key::Down, key::Enter, key::F12}) {
                player.Tap(code);
            }
            player.MoveTo(100, 345);
            player.Click(0);
        } else {
            EXPECT_EQ(Screen.AppState, StateMainMenu);
            EXPECT_EQ(MainMenu.Selected, 1);
            EXPECT_FALSE(platform::test::Windows()[0].minimised);
            CloseGameWindow();
        }
    });
}

struct TMoveCase {
    std::uint8_t From;
    bool Up;
    std::uint8_t To;
};

// Keyboard order from the top: 8, 7, 1 ... 6, without wrapping; every press plays the move
// sound, also when the selection stays.
TEST(MainMenu, UpAndDownFollowTheKeyboardOrder) {
    const TMoveCase cases[] = {{1, true, 7},  {7, true, 8},  {8, true, 8},  {8, false, 7},
                               {7, false, 1}, {1, false, 2}, {5, false, 6}, {6, false, 6},
                               {6, true, 5},  {3, true, 2}};
    GameFolder folder;
    std::vector<TStep> steps;
    for (const TMoveCase& c : cases) {
        auto starts = std::make_shared<int>();
        steps.push_back(Check([c, starts] {
            MainMenu.Selected = c.From;
            *starts = SoundStarts(Scene.MenuMoveSound);
        }));
        steps.push_back(Tap(c.Up ? key::Up : key::Down));
        steps.push_back(Check([c, starts] {
            EXPECT_EQ(MainMenu.Selected, c.To) << int{c.From} << (c.Up ? " up" : " down");
            EXPECT_EQ(SoundStarts(Scene.MenuMoveSound), *starts + 1);
        }));
    }
    PlayScript(steps);
}

struct THoverCase {
    std::string Name;
    int Windowed;
    int X, Y;
    std::uint8_t Selected;
};

// Tests are listed by the case's name, not its bytes.
void PrintTo(const THoverCase& c, std::ostream* out) {
    *out << c.Name;
}

class MainMenuHover : public testing::TestWithParam<THoverCase> {};

// Where two hit bands overlap the later button wins; the column's bands reach 20 pixels
// past the pictures. Windowed, the game reads the desktop cursor; full screen, the engine's.
TEST_P(MainMenuHover, ThePointerSelectsTheButtonUnderIt) {
    const THoverCase c = GetParam();
    GameFolder folder;
    folder.Write("data/settings.dat", SettingsBytes(c.Windowed, key::F12, 0, 0, 0));
    PlayScript({Check([] { MainMenu.Selected = 4; }), PointAt(c.X, c.Y),
                Check([c] { EXPECT_EQ(MainMenu.Selected, c.Selected); })});
}

INSTANTIATE_TEST_SUITE_P(Points, MainMenuHover,
                         testing::Values(THoverCase{"Overlap", 1, 100, 345, 2},
                                         THoverCase{"WideBand", 1, 360, 320, 1},
                                         THoverCase{"OverlapFullScreen", 0, 100, 345, 2},
                                         THoverCase{"WideBandFullScreen", 0, 360, 320, 1},
                                         THoverCase{"TellAFriend", 1, 60, 100, 7},
                                         THoverCase{"Subscribe", 1, 60, 30, 8},
                                         THoverCase{"CornerOverlap", 1, 60, 50, 8},
                                         THoverCase{"SiteFullScreen", 0, 100, 490, 5}),
                         CaseName);

// Windowed, the desktop cursor is hidden over the game and shown again outside it.
TEST(MainMenu, TheDesktopCursorShowsOnlyOutsideTheWindow) {
    GameFolder folder;
    PlayScript({PointAt(400, 300), Check([] {
                    EXPECT_FALSE(platform::test::SystemCursorShown());
                    const platform::Rect rect =
                        platform::WindowRect(platform::FindWindowByTitle("Brellomantikor"));
                    platform::test::SetCursorPos(rect.right + 5, rect.bottom + 5);
                }),
                Frames(1), Check([] { EXPECT_TRUE(platform::test::SystemCursorShown()); })});
}

// A click acts only on the selected button: after the keyboard moved the selection away, a
// click on the old button does nothing until the pointer moves again.
TEST(MainMenu, AClickActsOnlyOnTheSelectedButton) {
    GameFolder folder;
    PlayScript({PointAt(100, 345), Tap(key::Down), LeftClick(), Check([] {
                    EXPECT_EQ(MainMenu.Selected, 3);
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(OptMenu.Visible);
                }),
                PointAt(100, 346), LeftClick(), Check([] {
                    EXPECT_EQ(MainMenu.Selected, 2);
                    EXPECT_EQ(Screen.AppState, StateOptions);
                    EXPECT_TRUE(OptMenu.Visible);
                })});
}

// Opening one panel closes the other; the mouse reaches the main menu from a panel.
TEST(MainMenu, OpeningOnePanelClosesTheOther) {
    GameFolder folder;
    PlayScript({Check([] { MainMenu.Selected = 4; }), Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateHelp);
                    EXPECT_TRUE(HelpMenu.Visible);
                    std::filesystem::remove("data/settings.dat");
                }),
                PointAt(100, 365), LeftClick(), Check([] {
                    EXPECT_EQ(Screen.AppState, StateOptions);
                    EXPECT_TRUE(OptMenu.Visible);
                    EXPECT_FALSE(HelpMenu.Visible);
                }),
                PointAt(100, 445), LeftClick(), Check([] {
                    EXPECT_EQ(Screen.AppState, StateHelp);
                    EXPECT_TRUE(HelpMenu.Visible);
                    EXPECT_FALSE(OptMenu.Visible);
                    EXPECT_EQ(SettingsFile().size(), 18u) << "closing the options saves";
                }),
                PointAt(100, 446), LeftClick(), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(HelpMenu.Visible);
                })});
}

// A new game hides the menu and starts level 1 in the same frame, after the options panel was
// closed and saved.
TEST(MainMenu, ANewGameStartsLevelOne) {
    GameFolder folder;
    PlayScript(
        {Check([] { std::filesystem::remove("data/settings.dat"); }), Tap(key::Enter), Check([] {
             EXPECT_EQ(Screen.AppState, StatePlay);
             EXPECT_FALSE(Screen.MenuActive);
             EXPECT_FALSE(MeshShown(Scene.MenuBackground.Mesh));
             EXPECT_FALSE(MeshShown(MainMenu.Button(1).BaseLayer.Mesh));
             EXPECT_FALSE(SoundPlaying(Scene.MenuMusic));
             EXPECT_EQ(SettingsFile().size(), 18u);
         })});
}

struct TLinkCase {
    std::string Name;
    int X, Y;
    std::string Target;
};

// Tests are listed by the case's name, not its bytes.
void PrintTo(const TLinkCase& c, std::ostream* out) {
    *out << c.Name;
}

class MainMenuLinks : public testing::TestWithParam<TLinkCase> {};

// A web link while the options are open: the settings are saved, the panel closes, the game
// stays on the main menu and the desktop opens the page or the prepared mail.
TEST_P(MainMenuLinks, SaveCloseTheOptionsAndOpenTheirTarget) {
    const TLinkCase c = GetParam();
    GameFolder folder;
    PlayScript({PointAt(100, 365), LeftClick(), Check([] {
                    ASSERT_EQ(Screen.AppState, StateOptions);
                    std::filesystem::remove("data/settings.dat");
                }),
                PointAt(c.X, c.Y), LeftClick(), Check([c] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(OptMenu.Visible);
                    EXPECT_EQ(SettingsFile().size(), 18u);
                    EXPECT_EQ(platform::test::DesktopRequests(),
                              std::vector<std::string>{c.Target});
                    EXPECT_TRUE(platform::test::Windows()[0].minimised);
                })});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MainMenuLinks,
    testing::Values(
        TLinkCase{"Site", 100, 490, "http://www.brellomantikor.example/"},
        TLinkCase{"Subscribe", 60, 30, "http://www.brellomantikor.example/subscribe"},
        TLinkCase{"Mail", 60, 100,
                  "mailto:?subject=%20The%20Best%20Free%20Games%20%E2%80%93%20Try%20it%20now%21"
                  "&body=Hello%2C%20take%20a%20look%20at%20the%20real%20free%20games%3A%20"
                  "www.brellomantikor.example"}),
    CaseName);

} // namespace
