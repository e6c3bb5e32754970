/*
 * Runs the score server as a separate process on a SQLite file in a scratch folder and checks its
 * answers over HTTP. Each test gets a server and database of its own from the fixture, whose
 * helpers turn queries and submissions into requests. Most tests take a p from the version
 * request, spend it in a score request and then read the world page to see what was stored. After
 * each test the server must stop with exit status 0.
 */
#include "MalformedSubmissions.h"
#include "RawHttp.h"
#include "ScoreStore.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace {

class ScoreServerTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(server_->Stop(), 0) << "not a clean shutdown"; }

    Answer Get(const std::string& target) { return ::Get(server_->Port(), target); }
    Answer Ask(std::string_view query) {
        return Get(std::string(SubmitPath) + "?" + std::string(query));
    }
    // The checks here are not fatal: on a bad answer the test fails but goes on with an empty p.
    std::string FreshP() {
        Answer answer = Ask(VersionQuery);
        EXPECT_EQ(answer.status, 200);
        std::optional<std::string> p = VersionAnswerP(answer.body);
        EXPECT_TRUE(p && !p->empty()) << answer.body;
        return p.value_or("");
    }
    Answer SendInf(const std::string& inf) { return Ask(std::string(ScoreQueryPrefix) + inf); }
    Answer Send(std::string_view name, std::int32_t score, const std::string& p,
                std::string_view country) {
        return SendInf(EncodeSubmission(SubmissionText(name, score, p, country)));
    }
    std::string Page() {
        Answer page = Ask(WorldPageQuery);
        EXPECT_EQ(page.status, 200);
        return page.body;
    }
    // The old process has to end before the new one opens the same file. A failed ASSERT leaves
    // only this method, not the test that called it.
    void Restart() {
        ASSERT_EQ(server_->Stop(), 0);
        server_ = std::make_unique<ServerProcess>(db_);
    }

    // The order of these three members matters: the path needs the folder and the server needs the
    // path. Destruction runs the other way, so the server goes before its folder.
    TempFolder folder_;
    std::filesystem::path db_ = folder_.Path() / "scores.db";
    std::unique_ptr<ServerProcess> server_ = std::make_unique<ServerProcess>(db_);
};

TEST_F(ScoreServerTest, VersionAnswerCarriesAFreshPEachTime) {
    Answer first = Ask(VersionQuery);
    EXPECT_TRUE(first.body.starts_with("OK|1|0|0|")) << first.body;
    EXPECT_TRUE(first.body.ends_with("|")) << first.body;
    // FreshP makes a second request, and its p must differ from the first one's.
    EXPECT_NE(FreshP(), VersionAnswerP(first.body));
}

TEST_F(ScoreServerTest, ValidSubmissionIsStoredAndShownOnThePage) {
    // Shows that the table starts empty, so the row found below comes from this submission.
    EXPECT_NE(Page().find("No scores yet"), std::string::npos);
    Answer sent = Send("Ann", 4200, FreshP(), "Peru");
    EXPECT_EQ(sent.status, 200);
    EXPECT_EQ(sent.body, "OK");
    std::string page = Page();
    EXPECT_NE(page.find("<td class=\"name\">Ann</td><td>Peru</td><td class=\"score\">4200</td>"),
              std::string::npos)
        << page;
}

TEST_F(ScoreServerTest, ScoresAreRankedHighestFirstAndKeptAcrossARestart) {
    EXPECT_EQ(Send("Low", 10, FreshP(), "").status, 200);
    EXPECT_EQ(Send("High", 99000, FreshP(), "").status, 200);
    EXPECT_EQ(Send("Mid", 500, FreshP(), "").status, 200);
    Restart();
    std::string page = Page();
    std::size_t high = page.find(">High<"), mid = page.find(">Mid<"), low = page.find(">Low<");
    // Checking the last one is enough: npos is the largest value, so a missing High or Mid would
    // fail the comparisons that follow.
    ASSERT_NE(low, std::string::npos) << page;
    EXPECT_LT(high, mid);
    EXPECT_LT(mid, low);
}

TEST_F(ScoreServerTest, ReplayedPWithAnotherRecordIsRefused) {
    std::string p = FreshP();
    EXPECT_EQ(Send("Ann", 4200, p, "Peru").status, 200);
    Answer replay = Send("Eve", 999999, p, "Peru");
    EXPECT_EQ(replay.status, 400);
    EXPECT_EQ(replay.body, "p has been used already");
    EXPECT_EQ(Page().find(">Eve<"), std::string::npos);
}

TEST_F(ScoreServerTest, PNeverIssuedOrEmptyIsRefused) {
    // A p of full length, a short one and none at all; the page must show none of the three.
    EXPECT_EQ(Send("Eve", 999999, std::string(MaxPLength, 'A'), "").status, 400);
    EXPECT_EQ(Send("Eve", 999999, "Q7", "").status, 400);
    EXPECT_EQ(Send("Eve", 999999, "", "").status, 400);
    EXPECT_EQ(Page().find(">Eve<"), std::string::npos);
}

// The game asks again after a lost answer, with the same request or, after "Repeat?", a new p.
TEST_F(ScoreServerTest, RepeatedSubmissionIsAnsweredOkAndStoredOnce) {
    // The first two sends are the same bytes with the same p. The third has a new p for the same
    // name, score and country, and still adds no second row.
    std::string inf = EncodeSubmission(SubmissionText("Ann", 4200, FreshP(), "Peru"));
    EXPECT_EQ(SendInf(inf).body, "OK");
    EXPECT_EQ(SendInf(inf).body, "OK");
    EXPECT_EQ(Send("Ann", 4200, FreshP(), "Peru").body, "OK");
    EXPECT_EQ(Occurrences(Page(), ">Ann<"), 1u);
}

TEST_F(ScoreServerTest, EveryMalformedSubmissionIsRefusedAndLeavesPUsable) {
    // One p serves the whole table of faults. Had any refusal used it up, the valid submission at
    // the end would fail.
    std::string p = FreshP();
    for (const MalformedSubmission& malformed : MalformedSubmissions(p)) {
        Answer answer = SendInf(malformed.inf);
        EXPECT_EQ(answer.status, 400) << malformed.fault;
        EXPECT_FALSE(answer.body.empty()) << malformed.fault;
    }
    EXPECT_NE(Page().find("No scores yet"), std::string::npos);
    EXPECT_EQ(Send("Ann", 4200, p, "Peru").status, 200);
}

// Names and countries can only be letters; a row put into the file by other means is still
// shown as text.
TEST_F(ScoreServerTest, PageShowsStoredTextAsText) {
    {
        // Opens the running server's database directly. A record handed to Submit here does not
        // pass through the request's text format, which is how markup gets into the table. The
        // block closes this store before the page is asked for.
        std::unique_ptr<scoreserver::ScoreStore> store =
            scoreserver::OpenScoreStore(db_, scoreserver::DefaultSecretFile(db_));
        std::string p = store->IssueP(std::time(nullptr));
        store->Submit({"<b>Eve</b>", 5, p, "\"><script>"}, "", std::time(nullptr));
    }
    std::string page = Page();
    EXPECT_NE(page.find("&lt;b&gt;Eve&lt;/b&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("&quot;&gt;&lt;script&gt;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(ScoreServerTest, OtherPathsAndQueriesAreNotFoundAndOtherMethodsNotAllowed) {
    for (const std::string target :
         {"/", "/cgi/version.pl", "/cgi/version.pl?", "/cgi/version.pl?version",
          "/cgi/version.pl?version&prg=Other", "/cgi/version.pl?prg=Brellomantikor&show&type=1",
          "/cgi/version.plx?version&prg=Brellomantikor", "/cgi/../cgi/version.pl?version"})
        EXPECT_EQ(Get(target).status, 404) << target;
    // The target is the valid version request, so the method alone can be the reason for 405.
    EXPECT_EQ(
        Request(server_->Port(), "POST", std::string(SubmitPath) + "?" + std::string(VersionQuery))
            .status,
        405);
}

TEST_F(ScoreServerTest, LongRequestsAreRefused) {
    // This is a limit apart from the one on inf: the malformed case just over MaxInfLength gets
    // 400, while 600 letters get 414.
    EXPECT_EQ(SendInf(std::string(600, 'A')).status, 414);
}

TEST_F(ScoreServerTest, AFloodOfScoresFromOneAddressIsSlowedDown) {
    bool refused = false;
    // The score changes each round so that no submission is a repeat. The loop stops at the first
    // 429 and gives up after 300 rounds. FreshP expects 200 each time, so the refusal has to hit
    // the score request and not the version request.
    for (int i = 0; i < 300 && !refused; ++i)
        refused = Send("Ann", i, FreshP(), "").status == 429;
    EXPECT_TRUE(refused);
}

} // namespace
