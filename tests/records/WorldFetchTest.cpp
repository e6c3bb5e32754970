// The world side's fetches against a fake score server: the game takes only what the protocol
// allows, and a fetch asked for replaces the one before, whose answer is never seen.
#include "records/WorldFetch.h"

#include "FakeHttpServer.h"
#include "records/SubmissionFormat.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Well beyond the worker's own limits, so a failure here means it waited for ever.
constexpr auto Patience = 20s;

std::optional<TWorldAnswer> AwaitAnswer(TWorldFetch& fetch) {
    const auto end = std::chrono::steady_clock::now() + Patience;
    std::optional<TWorldAnswer> answer = fetch.TakeAnswer();
    while (!answer && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
        answer = fetch.TakeAnswer();
    }
    return answer;
}

const std::string TwoScores =
    WorldListLine({7, 9500, "Ada", "Wales"}) + WorldListLine({3, 20, "", ""});

TEST(WorldFetch, TakesAListOnlyAsTheProtocolAllows) {
    struct Case {
        std::string what, answer;
        bool ok;
    } cases[] = {
        {"two scores", HttpReply(200, TwoScores), true},
        {"none checked yet", HttpReply(200, ""), true},
        {"not found", HttpReply(404, TwoScores), false},
        {"a line off the layout", HttpReply(200, TwoScores + "8|1|<b>|\n"), false},
        {"longer than any list", HttpReply(200, std::string(4096, '\n')), false},
    };
    for (const Case& test : cases) {
        FakeHttpServer server([&](const std::string&) { return test.answer; });
        TWorldFetch fetch;
        fetch.FetchList(server.Host());
        const std::optional<TWorldAnswer> answer = AwaitAnswer(fetch);
        ASSERT_TRUE(answer) << test.what;
        EXPECT_TRUE(answer->IsList) << test.what;
        EXPECT_EQ(answer->Ok, test.ok) << test.what;
        EXPECT_EQ(server.Targets(), std::vector<std::string>{"/cgi/replay.pl?list"}) << test.what;
        if (test.what == "two scores") {
            ASSERT_EQ(answer->List.size(), 2u);
            EXPECT_EQ(answer->List[0].number, 7);
            EXPECT_EQ(answer->List[0].name, "Ada");
            EXPECT_EQ(answer->List[1].score, 20);
        }
        EXPECT_FALSE(fetch.TakeAnswer()) << "an answer is handed over once";
    }
}

TEST(WorldFetch, FetchesARecordingByItsNumber) {
    const std::string recording(MaxRecordingBytes, 'r');
    FakeHttpServer server([&](const std::string& target) {
        return target == "/cgi/replay.pl?score=7" ? HttpReply(200, recording)
                                                  : HttpReply(404, "no checked recording here");
    });
    TWorldFetch fetch;
    fetch.FetchRecording(server.Host(), 7);
    std::optional<TWorldAnswer> answer = AwaitAnswer(fetch);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok);
    EXPECT_FALSE(answer->IsList);
    EXPECT_EQ(answer->Recording.size(), recording.size());
    fetch.FetchRecording(server.Host(), 8);
    answer = AwaitAnswer(fetch);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok);
}

// The list hangs (the server says nothing); the player turns to watching: the list's request is
// given up, and the recording is the one answer seen.
TEST(WorldFetch, ALaterFetchReplacesOneThatHangs) {
    FakeHttpServer server([](const std::string& target) {
        return target.ends_with("?list") ? "" : HttpReply(200, "recorded");
    });
    TWorldFetch fetch;
    fetch.FetchList(server.Host());
    while (server.Targets().empty()) {
        std::this_thread::sleep_for(5ms);
    }
    fetch.FetchRecording(server.Host(), 1);
    const std::optional<TWorldAnswer> answer = AwaitAnswer(fetch);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->IsList);
    EXPECT_EQ(std::string(answer->Recording.begin(), answer->Recording.end()), "recorded");
    fetch.Stop();
    EXPECT_FALSE(fetch.TakeAnswer());
}

TEST(WorldFetch, AnUnusableHostAnswersAtOnceAsNotReached) {
    TWorldFetch fetch;
    fetch.FetchList("not a host");
    const std::optional<TWorldAnswer> answer = fetch.TakeAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok);
}

} // namespace
