// The store's table of behaviours, run on both backends: SQLite in a scratch file and
// PostgreSQL on a server of the tests' own.
#include "PostgresServer.h"
#include "PostgresStore.h"
#include "SqliteStore.h"
#include "kit/Cases.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

using scoreserver::ScoreStore;
using scoreserver::SubmitOutcome;

constexpr std::int64_t Start = 1'700'000'000;
const std::string Secret = "a secret only these tests know, 32+ bytes";

Submission Record(std::string name, std::int32_t score, std::string p) {
    return {std::move(name), score, std::move(p), "Peru"};
}

struct Backend {
    std::string Name;
    // Opens a store on `database`, as a second server would with the same name.
    std::function<std::unique_ptr<ScoreStore>(const std::string& database, const std::string&)>
        open;
    // A fresh database's name.
    std::function<std::string(const TempFolder&)> fresh;
};

const Backend Sqlite{
    "Sqlite",
    [](const std::string& db, const std::string& secret) -> std::unique_ptr<ScoreStore> {
        return std::make_unique<scoreserver::SqliteStore>(db, secret);
    },
    [](const TempFolder& folder) { return (folder.Path() / "scores.db").string(); }};

const Backend Postgres{
    "Postgres",
    [](const std::string& db, const std::string& secret) -> std::unique_ptr<ScoreStore> {
        return std::make_unique<scoreserver::PostgresStore>(db, secret);
    },
    [](const TempFolder&) { return SharedPostgresServer().NewDatabase(); }};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.Name;
}

class ScoreStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    std::unique_ptr<ScoreStore> Open(const std::string& secret = Secret) {
        return GetParam().open(database_, secret);
    }

    TempFolder folder_;
    std::string database_ = GetParam().fresh(folder_);
    std::unique_ptr<ScoreStore> store_ = Open();
};

TEST_P(ScoreStoreTest, PExpiresAfterTenMinutes) {
    std::string early = store_->IssueP(Start);
    std::string late = store_->IssueP(Start);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, late), "a", Start + PLifetimeSeconds - 1),
              SubmitOutcome::Stored);
    EXPECT_EQ(store_->Submit(Record("Bob", 2, early), "b", Start + PLifetimeSeconds),
              SubmitOutcome::UnknownP);
}

TEST_P(ScoreStoreTest, UsedPTellsARepeatFromAReplay) {
    std::string p = store_->IssueP(Start);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, p), "text of Ann", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, p), "text of Ann", Start),
              SubmitOutcome::AlreadyStored);
    EXPECT_EQ(store_->Submit(Record("Eve", 9, p), "text of Eve", Start), SubmitOutcome::UsedP);
    EXPECT_EQ(store_->Best(10).size(), 1u);
}

// p are fit for the game to send, all different, and as many as are asked for: there is no
// supply to exhaust.
TEST_P(ScoreStoreTest, PAreUnlimitedDistinctAndFitToSend) {
    constexpr int Count = 20000;
    std::set<std::string> issued;
    for (int i = 0; i < Count; ++i)
        issued.insert(store_->IssueP(Start));
    EXPECT_EQ(issued.size(), static_cast<std::size_t>(Count));
    for (const std::string& p : issued)
        ASSERT_TRUE(p.size() == MaxPLength && IsSubmitP(p)) << p;
    EXPECT_EQ(store_->Submit(Record("Ann", 1, *issued.begin()), "a", Start), SubmitOutcome::Stored);
}

TEST_P(ScoreStoreTest, ForgedAlteredOrUnsignedPAreUnknown) {
    std::string p = store_->IssueP(Start);
    std::string altered = p;
    altered[MaxPLength - 1] = altered.back() == 'A' ? 'B' : 'A';
    std::string foreign = scoreserver::SignedP("another secret, as long as ours").Issue(Start);
    for (const std::string& bad : {altered, foreign, std::string(), std::string(MaxPLength, 'A'),
                                   p.substr(0, MaxPLength - 8)})
        EXPECT_EQ(store_->Submit(Record("Eve", 9, bad), bad, Start), SubmitOutcome::UnknownP)
            << bad;
    std::string future = store_->IssueP(Start + scoreserver::MaxClockSkewSeconds + 1);
    EXPECT_EQ(store_->Submit(Record("Eve", 9, future), "f", Start), SubmitOutcome::UnknownP);
    EXPECT_TRUE(store_->Best(10).empty());
}

// Two servers on one database with one secret: a p from either is taken once, at either.
TEST_P(ScoreStoreTest, PIsUsedOnceWhicheverServerIssuedIt) {
    std::unique_ptr<ScoreStore> other = Open();
    std::string p = store_->IssueP(Start);
    EXPECT_EQ(other->Submit(Record("Ann", 1, p), "text of Ann", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store_->Submit(Record("Eve", 9, p), "text of Eve", Start), SubmitOutcome::UsedP);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, p), "text of Ann", Start),
              SubmitOutcome::AlreadyStored);
    EXPECT_EQ(store_->Best(10).size(), 1u);
}

// Threads of two servers send every submission at once, as retries would: each is stored once
// and answered Stored once.
TEST_P(ScoreStoreTest, ConcurrentRepeatsAreStoredOnce) {
    constexpr int Submissions = 60;
    constexpr int ThreadsPerServer = 3;
    std::unique_ptr<ScoreStore> other = Open();
    std::vector<std::string> ps;
    for (int i = 0; i < Submissions; ++i)
        ps.push_back(store_->IssueP(Start));
    std::atomic<int> stored = 0, failed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2 * ThreadsPerServer; ++t)
        threads.emplace_back([&, t] {
            ScoreStore& store = t % 2 ? *other : *store_;
            for (int i = 0; i < Submissions; ++i) {
                int n = (i + t * 7) % Submissions;
                SubmitOutcome outcome =
                    store.Submit(Record("P", n, ps[n]), "text " + std::to_string(n), Start);
                stored += outcome == SubmitOutcome::Stored;
                failed +=
                    outcome != SubmitOutcome::Stored && outcome != SubmitOutcome::AlreadyStored;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(stored, Submissions);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(store_->Best(1000).size(), static_cast<std::size_t>(Submissions));
}

TEST_P(ScoreStoreTest, BestAreHighestFirstAndEarlierOfEqualScores) {
    const Submission records[] = {Record("Low", 5, ""), Record("First", 70, ""),
                                  Record("Second", 70, ""), Record("Top", 900, "")};
    std::int64_t now = Start;
    for (Submission record : records) {
        record.p = store_->IssueP(now);
        store_->Submit(record, record.name, now++);
    }
    std::vector<scoreserver::StoredScore> best = store_->Best(3);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].name, "Top");
    EXPECT_EQ(best[1].name, "First");
    EXPECT_EQ(best[2].name, "Second");
    EXPECT_EQ(best[1].received, Start + 1);
}

// The database server restarted, or ended idle sessions: the next calls run on new connections,
// and no submission is lost to a connection that had broken.
TEST(PostgresStore, CallsOutliveTheirConnections) {
    scoreserver::PostgresStore store(SharedPostgresServer().NewDatabase(), Secret);
    std::vector<std::string> ps = {store.IssueP(Start), store.IssueP(Start)};
    EXPECT_EQ(store.Submit(Record("Ann", 1, ps[0]), "a", Start), SubmitOutcome::Stored);
    SharedPostgresServer().EndSessions();
    EXPECT_EQ(store.Submit(Record("Bob", 2, ps[1]), "b", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store.Best(10).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreStoreTest, ::testing::Values(Sqlite, Postgres), CaseName);

} // namespace
