#include "FakeHttpServer.h"
#include "ScoreScript.h"
#include "engine/Inspect.h"
#include "kit/ScratchFolder.h"
#include "menus/ExitMenu.h"
#include "menus/MainMenu.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/RecordInputMenu.h"
#include "records/RecordingFormat.h"
#include "records/RecordsMenu.h"
#include "records/SubmissionFormat.h"
#include "records/WorldTable.h"
#include "scene/Watching.h"
#include "session/HeadlessGame.h"
#include "state/ReplayState.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

TStep OpenScoreTable() {
    return {[](InputPlayer& player) {
                MainMenu.Selected = 3;
                player.Tap(key::Enter);
            },
            1};
}

int TextureNumber(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = engine::FindMesh(sprite.Mesh);
    for (const engine::TextureInfo& texture : engine::Textures()) {
        if (mesh != nullptr && texture.handle == mesh->texture) {
            return texture.number;
        }
    }
    return 0;
}

// Each picture of the score table and the name entry is passed on with its own number.
TEST(ScoreTable, ItsPicturesAndTheNameEntrysCarryTheirNumbers) {
    GameFolder folder;
    PlayScript({Check([] {
        const std::pair<const TMeshSprite*, int> pictures[] = {
            {&RecordsMenu.ClearButton.BaseLayer, 1001437},
            {&RecordsMenu.ClearButton.HoverLayer, 1001436},
            {&RecordsMenu.WebButton.BaseLayer, 1001439},
            {&RecordsMenu.WebButton.HoverLayer, 1001438},
            {&RecordInputMenu.OkButton.BaseLayer, 1001913},
            {&RecordInputMenu.OkButton.HoverLayer, 1001912},
            {&RecordInputMenu.CancelButton.BaseLayer, 1001915},
            {&RecordInputMenu.CancelButton.HoverLayer, 1001914},
            {&RecordInputMenu.Panel, 1001911},
        };
        for (const auto& [picture, number] : pictures) {
            EXPECT_EQ(TextureNumber(*picture), number);
        }
    })});
}

// The panel slides in within 33 frames and lists the ten entries in red, one under the other,
// under a caption that names the side shown.
TEST(ScoreTable, OpensFromTheMainMenuAndListsTheTable) {
    GameFolder folder;
    PlayScript({OpenScoreTable(), Release(key::Enter), Frames(33), Check([] {
                    EXPECT_EQ(Screen.AppState, StateScoreTable);
                    EXPECT_EQ(RecordsMenu.Slide, 100);
                    const auto prints = engine::Prints();
                    ASSERT_EQ(prints.size(), 11u);
                    EXPECT_EQ(prints[0].text, "Anonymous1   10000");
                    EXPECT_EQ(prints[9].text, "Anonymous1    1000");
                    EXPECT_FLOAT_EQ(prints[9].x, 3.5f);
                    EXPECT_FLOAT_EQ(prints[9].y, 4.5f - 10.48f);
                    EXPECT_FLOAT_EQ(prints[0].r, 1);
                    EXPECT_FLOAT_EQ(prints[0].g, 0);
                    EXPECT_EQ(prints[10].text, "YOURS   TAB: WORLD");
                }),
                Tap(key::Escape), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_FALSE(RecordsMenu.Visible);
                })});
}

std::vector<std::string> PrintedTexts() {
    std::vector<std::string> texts;
    for (const auto& print : engine::Prints()) {
        texts.push_back(print.text);
    }
    return texts;
}

// Frames until the world side is no longer `waiting`, in real time, up to a few seconds.
std::vector<TStep> AwaitWorldAnswer(TWorldStatus waiting = TWorldStatus::Asking) {
    std::vector<TStep> steps;
    for (int i = 0; i < 500; ++i) {
        steps.push_back(Check([waiting] {
            if (WorldTable.Status == waiting) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }));
        steps.push_back(Frames(1));
    }
    return steps;
}

// Tab turns the table to the world's checked scores and back. The world side lists what the
// server sent, its highlight goes no further than its entries, and the table opens again on
// the player's own side.
TEST(ScoreTable, TabTurnsToTheWorldsCheckedScores) {
    GameFolder folder;
    FakeHttpServer server([](const std::string&) {
        return HttpReply(200, WorldListLine({7, 9500, "Ada", "Wales"}) +
                                  WorldListLine({3, 20, "Bo", ""}));
    });
    setenv("BRELLO_PUBLISHER_HOST", server.Host().c_str(), 1);
    std::vector<TStep> steps = {OpenScoreTable(), Release(key::Enter), Frames(33),
                                Tap(WorldSideKey)};
    const std::vector<TStep> await = AwaitWorldAnswer();
    steps.insert(steps.end(), await.begin(), await.end());
    steps.insert(
        steps.end(),
        {Check([] {
             EXPECT_TRUE(WorldTable.Shown);
             EXPECT_EQ(PrintedTexts(),
                       (std::vector<std::string>{"       Ada    9500", "        Bo      20",
                                                 "WORLD   TAB: YOURS"}));
         }),
         Tap(key::Down), Tap(key::Down), Tap(key::Down),
         Check([] { EXPECT_EQ(RecordsMenu.Row, 2); }), Tap(WorldSideKey), Frames(1), Check([] {
             EXPECT_FALSE(WorldTable.Shown);
             EXPECT_EQ(RecordsMenu.Row, 0);
             EXPECT_EQ(PrintedTexts().size(), 11u);
         }),
         Tap(WorldSideKey), Frames(1), Tap(key::Escape), Frames(1), OpenScoreTable(), Frames(1),
         Check([] {
             EXPECT_FALSE(WorldTable.Shown);
             EXPECT_EQ(PrintedTexts().back(), "YOURS   TAB: WORLD");
         })});
    PlayScript(steps);
    unsetenv("BRELLO_PUBLISHER_HOST");
    ASSERT_FALSE(server.Targets().empty());
    EXPECT_EQ(server.Targets()[0], "/cgi/replay.pl?list");
}

// A game from the server that this game cannot play is never watched: the caption says why.
TEST(ScoreTable, AWorldGameThisGameCannotPlayIsNotWatched) {
    TRecording otherVersion;
    otherVersion.Header.GameVersion = "0.0.1";
    const std::vector<std::uint8_t> bytes = WriteRecording(otherVersion);
    struct Case {
        std::string what, answer, caption;
    } cases[] = {
        {"another version", HttpReply(200, std::string(bytes.begin(), bytes.end())),
         "FROM ANOTHER VERSION"},
        {"no recording", HttpReply(200, "ended 9500\n"), "THE GAME DID NOT COME"},
        {"not found", HttpReply(404, "no checked recording here"), "THE GAME DID NOT COME"},
    };
    for (const Case& test : cases) {
        GameFolder folder;
        FakeHttpServer server([&](const std::string& target) {
            return target.ends_with("?list") ? HttpReply(200, WorldListLine({7, 9500, "Ada", ""}))
                                             : test.answer;
        });
        setenv("BRELLO_PUBLISHER_HOST", server.Host().c_str(), 1);
        std::vector<TStep> steps = {OpenScoreTable(), Release(key::Enter), Frames(33),
                                    Tap(WorldSideKey)};
        const std::vector<TStep> listed = AwaitWorldAnswer(TWorldStatus::Asking);
        steps.insert(steps.end(), listed.begin(), listed.end());
        steps.push_back(Tap(WatchKey));
        const std::vector<TStep> fetched = AwaitWorldAnswer(TWorldStatus::FetchingGame);
        steps.insert(steps.end(), fetched.begin(), fetched.end());
        steps.push_back(Frames(2));
        steps.push_back(Check([&] {
            EXPECT_EQ(PrintedTexts().back(), test.caption) << test.what;
            EXPECT_EQ(Screen.AppState, StateScoreTable) << test.what;
            EXPECT_FALSE(Watch.Player) << test.what;
        }));
        PlayScript(steps);
        unsetenv("BRELLO_PUBLISHER_HOST");
        EXPECT_EQ(server.Targets().back(), "/cgi/replay.pl?score=7") << test.what;
    }
}

// With no server to answer, the world side says so; the player's own side is a Tab away.
TEST(ScoreTable, TheWorldSideSaysWhenNoServerAnswers) {
    GameFolder folder;
    setenv("BRELLO_PUBLISHER_HOST", ("127.0.0.1:" + std::to_string(UnusedPort())).c_str(), 1);
    std::vector<TStep> steps = {OpenScoreTable(), Release(key::Enter), Frames(33),
                                Tap(WorldSideKey)};
    const std::vector<TStep> await = AwaitWorldAnswer();
    steps.insert(steps.end(), await.begin(), await.end());
    steps.push_back(Check([] {
        EXPECT_EQ(PrintedTexts(),
                  (std::vector<std::string>{"WORLD   TAB: YOURS", "SCORE SERVER NOT REACHED"}));
    }));
    PlayScript(steps);
    unsetenv("BRELLO_PUBLISHER_HOST");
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
