#include "FakeHttpServer.h"
#include "SubmissionWait.h"
#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/StoredBytes.h"
#include "records/ConnThrd.h"
#include "records/SubmissionFormat.h"

#include <future>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Well beyond the worker's own limits, so a failure here means it waited for ever.
constexpr auto Patience = 20s;

TSubmissionRecord Record(const std::string& host) {
    return {"Ada", 9500, "Wales", host, {}};
}

std::string ScoreText(const std::string& target) {
    const std::string inf = target.substr(target.find("inf=") + 4);
    return DecodeSubmission(inf).value;
}

TEST(ScoreServerUrl, TakesOnlyAPlainHostWithAnOptionalPort) {
    const std::string path = "/cgi/version.pl?q";
    EXPECT_EQ(ScoreServerUrl("www.example.org", "q"), "http://www.example.org:80" + path);
    EXPECT_EQ(ScoreServerUrl("127.0.0.1:8080", "q"), "http://127.0.0.1:8080" + path);
    for (const char* host : {"", ":80", "a:", "a:0", "a:65536", "a:+80", "a:80x", "a/b", "a@b",
                             "a?b", "a b", "a:80:81", "http://a"}) {
        EXPECT_EQ(ScoreServerUrl(host, "q"), std::nullopt) << host;
    }
}

const std::string Accepted = HttpReply(200, "OK");
const std::string FairVersion = HttpReply(200, "OK|1|0|0|p4Q|");

struct TAnswerCase {
    std::string Name;
    std::string Version; // the version answer
    std::string Score;   // the score answer
    TSubmissionOutcome Expected;
    std::size_t Requests;          // how many reached the server
    std::string Recording = "";    // sent with the score
    std::string Replay = Accepted; // the recording's answer; "" for none at all
};

void PrintTo(const TAnswerCase& c, std::ostream* out) {
    *out << c.Name;
}

class SubmissionAnswers : public testing::TestWithParam<TAnswerCase> {};

// The server's answers are trusted only as far as the protocol allows; a refused score is a
// failure, not a success. A stored score's recording follows it, under the p that stored it, and
// the outcome the player sees comes as soon as the score is answered, whatever becomes of the
// recording.
TEST_P(SubmissionAnswers, DecideTheOutcome) {
    const TAnswerCase c = GetParam();
    FakeHttpServer server([&c](const std::string& target) {
        if (target.starts_with(ReplayPath)) {
            return c.Replay;
        }
        return target.find("inf=") == std::string::npos ? c.Version : c.Score;
    });
    ConnThrd worker;
    TSubmissionRecord record = Record(server.Host());
    record.Recording.assign(c.Recording.begin(), c.Recording.end());
    worker.Start(record);
    EXPECT_EQ(WaitForOutcome(worker, std::chrono::seconds(RequestSeconds) / 3), c.Expected);
    EXPECT_EQ(worker.TakeOutcome(), TSubmissionOutcome::None) << "an outcome is taken once";
    // A recording's upload comes after the outcome: awaited, for a while when none is expected.
    const auto end = std::chrono::steady_clock::now() + (c.Requests == 3 ? Patience : 1s);
    while (!c.Recording.empty() && server.Targets().size() < 3 &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    const std::vector<std::string> targets = server.Targets();
    ASSERT_EQ(targets.size(), c.Requests);
    EXPECT_EQ(targets[0], "/cgi/version.pl?version&prg=Brellomantikor");
    if (c.Requests >= 2) {
        const std::string p =
            VersionAnswerP(c.Version.substr(c.Version.find("\r\n\r\n") + 4)).value_or("unreadable");
        EXPECT_EQ(ScoreText(targets[1]), SubmissionText("Ada", 9500, p, "Wales"));
    }
    if (c.Requests == 3) {
        EXPECT_EQ(targets[2], "/cgi/replay.pl?p=p4Q");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubmissionAnswers,
    testing::Values(
        TAnswerCase{"Sent", FairVersion, Accepted, TSubmissionOutcome::Done, 2},
        TAnswerCase{"BareOkSendsAnEmptyP", HttpReply(200, "OK"), Accepted, TSubmissionOutcome::Done,
                    2},
        TAnswerCase{"ScoreRefused", FairVersion, HttpReply(400, "the key is wrong"),
                    TSubmissionOutcome::Failed, 2},
        TAnswerCase{"VersionStatusNot2xx", HttpReply(503, "OK|1|0|0|p|"), Accepted,
                    TSubmissionOutcome::Failed, 1},
        TAnswerCase{"EmptyBody", HttpReply(200, ""), Accepted, TSubmissionOutcome::Failed, 1},
        TAnswerCase{"OneByteBody", HttpReply(200, "O"), Accepted, TSubmissionOutcome::Failed, 1},
        TAnswerCase{"NoOk", HttpReply(200, "NO|1|0|0|p|"), Accepted, TSubmissionOutcome::Failed, 1},
        TAnswerCase{"PWithOtherCharacters", HttpReply(200, "OK|1|0|0|p&inf=X|"), Accepted,
                    TSubmissionOutcome::Failed, 1},
        TAnswerCase{"PTooLong", HttpReply(200, "OK|1|0|0|" + std::string(33, 'p') + "|"), Accepted,
                    TSubmissionOutcome::Failed, 1},
        TAnswerCase{"AnswerOver4KiB", HttpReply(200, "OK|1|0|0|p|" + std::string(5000, 'x')),
                    Accepted, TSubmissionOutcome::Failed, 1},
        TAnswerCase{"RedirectNotFollowed",
                    HttpReply(302, "", "Location: http://127.0.0.1:1/cgi/version.pl\r\n"), Accepted,
                    TSubmissionOutcome::Failed, 1},
        TAnswerCase{"RecordingKept", FairVersion, Accepted, TSubmissionOutcome::Done, 3,
                    "BRELLREC"},
        TAnswerCase{"RecordingRefused", FairVersion, Accepted, TSubmissionOutcome::Done, 3,
                    "BRELLREC", HttpReply(409, "other bytes")},
        TAnswerCase{"RecordingNeverAnswered", FairVersion, Accepted, TSubmissionOutcome::Done, 3,
                    "BRELLREC", ""},
        TAnswerCase{"ScoreRefusedSendsNoRecording", FairVersion, HttpReply(400, "the key is wrong"),
                    TSubmissionOutcome::Failed, 2, "BRELLREC"}),
    CaseName);

TEST(Submission, NoServerListeningFails) {
    ConnThrd worker;
    worker.Start(Record("127.0.0.1:" + std::to_string(UnusedPort())));
    EXPECT_EQ(WaitForOutcome(worker, Patience), TSubmissionOutcome::Failed);
}

// Told to stop, a worker waiting on a silent server gives up at once and is joined.
TEST(Submission, StopEndsAWorkerWaitingOnASilentServer) {
    FakeHttpServer server([](const std::string&) { return std::string(); });
    ConnThrd worker;
    worker.Start(Record(server.Host()));
    while (server.Targets().empty()) {
        std::this_thread::sleep_for(5ms);
    }
    const auto start = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(worker.TakeOutcome(), TSubmissionOutcome::None);
}

// The outcome of an earlier submission, never taken, does not pass for the outcome of the next.
TEST(Submission, AStaleOutcomeNeverAppliesToTheNextSubmission) {
    ConnThrd worker;
    worker.Start(Record("127.0.0.1:" + std::to_string(UnusedPort())));
    while (!worker.OutcomeReady()) {
        std::this_thread::sleep_for(5ms);
    }
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    FakeHttpServer server([open](const std::string& target) {
        open.wait();
        return target.find("inf=") == std::string::npos ? FairVersion : Accepted;
    });
    worker.Start(Record(server.Host()));
    EXPECT_EQ(worker.TakeOutcome(), TSubmissionOutcome::None);
    gate.set_value();
    EXPECT_EQ(WaitForOutcome(worker, Patience), TSubmissionOutcome::Done);
}

} // namespace
