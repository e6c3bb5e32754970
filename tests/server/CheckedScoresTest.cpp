// Checked scores through the server as a process, with real sockets on loopback: the recording's
// upload and its rules, the checks its worker runs out of the request path, the world page and
// the download, and servers on one PostgreSQL sharing the jobs.
#include "PostgresServer.h"
#include "RawHttp.h"
#include "ScorePage.h"
#include "ServerProcess.h"
#include "TestCheckerLink.h"
#include "kit/ScratchFolder.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Longer than a worker needs to find a job (it asks every second) and run a checker that answers
// at once.
constexpr auto CheckWait = 15s;

std::string Target(std::string_view path, std::string_view query) {
    return std::string(path) + "?" + std::string(query);
}

Answer Upload(int port, const std::string& p, const std::string& recording,
              std::string headers = "") {
    if (headers.empty())
        headers = "Content-Length: " + std::to_string(recording.size()) + "\r\n";
    return Request(port, "POST", Target(ReplayPath, std::string(ReplayUploadQueryPrefix) + p),
                   headers, recording);
}

// The lines of the servers' logs that tell a check's end, as they are now.
std::vector<std::string> CheckLines(const std::vector<std::filesystem::path>& logs) {
    std::vector<std::string> lines;
    for (const std::filesystem::path& log : logs) {
        std::string text = ReadFile(log);
        std::regex line("check of score [0-9]+: [^\n]*");
        for (auto match = std::sregex_iterator(text.begin(), text.end(), line);
             match != std::sregex_iterator(); ++match)
            lines.push_back(match->str());
    }
    return lines;
}

// Waits until the logs tell `count` checks' ends; gives their lines.
std::vector<std::string> AwaitChecks(const std::vector<std::filesystem::path>& logs,
                                     std::size_t count) {
    auto deadline = std::chrono::steady_clock::now() + CheckWait;
    std::vector<std::string> lines = CheckLines(logs);
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        lines = CheckLines(logs);
    }
    return lines;
}

class CheckedScoresTest : public ::testing::Test {
  protected:
    void Start(const std::string& behaviour, std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--db", (folder_.Path() / "scores.db").string(), "--checker",
                                       TestChecker(folder_, behaviour), "--check-seconds", "1"});
        server_ = std::make_unique<ServerProcess>(options, log_);
    }
    int Port() const { return server_->Port(); }
    std::string Page(std::string_view query = WorldPageQuery) {
        return Get(Port(), Target(SubmitPath, query)).body;
    }

    TempFolder folder_;
    std::filesystem::path log_ = folder_.Path() / "log";
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(CheckedScoresTest, UploadsFollowTheirRules) {
    Start("echo");
    std::string stored = FreshP(Port()), unused = FreshP(Port()), again = FreshP(Port());
    ASSERT_EQ(SendScore(Port(), "Ann", 4200, stored).status, 200);
    ASSERT_EQ(SendScore(Port(), "Ann", 4200, again).status, 200); // the table held it already
    const std::string recording = "ended 4200\n";
    struct Case {
        std::string what, p, body, headers;
        int status;
    } cases[] = {
        {"unknown p", std::string(MaxPLength, 'A'), recording, "", 400},
        {"unused p", unused, recording, "", 400},
        {"p of a score the table held", again, recording, "", 400},
        // Only the head is sent: the refusal comes before any of the body is read.
        {"too large", stored, "",
         "Content-Length: " + std::to_string(MaxRecordingBytes + 1) + "\r\n", 413},
        {"no length", stored, "b\r\nended 4200\n\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n",
         411},
        {"empty", stored, "", "Content-Length: 0\r\n", 400},
        {"first", stored, recording, "", 200},
        {"same bytes again", stored, recording, "", 200},
        {"other bytes", stored, "ended 9999\n", "", 409},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Upload(Port(), test.p, test.body, test.headers).status, test.status) << test.what;
    EXPECT_EQ(Get(Port(), Target(ReplayPath, std::string(ReplayUploadQueryPrefix) + stored)).status,
              405);
    EXPECT_EQ(Upload(Port(), stored, std::string(MaxRecordingBytes, 'x')).status, 409)
        << "the largest recording is read whole";
}

TEST_F(CheckedScoresTest, TheServerSetsTheLargestRecording) {
    Start("echo", {"--max-recording", "8"});
    std::string p = FreshP(Port());
    ASSERT_EQ(SendScore(Port(), "Ann", 4200, p).status, 200);
    EXPECT_EQ(Upload(Port(), p, "ended 4200\n").status, 413);
    EXPECT_EQ(Upload(Port(), p, "ended 42").status, 200);
}

// A score is checked when its recording replays to it; the page says so and links the
// recording, which anyone can download. A forged score, with a recording of another score or
// with none, is never checked.
TEST_F(CheckedScoresTest, OnlyAScoreItsRecordingReplaysToIsChecked) {
    Start("echo");
    const std::string list = Target(ReplayPath, WorldListQuery);
    EXPECT_EQ(Get(Port(), list).status, 200);
    EXPECT_EQ(Get(Port(), list).body, "");
    std::string ann = FreshP(Port()), eve = FreshP(Port()), mallory = FreshP(Port());
    ASSERT_EQ(SendScore(Port(), "Ann", 4200, ann).status, 200);
    ASSERT_EQ(SendScore(Port(), "Eve", 999999, eve).status, 200);
    ASSERT_EQ(SendScore(Port(), "Mallory", 5000, mallory).status, 200);
    ASSERT_EQ(Upload(Port(), ann, "ended 4200\n").status, 200);
    ASSERT_EQ(Upload(Port(), eve, "ended 4200\n").status, 200);
    std::vector<std::string> checks = AwaitChecks({log_}, 2);
    ASSERT_EQ(checks.size(), 2u) << ReadFile(log_);

    std::string page = Page();
    std::string annLink = scoreserver::EscapeHtml(scoreserver::RecordingLink(1));
    EXPECT_NE(page.find(">Ann<"), std::string::npos);
    EXPECT_EQ(scoreserver::RecordingLink(1), "/cgi/replay.pl?score=1");
    EXPECT_EQ(Occurrences(page, "&#10003; checked"), 1u) << page;
    EXPECT_NE(page.find("href=\"" + annLink + "\""), std::string::npos) << page;
    EXPECT_EQ(Occurrences(page, "replay differs"), 1u) << page; // Eve
    EXPECT_NE(page.find(scoreserver::EscapeHtml(Target(SubmitPath, CheckedPageQuery))),
              std::string::npos);

    std::string checkedPage = Page(CheckedPageQuery);
    EXPECT_NE(checkedPage.find(">Ann<"), std::string::npos) << checkedPage;
    EXPECT_EQ(checkedPage.find(">Eve<"), std::string::npos);
    EXPECT_EQ(checkedPage.find(">Mallory<"), std::string::npos);

    // The game's list: the checked score alone, with the number that downloads its recording.
    EXPECT_EQ(Get(Port(), list).body, WorldListLine({1, 4200, "Ann", ""}));

    Answer download = Get(Port(), scoreserver::RecordingLink(1));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, "ended 4200\n");
    EXPECT_NE(download.head.find("Content-Type: application/octet-stream"), std::string::npos)
        << download.head;
    EXPECT_NE(download.head.find("Content-Disposition: attachment; filename="), std::string::npos)
        << download.head;
    for (std::string number : {"2", "3", "4", "01", "1x", "", "-1", "99999999999999999999"})
        EXPECT_EQ(
            Get(Port(), Target(ReplayPath, std::string(ReplayDownloadQueryPrefix) + number)).status,
            404)
            << number;
}

// A checker that never answers is killed at its wall-clock limit; the server ends within a second
// of SIGTERM all the same.
TEST_F(CheckedScoresTest, StopsWithinASecondWhileACheckerRuns) {
    Start("sleep", {"--check-seconds", "30"});
    std::string p = FreshP(Port());
    ASSERT_EQ(SendScore(Port(), "Ann", 4200, p).status, 200);
    ASSERT_EQ(Upload(Port(), p, "ended 4200\n").status, 200);
    std::this_thread::sleep_for(1500ms); // the worker asks for a job every second
    EXPECT_EQ(server_->Stop(1s), 0);
}

// Two servers on one PostgreSQL: every job is run once, by one of them.
TEST(CheckedScores, TwoPostgresServersRunEachJobOnce) {
    constexpr int Scores = 8;
    TempFolder folder;
    std::vector<std::string> options = {"--db",
                                        SharedPostgresServer().NewDatabase(),
                                        "--secret",
                                        (folder.Path() / "secret").string(),
                                        "--checker",
                                        TestChecker(folder, "echo"),
                                        "--check-seconds",
                                        "1"};
    std::vector<std::filesystem::path> logs = {folder.Path() / "log-a", folder.Path() / "log-b"};
    ServerProcess a(options, logs[0]), b(options, logs[1]);
    for (int i = 0; i < Scores; ++i) {
        int port = (i % 2 ? a : b).Port();
        std::string p = FreshP(port);
        ASSERT_EQ(SendScore(port, "P", 1000 + i, p).status, 200);
        ASSERT_EQ(Upload(port, p, "ended " + std::to_string(1000 + i) + "\n").status, 200);
    }
    std::vector<std::string> checks = AwaitChecks(logs, Scores);
    std::this_thread::sleep_for(1500ms); // time for a job run twice to show
    checks = CheckLines(logs);
    std::set<std::string> scores;
    for (const std::string& line : checks) {
        EXPECT_NE(line.find(": checked"), std::string::npos) << line;
        scores.insert(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(checks.size(), static_cast<std::size_t>(Scores));
    EXPECT_EQ(scores.size(), static_cast<std::size_t>(Scores));
    std::string page = Get(a.Port(), Target(SubmitPath, CheckedPageQuery)).body;
    EXPECT_EQ(Occurrences(page, "&#10003; checked"), static_cast<std::size_t>(Scores)) << page;
}

} // namespace
