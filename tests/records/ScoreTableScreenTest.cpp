#include "ScoreScript.h"
#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "menus/ExitMenu.h"
#include "menus/MainMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/RecordsMenu.h"
#include "session/HeadlessGame.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>

namespace {

TStep OpenScoreTable() {
    return {[](InputPlayer& player) {
                MainMenu.Selected = 3;
                player.Tap(key::Enter);
            },
            1};
}

// The panel slides in within 33 frames and lists the ten entries in red, one under the other.
TEST(ScoreTable, OpensFromTheMainMenuAndListsTheTable) {
    GameFolder folder;
    PlayScript({OpenScoreTable(), Release(key::Enter), Frames(33), Check([] {
                    EXPECT_EQ(Screen.AppState, StateScoreTable);
                    EXPECT_EQ(RecordsMenu.Slide, 100);
                    const auto prints = engine::Prints();
                    ASSERT_EQ(prints.size(), 10u);
                    EXPECT_EQ(prints[0].text, "Anonymous1   10000");
                    EXPECT_EQ(prints[9].text, "Anonymous1    1000");
                    EXPECT_FLOAT_EQ(prints[9].x, 3.5f);
                    EXPECT_FLOAT_EQ(prints[9].y, 4.5f - 10.48f);
                    EXPECT_FLOAT_EQ(prints[0].r, 1);
                    EXPECT_FLOAT_EQ(prints[0].g, 0);
                }),
                Tap(key::Escape), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(RecordsMenu.Visible);
                })});
}

// The question opens on No, and No keeps the table; Yes clears it and the table comes back.
TEST(ScoreTable, ClearingAsksFirst) {
    GameFolder folder;
    PlayScript({Check([] {
                    Records[0].Name.Assign("Ada");
                    WriteRecordsFile();
                }),
                OpenScoreTable(), Release(key::Enter), Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateClearTable);
                    EXPECT_EQ(ExitMenu.Selected, 2);
                    EXPECT_TRUE(Printed("Clear The High"));
                }),
                Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateScoreTable);
                    EXPECT_EQ(Records[0].Name.Text(), "Ada");
                }),
                Tap(key::Enter), Tap(key::Left), Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateScoreTable);
                    EXPECT_TRUE(RecordsMenu.Visible);
                    EXPECT_EQ(Records[0].Name.Text(), "Anonymous");
                })});
    EXPECT_EQ(folder.Read("data/records.dat").substr(0, 10), "\x09"
                                                             "Anonymous");
}

TEST(ScoreTable, WebButtonOpensTheWorldTable) {
    GameFolder folder;
    PlayScript({OpenScoreTable(), Release(key::Enter), Tap(key::Right), Tap(key::Enter), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(RecordsMenu.Visible);
                })});
    EXPECT_EQ(platform::test::DesktopRequests(),
              (std::vector<std::string>{"http://www.brellomantikor.example/cgi/"
                                        "version.pl?prg=Brellomantikor&show&type=0",
                                        "play.url"}));
}

// Enter and Escape together: the question opens and stays open for its answer.
TEST(ScoreTable, TakesOneAnswerAFrame) {
    GameFolder folder;
    PlayScript(
        {OpenScoreTable(), Release(key::Enter), TapTogether(key::Enter, key::Escape), Check([] {
             EXPECT_EQ(Screen.AppState, StateClearTable);
             EXPECT_FALSE(RecordsMenu.Visible);
         })});
}

} // namespace
