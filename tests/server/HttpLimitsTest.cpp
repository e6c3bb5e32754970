// The server as seen by clients that are slow, idle, greedy or malformed, with real sockets on
// loopback: none of them may keep the server from others, grow it, or smuggle a request.
#include "RawHttp.h"
#include "ServerProcess.h"
#include "records/SubmissionFormat.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string VersionTarget = std::string(SubmitPath) + "?" + std::string(VersionQuery);
const std::string PageTarget = std::string(SubmitPath) + "?" + std::string(WorldPageQuery);
// The value after the prefix is no valid submission: the MalformedScore case expects 400 for it.
const std::string BadScoreTarget =
    std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) + "AAAAAAAA";

// A case of a table, named by its name.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// Longer than the server's whole-head time limit, shorter than a test should take.
constexpr auto HeadCutOff = 8s;

// Gives each test its own server on a database in its own folder. A test calls Start first, since
// Port and ServerMemoryKiB use the running server, and TearDown makes a clean exit part of every
// test that leaves its server running.
class HttpLimitsTest : public ::testing::Test {
  protected:
    // The pointer is null when a test never started a server or has already stopped and reset it.
    void TearDown() override {
        if (server_) {
            EXPECT_EQ(server_->Stop(), 0) << "not a clean shutdown";
        }
    }
    void Start(std::vector<std::string> options = {}) {
        server_ = std::make_unique<ServerProcess>(folder_.Path() / "scores.db", options);
    }
    int Port() const { return server_->Port(); }
    // Reads the resident memory from Linux's /proc. "VmRSS:" is 6 characters long; stol skips the
    // blanks after it and stops at the unit. Gives -1 when the line is not found.
    long ServerMemoryKiB() {
        std::ifstream status("/proc/" + std::to_string(server_->Pid()) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("VmRSS:"))
                return std::stol(line.substr(6));
        return -1;
    }

    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the database must outlive the process using it.
    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
};

// Connections held open in three ways, each of which took a worker thread from everybody else.
enum class Holding { Idle, KeptAlive, Dripping };

// GoogleTest finds this overload through the parameter's type and shows its text for the
// parameter, instead of a bare value.
void PrintTo(Holding holding, std::ostream* out) {
    *out << (holding == Holding::Idle        ? "idle"
             : holding == Holding::KeptAlive ? "kept alive"
                                             : "dripping");
}

class HeldConnectionsTest : public HttpLimitsTest, public ::testing::WithParamInterface<Holding> {};

// Fifty clients hold their connections while one more asks for a page. Its answer must come within
// 2 s, which a server that ties up a worker for each open connection could not manage.
TEST_P(HeldConnectionsTest, OthersAreStillAnsweredAtOnce) {
    Start();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 50; ++i) {
        auto connection = std::make_unique<RawConnection>(Port());
        // A kept-alive client sends a whole request and leaves the connection open; a dripping one
        // sends the first letter of a method and nothing more. An idle one sends nothing at all.
        if (GetParam() == Holding::KeptAlive)
            connection->Send(RequestBytes("GET", PageTarget));
        else if (GetParam() == Holding::Dripping)
            connection->Send("G");
        held.push_back(std::move(connection));
    }
    // Gives the server time to take in the held connections, so that the last client really
    // arrives after them.
    std::this_thread::sleep_for(200ms);
    RawConnection other(Port());
    other.Send(RequestBytes("GET", PageTarget, "Connection: close\r\n"));
    EXPECT_EQ(Statuses(other.Read(2s)), std::vector<int>{200});
}

INSTANTIATE_TEST_SUITE_P(HttpLimits, HeldConnectionsTest,
                         ::testing::Values(Holding::Idle, Holding::KeptAlive, Holding::Dripping));

TEST_F(HttpLimitsTest, OneAddressCannotTakeEveryConnection) {
    Start();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 300; ++i)
        held.push_back(std::make_unique<RawConnection>(Port(), "127.0.2.1"));
    std::this_thread::sleep_for(200ms);
    int refused = 0;
    for (auto& connection : held) {
        // A short read lets the client notice that the server has closed the connection. At 5 ms
        // each, 300 connections cost about 1.5 s at most.
        connection->Read(5ms);
        refused += connection->Closed();
    }
    // Only asks that some were refused, so the server's exact limit can change without touching
    // this test.
    EXPECT_GT(refused, 0);
    RawConnection other(Port(), "127.0.3.1");
    other.Send(RequestBytes("GET", PageTarget, "Connection: close\r\n"));
    EXPECT_EQ(Statuses(other.Read(2s)), std::vector<int>{200});
}

// Each byte follows the last after about 500 ms, so a limit on silence between bytes might never
// strike. Only a limit on the head as a whole is sure to end this connection.
TEST_F(HttpLimitsTest, AHeadSentAByteAtATimeIsCutOffAtItsTimeLimit) {
    Start();
    RawConnection dripping(Port());
    std::string head = RequestBytes("GET", PageTarget);
    auto started = std::chrono::steady_clock::now();
    for (char c : head) {
        if (!dripping.Send(std::string_view(&c, 1)))
            break;
        dripping.Read(500ms);
        // Gives up after 8 s, some 16 bytes into the head, so that a server without such a limit
        // fails the check below instead of holding up the test for the whole head.
        if (dripping.Closed() || std::chrono::steady_clock::now() - started > HeadCutOff)
            break;
    }
    EXPECT_TRUE(dripping.Closed()) << "the head is still being read after "
                                   << std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count()
                                   << " s";
}

// Half of the 16 connections are silent and half have sent part of a request line, so shutdown
// must not wait for either kind to finish.
TEST_F(HttpLimitsTest, StopsWithinASecondWhateverTheClientsDo) {
    Start();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 16; ++i) {
        held.push_back(std::make_unique<RawConnection>(Port()));
        if (i % 2)
            held.back()->Send("GET /cgi/ver");
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server_->Stop(1s), 0);
    // Already stopped, so TearDown must not stop it a second time.
    server_.reset();
}

// A head far beyond any client's is refused before it is read whole, and costs no memory.
struct HugeHead {
    const char* name;
    std::string bytes;
};

void PrintTo(const HugeHead& head, std::ostream* out) {
    *out << head.name;
}

class HugeHeadTest : public HttpLimitsTest, public ::testing::WithParamInterface<HugeHead> {};

// Four clients in turn send a head of about 10 MiB. Keeping even one of them in memory would break
// the limit of 8 MiB (8 * 1024 KiB) on growth, measured from before the first.
TEST_P(HugeHeadTest, IsRefusedWithoutGrowingTheServer) {
    Start();
    long before = ServerMemoryKiB();
    for (int i = 0; i < 4; ++i) {
        RawConnection greedy(Port());
        greedy.Send(GetParam().bytes);
        std::vector<int> statuses = Statuses(greedy.Read(2s));
        EXPECT_TRUE(greedy.Closed());
        // No answer at all is accepted too: when a server closes a connection with unread bytes,
        // TCP may reset it and the client can lose an answer already sent.
        EXPECT_LE(statuses.size(), 1u);
        if (!statuses.empty()) {
            // 414 is for a request line that is too long, 431 for header fields that are too
            // large.
            EXPECT_TRUE(statuses[0] == 414 || statuses[0] == 431) << statuses[0];
        }
    }
    EXPECT_LT(ServerMemoryKiB() - before, 8 * 1024) << "KiB grown";
    EXPECT_EQ(Get(Port(), PageTarget).status, 200);
}

// Builds a head out of 8-byte lines, so that no single line is long and only the total size or the
// number of lines can be refused. Asked for 1000 bytes it holds fewer than 125 such lines, which
// is the case refused for its count.
std::string ManyHeaderLines(std::size_t bytes) {
    std::string head = "GET " + PageTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    while (head.size() < bytes)
        head += "X-a: b\r\n";
    return head + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(HttpLimits, HugeHeadTest,
                         ::testing::Values(HugeHead{"HeaderLines", ManyHeaderLines(10 << 20)},
                                           HugeHead{"RequestLine",
                                                    "GET /" + std::string(10 << 20, 'A') +
                                                        " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"}),
                         CaseName<HugeHead>);

// What a connection gets back for what a client sent on it in one write: every answer, in order,
// and whether the server then closed the connection.
struct Exchange {
    const char* name;
    std::string sent;
    std::vector<int> statuses;
    bool closed;
};

void PrintTo(const Exchange& exchange, std::ostream* out) {
    *out << exchange.name;
}

class ExchangeTest : public HttpLimitsTest, public ::testing::WithParamInterface<Exchange> {};

// The whole list of statuses is compared, so an extra answer, such as one to a smuggled request,
// fails the test just as a missing one does.
TEST_P(ExchangeTest, AnswersInOrderAndClosesWhenItMust) {
    Start();
    RawConnection client(Port());
    client.Send(GetParam().sent);
    std::string received = client.Read(1s);
    EXPECT_EQ(Statuses(received), GetParam().statuses) << received.substr(0, 2000);
    EXPECT_EQ(client.Closed(), GetParam().closed);
}

// Requests alternate between the page and an unknown path, so that answers in the wrong order show
// up. For 3 they are the page, /nothing1 and the page again, and only the last asks the server to
// close.
std::string Pipelined(int count) {
    std::string sent;
    for (int i = 0; i < count; ++i)
        sent += RequestBytes("GET", i % 2 ? "/nothing" + std::to_string(i) : PageTarget,
                             i + 1 == count ? "Connection: close\r\n" : "");
    return sent;
}

// Follows the same even and odd rule as Pipelined, so the two must change together: 3 gives 200,
// 404, 200.
std::vector<int> PipelinedStatuses(int count) {
    std::vector<int> statuses;
    for (int i = 0; i < count; ++i)
        statuses.push_back(i % 2 ? 404 : 200);
    return statuses;
}

// A request that a body would smuggle in, were the body read as the next request.
const std::string Smuggled = RequestBytes("GET", "/smuggled");

// Where a second request follows a refused one, a single status means that the connection was
// closed without serving it. KnownMethodNotAllowed is the contrast: its 405 leaves the connection
// usable and the next request gets 200.
INSTANTIATE_TEST_SUITE_P(
    HttpLimits, ExchangeTest,
    ::testing::Values(
        Exchange{"ThreePipelined", Pipelined(3), PipelinedStatuses(3), true},
        Exchange{"TwentyFivePipelined", Pipelined(25), PipelinedStatuses(25), true},
        Exchange{"GetWithABody",
                 RequestBytes("GET", VersionTarget,
                              "Content-Length: " + std::to_string(Smuggled.size()) + "\r\n") +
                     Smuggled,
                 {400},
                 true},
        Exchange{"GetWithAChunkedBody",
                 RequestBytes("GET", VersionTarget, "Transfer-Encoding: chunked\r\n") +
                     std::to_string(Smuggled.size()) + "\r\n" + Smuggled + "\r\n0\r\n\r\n",
                 {400},
                 true},
        Exchange{"PostWithABody",
                 RequestBytes("POST", VersionTarget,
                              "Content-Length: " + std::to_string(Smuggled.size()) + "\r\n") +
                     Smuggled,
                 {405},
                 true},
        Exchange{"ManyHeaderLinesInFewBytes", ManyHeaderLines(1000), {431}, true},
        Exchange{"UnknownMethod",
                 RequestBytes("BREW", PageTarget) + RequestBytes("GET", PageTarget),
                 {501},
                 true},
        Exchange{"MalformedScore",
                 RequestBytes("GET", BadScoreTarget) + RequestBytes("GET", PageTarget),
                 {400},
                 true},
        Exchange{"KnownMethodNotAllowed",
                 RequestBytes("DELETE", PageTarget) +
                     RequestBytes("GET", PageTarget, "Connection: close\r\n"),
                 {405, 200},
                 true},
        Exchange{"KeptAlive", RequestBytes("GET", PageTarget), {200}, false}),
    CaseName<Exchange>);

TEST_F(HttpLimitsTest, ListensWithABacklogOfAtLeast1024) {
    Start();
    // For a listening socket, ss shows the backlog as Send-Q.
    std::string command = "ss -Hltn 'sport = :" + std::to_string(Port()) + "'";
    // The options leave out the heading, keep listening TCP sockets only and show ports as
    // numbers, so the first line read is the server's own socket.
    FILE* ss = popen(command.c_str(), "r");
    ASSERT_NE(ss, nullptr);
    char line[512] = "";
    bool read = std::fgets(line, sizeof line, ss) != nullptr;
    pclose(ss);
    ASSERT_TRUE(read) << command;
    char state[32] = "";
    long received = 0, backlog = 0;
    // The columns are the state, Recv-Q and Send-Q. The width of 31 leaves room for the
    // terminating zero in the 32-byte buffer.
    ASSERT_EQ(std::sscanf(line, "%31s %ld %ld", state, &received, &backlog), 3) << line;
    // Linux caps a backlog at net.core.somaxconn, so a machine where that is below 1024 fails here
    // whatever the server asks for.
    EXPECT_GE(backlog, 1024) << line;
}

// Sends the same score first with HEAD, then with GET. The GET succeeding shows that HEAD did not
// use up p, and the name appearing afterwards shows that its absence before was no accident of how
// the page is searched.
TEST_F(HttpLimitsTest, HeadRequestsChangeNothing) {
    Start();
    Answer version = Get(Port(), VersionTarget);
    std::optional<std::string> p = VersionAnswerP(version.body);
    ASSERT_TRUE(p);
    std::string score = std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) +
                        EncodeSubmission(SubmissionText("Ann", 4200, *p, "Peru"));
    EXPECT_EQ(Request(Port(), "HEAD", VersionTarget).status, 200);
    EXPECT_EQ(Request(Port(), "HEAD", score).status, 200);
    EXPECT_EQ(Get(Port(), PageTarget).body.find(">Ann<"), std::string::npos);
    EXPECT_EQ(Get(Port(), score).status, 200) << "HEAD used p";
    EXPECT_NE(Get(Port(), PageTarget).body.find(">Ann<"), std::string::npos);
}

// Makes storing a score fail inside the server. The client must get 500 with a fixed text,
// compared whole, so that no detail from the database can slip into it.
TEST_F(HttpLimitsTest, AFailureIsAnsweredWithoutItsReason) {
    Start();
    // Fetched before the database is locked, so that the score request is the one that meets the
    // lock.
    std::optional<std::string> p = VersionAnswerP(Get(Port(), VersionTarget).body);
    ASSERT_TRUE(p);
    // Another process holds the database's write lock for longer than the server waits for it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.Path() / "scores.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Answer failed = Get(Port(), std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) +
                                    EncodeSubmission(SubmissionText("Ann", 1, *p, "")));
    // The lock is released before the checks, so the server has the database back by the time
    // TearDown stops it.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "the server failed");
}

} // namespace
