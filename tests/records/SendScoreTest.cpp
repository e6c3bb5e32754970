#include "FakeHttpServer.h"
#include "ScoreScript.h"
#include "ScoreStore.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "platform/KeyCodes.h"
#include "records/ConnThrd.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "records/SubmissionFormat.h"
#include "server/ServerProcess.h"
#include "session/HeadlessGame.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace std::chrono_literals;

void PointGameAt(const std::string& host) {
    setenv("BRELLO_PUBLISHER_HOST", host.c_str(), 1);
}

std::string LocalHost(int port) {
    return "127.0.0.1:" + std::to_string(port);
}

class SendScore : public testing::Test {
  protected:
    void TearDown() override { unsetenv("BRELLO_PUBLISHER_HOST"); }

    std::vector<scoreserver::StoredScore> ServerTable() {
        scoreserver::ScoreStore store((Db.Path() / "scores.db").string());
        return store.Best(10);
    }

    TempFolder Db;
};

// Yes sends the record to the real score server; the table is shown with the menu music.
TEST_F(SendScore, ARecordSentIsHeldByTheServer) {
    ServerProcess server(Db.Path() / "scores.db");
    PointGameAt(LocalHost(server.Port()));
    GameFolder folder;
    PlayScript(Join({EnterRecord(9500, "Ada", "Wales"),
                     {Tap(key::Enter), Check([] { EXPECT_EQ(Screen.AppState, StateSending); })},
                     UntilSendEnds(20s),
                     {Frames(1), Check([] {
                          EXPECT_EQ(Screen.AppState, StateScoreTable);
                          EXPECT_TRUE(RecordsMenu.Visible);
                          EXPECT_TRUE(Screen.MenuActive);
                          EXPECT_TRUE(Printed("       Ada    9500"));
                          EXPECT_TRUE(SoundPlaying(Scene.MenuMusic));
                          EXPECT_EQ(Game.GetScore(), 0);
                      })}}));
    EXPECT_TRUE(LastWait.SawPleaseWait);
    const auto table = ServerTable();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "Ada");
    EXPECT_EQ(table[0].score, 9500);
    EXPECT_EQ(table[0].country, "Wales");
}

// With no server, "Can't connect" comes within the connect time-out; Yes tries again once the
// server is up, and the record gets there.
TEST_F(SendScore, NoServerAsksToRepeatAndYesRetries) {
    PointGameAt(LocalHost(UnusedPort()));
    std::optional<ServerProcess> server;
    GameFolder folder;
    PlayScript(Join({EnterRecord(9500, "Ada", ""),
                     {Tap(key::Enter)},
                     UntilSendEnds(10s),
                     {Frames(1), Check([&] {
                          EXPECT_EQ(Screen.AppState, StateSendFailed);
                          EXPECT_LT(LastWait.Took, std::chrono::seconds(ConnectSeconds) + 2s);
                          EXPECT_TRUE(Printed("Can't connect"));
                          EXPECT_TRUE(Printed("to server! Repeat?"));
                          server.emplace(Db.Path() / "scores.db");
                          PointGameAt(LocalHost(server->Port()));
                      }),
                      Tap(key::Enter), Check([] { EXPECT_EQ(Screen.AppState, StateSending); })},
                     UntilSendEnds(20s),
                     {Check([] { EXPECT_EQ(Screen.AppState, StateScoreTable); })}}));
    const auto table = ServerTable();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "Ada");
}

// A server that takes the connection and never answers: the failure comes within the request's
// time limit, and the game draws its frames all the while.
TEST_F(SendScore, ASilentServerFailsWithinTheTimeLimit) {
    FakeHttpServer silent([](const std::string&) { return std::string(); });
    PointGameAt(silent.Host());
    GameFolder folder;
    PlayScript(Join({EnterRecord(9500, "Ada", ""),
                     {Tap(key::Enter)},
                     UntilSendEnds(25s),
                     {Frames(1), Check([] { EXPECT_EQ(Screen.AppState, StateSendFailed); })}}));
    EXPECT_LT(LastWait.Took, std::chrono::seconds(RequestSeconds) + 3s);
    EXPECT_GT(LastWait.Took, std::chrono::seconds(RequestSeconds) - 1s);
    EXPECT_GT(LastWait.Frames, 200) << "the frames went on while the server was silent";
    EXPECT_TRUE(LastWait.SawPleaseWait);
}

// What is sent is what the record was when Yes was chosen, whatever changes afterwards, and
// only the letters of a country that came from the settings file.
TEST_F(SendScore, SendsCopiesTakenAtYesAndOnlyLetters) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    FakeHttpServer server([open](const std::string& target) {
        open.wait();
        return HttpReply(200, target.find("inf=") == std::string::npos ? "OK|1|0|0|p|" : "OK");
    });
    PointGameAt(server.Host());
    GameFolder folder;
    PlayScript(Join({EnterRecord(9500, "Ada", "Ger|add=X"),
                     {Tap(key::Enter), Check([&gate] {
                          RecordInputMenu.Name.Assign("Mallory");
                          Settings.Country.Assign("Evil");
                          Game.SetScore(1);
                          gate.set_value();
                      })},
                     UntilSendEnds(20s),
                     {Check([] { EXPECT_EQ(Screen.AppState, StateScoreTable); })}}));
    const std::vector<std::string> targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    const auto text = DecodeSubmission(targets[1].substr(targets[1].find("inf=") + 4));
    const auto sent = ReadSubmissionText(text.value);
    ASSERT_TRUE(sent) << sent.fault;
    EXPECT_EQ(sent.value.name, "Ada");
    EXPECT_EQ(sent.value.score, 9500);
    EXPECT_EQ(sent.value.country, "GeraddX");
}

// Escape and Enter on Yes together: the dialog is left once, and nothing is sent (least of all
// the score of the reset game).
TEST_F(SendScore, TakesOneAnswerAFrame) {
    FakeHttpServer server([](const std::string&) { return HttpReply(200, "OK|1|0|0|p|"); });
    PointGameAt(server.Host());
    GameFolder folder;
    PlayScript(Join({EnterRecord(9500, "Ada", ""),
                     {TapTogether(key::Escape, key::Enter), Frames(30), Check([] {
                          EXPECT_EQ(Screen.AppState, StateScoreTable);
                          EXPECT_EQ(Records[1].Score, 9500) << "the record was kept";
                      })}}));
    EXPECT_TRUE(server.Targets().empty());
}

} // namespace
