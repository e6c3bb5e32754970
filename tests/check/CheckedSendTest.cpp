// From a played game to a checked world score: the game records its game, sends the score and then
// the recording with its own sender, and the real score server (on loopback, SQLite) replays it
// with the real checker and shows the score checked. Forged scores stay unchecked. The score
// table's world side lists the checked score, and its game plays again from the server's copy.
#include "ShortGame.h"
#include "kit/ScratchFolder.h"
#include "platform/KeyCodes.h"
#include "records/SubmissionFormat.h"
#include "records/WorldTable.h"
#include "scene/Watching.h"
#include "server/RawHttp.h"
#include "server/ServerProcess.h"
#include "session/HeadlessGame.h"
#include "state/ReplayState.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Beyond a send, the worker's asking for jobs every second and a replay of the short game.
constexpr auto CheckWait = 30s;
const std::string Checked = "&#10003; checked";
const std::string Failed = "replay differs";

std::string Page(int port, std::string_view query = WorldPageQuery) {
    return Get(port, std::string(SubmitPath) + "?" + std::string(query)).body;
}

// Waits until the world page shows `count` check results; gives the page.
std::string AwaitChecks(int port, std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + CheckWait;
    std::string page = Page(port);
    while (Occurrences(page, Checked) + Occurrences(page, Failed) < count &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
        page = Page(port);
    }
    return page;
}

// The player once the game has ended: types a name, takes OK, and says Yes to sending the score;
// the game then runs on, in real time, until the server has checked what it was sent.
class Sender {
  public:
    explicit Sender(int port) : Port(port) {}

    bool operator()(InputPlayer& player) {
        if (Typed == 0 && Screen.AppState != StateNameTyping) {
            return std::chrono::steady_clock::now() < Start + CheckWait;
        }
        if (++Frame % 2 == 0 && Typed < Keys.size()) {
            player.Tap(Keys[Typed++]);
            return true;
        }
        if (Typed < Keys.size()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
        if (Screen.AppState == StateSending || Frame % 10 != 0) {
            return std::chrono::steady_clock::now() < Start + CheckWait;
        }
        const std::string page = Page(Port);
        return Occurrences(page, Checked) + Occurrences(page, Failed) == 0 &&
               std::chrono::steady_clock::now() < Start + CheckWait;
    }

  private:
    int Port;
    std::vector<int> Keys{key::A, key::D, key::A, key::Enter, key::Enter, key::Enter, key::Enter};
    std::size_t Typed = 0;
    long Frame = 0;
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};

struct TWorldWatch {
    std::vector<WorldListEntry> Listed;
    bool Watched = false;
    ReplayOutcome Outcome{false, 0, 0};
};

// A player opens the score table, turns it to the world side with Tab, and watches its best game
// with W, in real time, until that game is over.
TWorldWatch WatchBestWorldGame() {
    constexpr long TableFrame = 160;
    TWorldWatch seen;
    InputPlayer player;
    const auto end = std::chrono::steady_clock::now() + CheckWait;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "the world's game was not watched to its end";
            CloseGameWindow();
        } else if (frame == TableFrame || frame == TableFrame + 2) {
            player.Tap(key::Down);
        } else if (frame == TableFrame + 4) {
            player.Tap(key::Enter);
        } else if (frame == TableFrame + 6) {
            player.Tap(WorldSideKey);
        } else if (frame > TableFrame + 6 && !seen.Watched && seen.Listed.empty()) {
            std::this_thread::sleep_for(5ms);
            if (WorldTable.Status == TWorldStatus::Listed) {
                seen.Listed = WorldTable.Entries;
                player.Tap(WatchKey);
            }
        } else if (Watch.Player) {
            seen.Watched = true;
        } else if (seen.Watched) {
            seen.Outcome = {Watch.LastEnded, Watch.LastScore, 0};
            CloseGameWindow();
        }
    });
    return seen;
}

Answer Upload(int port, const std::string& p, const Bytes& recording) {
    return Request(port, "POST",
                   std::string(ReplayPath) + "?" + std::string(ReplayUploadQueryPrefix) + p,
                   "Content-Length: " + std::to_string(recording.size()) + "\r\n",
                   {reinterpret_cast<const char*>(recording.data()), recording.size()});
}

TEST(CheckedScore, AGameSentByTheGameIsCheckedAndForgedScoresAreNot) {
#ifdef BRELLO_SANITIZED
    GTEST_SKIP() << "the sanitizers need more address space than the checker's limits allow";
#endif
    TempFolder db;
    // The checker is the one beside the server, where it looks by default.
    ServerProcess server(db.Path() / "scores.db");
    setenv("BRELLO_PUBLISHER_HOST", ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
    GameFolder folder;
    folder.Write("data/records.dat", std::string(RecordsFileSize, '\0')); // any score enters
    const TShortGame game = PlayShortGame(Sender(server.Port()));
    unsetenv("BRELLO_PUBLISHER_HOST");
    ASSERT_GT(game.Score, 0);

    std::string page = Page(server.Port());
    EXPECT_EQ(Occurrences(page, Checked), 1u) << page;
    EXPECT_NE(page.find(">ada<"), std::string::npos) << page;
    EXPECT_NE(page.find(">" + std::to_string(game.Score) + "<"), std::string::npos) << page;

    // A higher score with no recording, and with the game's recording edited to claim it.
    const std::int32_t forged = game.Score + 5000;
    const std::string mallory = FreshP(server.Port()), eve = FreshP(server.Port());
    ASSERT_EQ(SendScore(server.Port(), "Mallory", forged, mallory).status, 200);
    ASSERT_EQ(SendScore(server.Port(), "Eve", forged, eve).status, 200);
    ASSERT_EQ(Upload(server.Port(), eve, RecordingClaiming(game.Recording, forged)).status, 200);
    page = AwaitChecks(server.Port(), 2);
    EXPECT_EQ(Occurrences(page, Checked), 1u) << page;
    EXPECT_EQ(Occurrences(page, Failed), 1u) << page;
    const std::string checkedOnly = Page(server.Port(), CheckedPageQuery);
    EXPECT_NE(checkedOnly.find(">ada<"), std::string::npos) << checkedOnly;
    EXPECT_EQ(checkedOnly.find(">Eve<"), std::string::npos) << checkedOnly;
    EXPECT_EQ(checkedOnly.find(">Mallory<"), std::string::npos) << checkedOnly;

    setenv("BRELLO_PUBLISHER_HOST", ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
    const TWorldWatch watched = WatchBestWorldGame();
    unsetenv("BRELLO_PUBLISHER_HOST");
    ASSERT_EQ(watched.Listed.size(), 1u);
    EXPECT_EQ(watched.Listed[0].name, "ada");
    EXPECT_EQ(watched.Listed[0].score, game.Score);
    EXPECT_TRUE(watched.Watched);
    EXPECT_TRUE(watched.Outcome.GameEnded);
    EXPECT_EQ(watched.Outcome.Score, game.Score);
}

} // namespace
