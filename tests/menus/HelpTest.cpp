#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "platform/KeyCodes.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

TStep OpenHelp() {
    return Check([] { MainMenu.Selected = 4; });
}

int ShownPage() {
    int shown = 0;
    for (int page = 1; page <= 6; ++page) {
        if (MeshShown(HelpMenu.Pages[static_cast<std::size_t>(page - 1)].Mesh)) {
            EXPECT_EQ(shown, 0) << "two pages shown";
            shown = page;
        }
    }
    return shown;
}

// A first press of Left or Right moves the highlight to that side, the next turns the page;
// the pages wrap at both ends.
TEST(Help, LeftAndRightSelectThenTurn) {
    struct TTurn {
        int Key;
        std::uint8_t Selected, Page;
    };
    const TTurn turns[] = {{key::Left, 1, 6},  {key::Right, 2, 6}, {key::Right, 2, 1},
                           {key::Right, 2, 2}, {key::Left, 1, 2},  {key::Left, 1, 1},
                           {key::Enter, 1, 6}};
    GameFolder folder;
    std::vector<TStep> steps = {OpenHelp(), Tap(key::Enter), Check([] {
                                    EXPECT_EQ(Screen.AppState, StateHelp);
                                    EXPECT_EQ(HelpMenu.Selected, 1);
                                    EXPECT_EQ(ShownPage(), 1);
                                })};
    for (const TTurn& turn : turns) {
        steps.push_back(Tap(turn.Key));
        steps.push_back(Check([turn] {
            EXPECT_EQ(HelpMenu.Selected, turn.Selected);
            EXPECT_EQ(HelpMenu.Page, turn.Page);
            EXPECT_EQ(ShownPage(), turn.Page);
        }));
    }
    PlayScript(steps);
}

// The two buttons' hit rectangles overlap for 570 < px < 585: a click there turns forward and
// back in the same frame.
TEST(Help, AClickWhereBothButtonsOverlapLeavesThePage) {
    GameFolder folder;
    auto clicks = std::make_shared<int>();
    PlayScript({OpenHelp(), Tap(key::Enter), PointAt(577, 500),
                Check([clicks] { *clicks = SoundStarts(Scene.ButtonClickSound); }), LeftClick(),
                Check([clicks] {
                    EXPECT_EQ(HelpMenu.Page, 1);
                    EXPECT_EQ(ShownPage(), 1);
                    EXPECT_EQ(SoundStarts(Scene.ButtonClickSound), *clicks + 2);
                }),
                PointAt(700, 500), LeftClick(), Check([] { EXPECT_EQ(ShownPage(), 2); })});
}

// Opened, the panel slides in over 33 frames; closed, the page goes at once while the panel
// slides out.
TEST(Help, ClosingHidesThePageAtOnce) {
    GameFolder folder;
    PlayScript({OpenHelp(), Tap(key::Enter), Frames(33), Check([] {
                    EXPECT_EQ(HelpMenu.Slide, 100);
                    EXPECT_EQ(ShownPage(), 1);
                }),
                Tap(key::Escape), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_EQ(ShownPage(), 0);
                    EXPECT_EQ(HelpMenu.Slide, 96);
                    EXPECT_TRUE(MeshShown(HelpMenu.Panel.Mesh));
                }),
                Frames(32), Check([] { EXPECT_EQ(HelpMenu.Slide, 0); })});
}

} // namespace
