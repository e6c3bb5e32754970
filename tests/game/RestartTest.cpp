// Full screen, the boss key (or another program taking the focus) ends the engine run; when the
// player brings the game back, the screen is as they left it.
#include "engine/Coordinates.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuActions.h"
#include "menus/OptMenu.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/RecordsMenu.h"
#include "session/HeadlessGame.h"
#include "shell/MLCore.h"
#include "state/RunRequests.h"
#include "state/ScreenState.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr long FadeOver = 160;   // the first frame after the start-up fade
constexpr long LevelBuilt = 200; // a new game started after the fade is in play by then

const engine::MeshInfo* Mesh(const TMeshSprite& sprite) {
    return engine::FindMesh(sprite.Mesh);
}

bool Shown(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = Mesh(sprite);
    return mesh != nullptr && mesh->visible;
}

int TextureNumber(const TMeshSprite& sprite) {
    for (const engine::TextureInfo& texture : engine::Textures()) {
        if (texture.handle == Mesh(sprite)->texture) {
            return texture.number;
        }
    }
    return 0;
}

// The game runs full screen with the boss key F12; `start`, when given, runs at the end of the
// start-up fade. At frame `leaveAt` of the first run, `before` sets the scene up and the game is
// left: by the boss key, or by another program taking the focus. The player brings it back at
// once; at frame `lookAt` of that run `after` looks.
struct Leaving {
    long leaveAt = FadeOver;
    std::function<void()> start;
    std::function<void()> before;
    bool focusLost = false;
    long lookAt = 2;
    std::function<void()> after;
    std::uint32_t seed = 1;
};

void LeaveAndComeBack(const Leaving& leaving) {
    GameFolder folder;
    folder.Write("data/settings.dat", SettingsBytes(0, key::F12, 0, 0, 0));
    platform::test::SetIdleHandler([] {
        for (const platform::test::WindowState& window : platform::test::Windows()) {
            if (window.minimised) {
                platform::test::RestoreWindow(window.handle);
            }
        }
    });
    int runs = 0;
    RunHeadlessProgram(
        [&](long frame) {
            runs += frame == 1 ? 1 : 0;
            if (runs == 1 && frame == FadeOver && leaving.start) {
                leaving.start();
            }
            if (runs == 1 && frame == leaving.leaveAt) {
                leaving.before();
                if (leaving.focusLost) {
                    platform::test::PostWindowMessage(platform::FindWindowByTitle(GameWindowTitle),
                                                      platform::MessageKind::ActivateApp, 0);
                } else {
                    engine::PressKey(key::F12);
                }
            } else if (runs == 2 && frame == 1) {
                engine::ReleaseKey(key::F12);
            } else if (runs == 2 && frame == leaving.lookAt) {
                leaving.after();
                CloseGameWindow();
            }
        },
        leaving.seed);
    EXPECT_EQ(runs, 2) << "the game came back once";
}

struct PanelCase {
    const char* name;
    std::uint8_t state;
    std::function<void()> open;
    std::function<bool()> visible; // the panel's own flag
    std::function<int()> slide;
    const TMeshSprite* panel;
    float homeX; // layout x of the panel's centre when fully in
    bool focusLost;
};

void OpenOptionsAt(std::uint8_t row, std::uint8_t state) {
    ToggleOptions();
    OptMenu.Selected = row;
    Screen.AppState = state;
}

// Every panel comes back open and slid in, its state's keys acting on what the player sees. The
// boss key cannot leave state 9 (it is the key being chosen), but losing the focus can.
TEST(Restart, AnOpenPanelComesBackOpen) {
    const auto options = [] { return OptMenu.Visible; };
    const auto optionsSlide = [] { return OptMenu.Slide; };
    const PanelCase cases[] = {
        {"options", StateOptions, ToggleOptions, options, optionsSlide, &OptMenu.Panel, 575, false},
        {"help", StateHelp, ToggleHelp, [] { return HelpMenu.Visible; },
         [] { return HelpMenu.Slide; }, &HelpMenu.Panel, 575, false},
        {"typing the country", StateOptionsCountry, [] { OpenOptionsAt(4, StateOptionsCountry); },
         options, optionsSlide, &OptMenu.Panel, 575, false},
        {"waiting for a boss key", StateOptionsBossKey,
         [] { OpenOptionsAt(5, StateOptionsBossKey); }, options, optionsSlide, &OptMenu.Panel, 575,
         true},
        {"score table", StateScoreTable, ToggleScoreTable, [] { return RecordsMenu.Visible; },
         [] { return RecordsMenu.Slide; }, &RecordsMenu.Panel, 570, false},
    };
    for (const PanelCase& test : cases) {
        SCOPED_TRACE(test.name);
        Leaving leaving;
        leaving.before = test.open;
        leaving.focusLost = test.focusLost;
        leaving.after = [&] {
            EXPECT_EQ(Screen.AppState, test.state);
            EXPECT_TRUE(test.visible());
            EXPECT_EQ(test.slide(), 100);
            ASSERT_TRUE(Shown(*test.panel));
            EXPECT_FLOAT_EQ(coords::LayoutXFromWorld(Mesh(*test.panel)->x), test.homeX);
        };
        LeaveAndComeBack(leaving);
    }
}

// A question comes back with its panel and buttons under the printed question.
TEST(Restart, AnOpenQuestionComesBackOnScreen) {
    const std::pair<std::uint8_t, std::function<void()>> cases[] = {
        {StateExitGame, [] { MainMenu.OpenExitDialog(); }},
        {StateClearTable,
         [] {
             ToggleScoreTable();
             AskClearTable();
         }},
    };
    for (const auto& [state, open] : cases) {
        SCOPED_TRACE(int{state});
        Leaving leaving;
        leaving.before = open;
        leaving.after = [&] {
            EXPECT_EQ(Screen.AppState, state);
            EXPECT_TRUE(Shown(ExitMenu.Panel));
            EXPECT_TRUE(Shown(ExitMenu.YesButton.BaseLayer));
            EXPECT_TRUE(Shown(ExitMenu.NoButton.BaseLayer));
        };
        LeaveAndComeBack(leaving);
    }
}

// In play the boss key pauses first. The level keeps the background it was drawn with, and
// only a creature still in play shows its explosion again.
TEST(Restart, PlayComesBackAsItWasLeft) {
    bool anotherBackdrop = false; // the seeds draw some other background than the first
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        int backdrop = 0;
        Leaving leaving;
        leaving.seed = seed;
        leaving.start = StartNewGame;
        leaving.leaveAt = LevelBuilt;
        leaving.before = [&] {
            ASSERT_EQ(Screen.AppState, StatePlay);
            backdrop = TextureNumber(Game.Backdrop);
            Game.Enemies[0].Explosion.Active = true; // a creature just shot down
            Game.Enemies[1].Active = true;           // one in play, bursting
            Game.Enemies[1].Explosion.Active = true;
        };
        leaving.after = [&] {
            EXPECT_EQ(Screen.AppState, StatePaused);
            EXPECT_EQ(TextureNumber(Game.Backdrop), backdrop);
            EXPECT_FALSE(Shown(Game.Enemies[0].Explosion.Sprite));
            EXPECT_TRUE(Shown(Game.Enemies[1].Explosion.Sprite));
        };
        LeaveAndComeBack(leaving);
        anotherBackdrop = anotherBackdrop || backdrop != 1004060;
    }
    EXPECT_TRUE(anotherBackdrop);
}

} // namespace
