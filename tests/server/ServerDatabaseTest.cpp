// The server over its database, as a process: what it writes, how large its log grows and what
// it does with a database it cannot write.
#include "ChildProcess.h"
#include "PostgresServer.h"
#include "RawHttp.h"
#include "ServerProcess.h"
#include "kit/Cases.h"
#include "kit/ScratchFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Players come from addresses of their own, as they would, so no per-address limit is met.
std::string Player(int i) {
    return "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
}

// The SQLite log is checkpointed as the server runs: a few hundred submissions (about 30 KB of
// log each when nothing was ever checkpointed) leave it under a few MiB.
TEST(ServerDatabase, TheLogStaysSmallUnderManySubmissions) {
    constexpr int Submissions = 400;
    constexpr std::uintmax_t MaxLogBytes = 6 << 20;
    TempFolder folder;
    fs::path db = folder.Path() / "scores.db";
    ServerProcess server(db);
    for (int i = 0; i < Submissions; ++i)
        ASSERT_EQ(
            SendScore(server.Port(), "P", i, FreshP(server.Port(), Player(i)), Player(i)).status,
            200)
            << i;
    EXPECT_LT(fs::file_size(fs::path(db.string() + "-wal")), MaxLogBytes);
}

// A version request costs no database work: nobody can fill or lock the supply of p.
TEST(ServerDatabase, IssuingPWritesNothing) {
    constexpr int Requests = 200;
    TempFolder folder;
    fs::path db = folder.Path() / "scores.db", log = db.string() + "-wal";
    ServerProcess server(db);
    ASSERT_EQ(WorldPage(server.Port()).empty(), false);
    std::string dbBefore = ReadFile(db), logBefore = ReadFile(log);
    std::set<std::string> issued;
    for (int i = 0; i < Requests; ++i)
        issued.insert(FreshP(server.Port(), Player(i)));
    EXPECT_EQ(issued.size(), static_cast<std::size_t>(Requests));
    EXPECT_FALSE(issued.contains(""));
    EXPECT_TRUE(ReadFile(db) == dbBefore) << "the database changed";
    EXPECT_TRUE(ReadFile(log) == logBefore) << "the log changed";
}

struct ReadOnlyCase {
    std::string Name;
    fs::perms fileMode;
    fs::perms folderMode;
};

class ReadOnlyDatabase : public ::testing::TestWithParam<ReadOnlyCase> {};

// Run as a user whom file modes bind (nobody, when the tests run as root), the server refuses a
// database it cannot write at once, in one line, instead of listening and failing every request.
TEST_P(ReadOnlyDatabase, IsRefusedAtStartInOneLine) {
    TempFolder folder;
    fs::path data = folder.Path() / "data", db = data / "scores.db";
    fs::path program = folder.Path() / "brelloscore";
    fs::create_directory(data);
    ASSERT_EQ(ServerProcess(db).Stop(), 0);
    fs::copy_file(BRELLOSCORE_PATH, program);
    fs::permissions(folder.Path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    GiveToUnprivileged(folder.Path());
    fs::permissions(db, GetParam().fileMode);
    fs::permissions(data, GetParam().folderMode);

    Finished run = RunChild({program.string(), "--db", db.string(), "--port", "0"},
                            {.unprivileged = true}, std::chrono::seconds(5));
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("listening"), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "\n"), 1u) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

constexpr fs::perms ReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms Open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms Shut =
    ReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(ServerDatabase, ReadOnlyDatabase,
                         ::testing::Values(ReadOnlyCase{"FileReadOnly", ReadOnly, Open},
                                           ReadOnlyCase{"FileAndFolderReadOnly", ReadOnly, Shut}),
                         CaseName);

// Refusals at start that need no file modes: each in one line, and a password never echoed.
struct RefusedCase {
    std::string Name;
    std::function<std::string()> db;
    std::string why;
};

class RefusedAtStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAtStart, InOneLine) {
    TempFolder folder;
    Finished run = RunChild({BRELLOSCORE_PATH, "--db", GetParam().db(), "--secret",
                             (folder.Path() / "secret").string(), "--port", "0"},
                            {}, std::chrono::seconds(10));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Occurrences(run.output, "\n"), 1u) << run.output;
    EXPECT_NE(run.output.find(GetParam().why), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("hunter2"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    ServerDatabase, RefusedAtStart,
    ::testing::Values(
        RefusedCase{"PasswordInTheAddress",
                    [] { return std::string("postgresql://brello:hunter2@127.0.0.1/scores"); },
                    "password file"},
        RefusedCase{"PasswordAsAParameter",
                    [] { return std::string("postgres:///scores?password=hunter2"); },
                    "password file"},
        RefusedCase{"ReadOnlyPostgres",
                    [] {
                        return SharedPostgresServer().NewDatabase() +
                               "&options=-c%20default_transaction_read_only%3Don";
                    },
                    "cannot write"}),
    CaseName);

// Two servers on one database, with one secret, as a publisher runs them behind one address.
struct Database {
    std::string Name;
    std::function<std::vector<std::string>(const TempFolder&)> options;
};

void PrintTo(const Database& database, std::ostream* out) {
    *out << database.Name;
}

class TwoServers : public ::testing::TestWithParam<Database> {
  protected:
    TempFolder folder_;
    std::vector<std::string> options_ = GetParam().options(folder_);
    ServerProcess a_{options_}, b_{options_};
};

TEST_P(TwoServers, APIsTakenOnceAtEither) {
    std::string p = FreshP(a_.Port(), Player(0));
    Answer atB = SendScore(b_.Port(), "Ann", 4200, p, Player(0));
    EXPECT_EQ(atB.status, 200);
    EXPECT_EQ(atB.body, "OK");
    EXPECT_EQ(SendScore(a_.Port(), "Eve", 999999, p, Player(1)).status, 400);
    std::string page = WorldPage(a_.Port());
    EXPECT_EQ(Occurrences(page, ">Ann<"), 1u) << page;
    EXPECT_EQ(Occurrences(page, ">Eve<"), 0u) << page;
}

// Every submission goes to both servers at once, as a player's retries through a balancer
// might: every one is answered OK and stored exactly once.
TEST_P(TwoServers, ConcurrentSubmissionsAreStoredOnce) {
    constexpr int Submissions = 60;
    constexpr int Threads = 4;
    std::vector<std::string> ps;
    for (int i = 0; i < Submissions; ++i)
        ps.push_back(FreshP((i % 2 ? a_ : b_).Port(), Player(i)));
    std::atomic<int> refused = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < Submissions; ++i) {
                int n = (i + t * 11) % Submissions;
                if (SendScore((t % 2 ? a_ : b_).Port(), "P", 1000 + n, ps[n], Player(n)).body !=
                    "OK")
                    ++refused;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(refused, 0);
    std::string page = WorldPage(b_.Port());
    for (int n = 0; n < Submissions; ++n)
        EXPECT_EQ(Occurrences(page, "\"score\">" + std::to_string(1000 + n) + "<"), 1u) << n;
}

INSTANTIATE_TEST_SUITE_P(
    ServerDatabase, TwoServers,
    ::testing::Values(
        Database{
            "Sqlite",
            [](const TempFolder& folder) {
                return std::vector<std::string>{"--db", (folder.Path() / "scores.db").string()};
            }},
        Database{"Postgres",
                 [](const TempFolder& folder) {
                     return std::vector<std::string>{"--db", SharedPostgresServer().NewDatabase(),
                                                     "--secret",
                                                     (folder.Path() / "secret").string()};
                 }}),
    CaseName);

} // namespace
