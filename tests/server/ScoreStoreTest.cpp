// The store's table of behaviours, run on both backends: SQLite in a scratch file and
// PostgreSQL on a server of the tests' own.
#include "PostgresServer.h"
#include "PostgresStore.h"
#include "SqliteSql.h"
#include "SqliteStore.h"
#include "kit/Cases.h"

#include <functional>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace {

using scoreserver::AttachOutcome;
using scoreserver::CheckState;
using scoreserver::ScoreStore;
using scoreserver::SubmitOutcome;

// The store is told the time in each call, so tests reach an expiry by adding seconds to this
// value instead of waiting.
constexpr std::int64_t Start = 1'700'000'000;
const std::string Secret = "a secret only these tests know, 32+ bytes";

// The country is the same in each record, so two records are equal when name and score are.
Submission Record(std::string name, std::int32_t score, std::string p) {
    return {std::move(name), score, std::move(p), "Peru"};
}

// What a test needs to know about one kind of database. ScoreStoreTest takes it as its parameter,
// which keeps the test bodies free of either backend's details.
struct Backend {
    std::string Name;
    // Opens a store on `database`, as a second server would with the same name.
    std::function<std::unique_ptr<ScoreStore>(const std::string& database, const std::string&)>
        open;
    // A fresh database's name.
    std::function<std::string(const TempFolder&)> fresh;
    // The tables as the server made them before scores carried recordings, with one score.
    std::string oldSchema;
    // Runs SQL on the database, as its owner would by hand.
    std::function<void(const std::string& database, const std::string& sql)> execute;
};

// Appended to both old schemas, so it has to stay above the two backends: objects in one source
// file are initialised from top to bottom.
const std::string OldScore =
    "INSERT INTO scores (name, score, country, received) VALUES ('Old', 777, 'Peru', 1);";

// The old tables come from the Schema constant itself, while the PostgreSQL ones are written out
// below. A change to that constant therefore changes what the upgrade test starts from.
const Backend Sqlite{
    "Sqlite",
    [](const std::string& db, const std::string& secret) -> std::unique_ptr<ScoreStore> {
        return std::make_unique<scoreserver::SqliteStore>(db, secret);
    },
    [](const TempFolder& folder) { return (folder.Path() / "scores.db").string(); },
    std::string(scoreserver::sqlite::Schema) + OldScore,
    [](const std::string& db, const std::string& sql) {
        sqlite3* connection = nullptr;
        // A failed ASSERT returns from this lambda only, and the calling test goes on.
        ASSERT_EQ(sqlite3_open(db.c_str(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection);
        sqlite3_close(connection);
    }};

// The folder is not used here: the database lives on the shared server, and its name is a whole
// connection address.
const Backend Postgres{
    "Postgres",
    [](const std::string& db, const std::string& secret) -> std::unique_ptr<ScoreStore> {
        return std::make_unique<scoreserver::PostgresStore>(db, secret);
    },
    [](const TempFolder&) { return SharedPostgresServer().NewDatabase(); },
    R"sql(
CREATE TABLE used_p (p TEXT PRIMARY KEY, issued BIGINT NOT NULL, text TEXT NOT NULL);
CREATE INDEX used_p_issued ON used_p (issued);
CREATE TABLE scores (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    country TEXT NOT NULL,
    received BIGINT NOT NULL,
    UNIQUE (name, score, country)
);
CREATE INDEX scores_best ON scores (score DESC, received, id);
)sql" + OldScore,
    [](const std::string& db, const std::string& sql) {
        PGconn* connection = PQconnectdb(db.c_str());
        // PQexec runs all statements of the string in one transaction and returns the last result,
        // unless one fails before it. The single check below therefore covers the tables and the
        // insert together.
        PGresult* result = PQexec(connection, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    }};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in Backend's namespace.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.Name;
}

class ScoreStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    // Called again within a test, it gives a second store on the same database, which stands for
    // another server.
    std::unique_ptr<ScoreStore> Open(const std::string& secret = Secret) {
        return GetParam().open(database_, secret);
    }

    // Initialised in this order: the database may be a file in the folder, and the store opens
    // that database. On the way out the store closes first.
    TempFolder folder_;
    std::string database_ = GetParam().fresh(folder_);
    std::unique_ptr<ScoreStore> store_ = Open();
};

TEST_P(ScoreStoreTest, PExpiresAfterTenMinutes) {
    // Two p are needed, as the first submission uses its own up. At a lifetime of 600 seconds, 599
    // is still accepted and 600 is already too late.
    std::string early = store_->IssueP(Start);
    std::string late = store_->IssueP(Start);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, late), "a", Start + PLifetimeSeconds - 1),
              SubmitOutcome::Stored);
    EXPECT_EQ(store_->Submit(Record("Bob", 2, early), "b", Start + PLifetimeSeconds),
              SubmitOutcome::UnknownP);
}

TEST_P(ScoreStoreTest, UsedPTellsARepeatFromAReplay) {
    std::string p = store_->IssueP(Start);
    // The second argument is the submission's text. The same p with the same text is a repeat and
    // gets AlreadyStored; with Eve's text and record it gets UsedP, and her score is not added.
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
    // A set drops duplicates, so a size equal to Count means that no p came twice.
    EXPECT_EQ(issued.size(), static_cast<std::size_t>(Count));
    for (const std::string& p : issued)
        ASSERT_TRUE(p.size() == MaxPLength && IsSubmitP(p)) << p;
    // Having issued thousands of others does not stop one of them from being accepted.
    EXPECT_EQ(store_->Submit(Record("Ann", 1, *issued.begin()), "a", Start), SubmitOutcome::Stored);
}

TEST_P(ScoreStoreTest, ForgedAlteredOrUnsignedPAreUnknown) {
    std::string p = store_->IssueP(Start);
    std::string altered = p;
    // Swaps the last character for a different one in either case: A becomes B, anything else
    // becomes A.
    altered[MaxPLength - 1] = altered.back() == 'A' ? 'B' : 'A';
    // Well formed and issued at the right time, but signed with another secret.
    std::string foreign = scoreserver::SignedP("another secret, as long as ours").Issue(Start);
    // Besides the altered and the foreign p: an empty one, one of full length that was never
    // issued, and one cut short by eight characters.
    for (const std::string& bad : {altered, foreign, std::string(), std::string(MaxPLength, 'A'),
                                   p.substr(0, MaxPLength - 8)})
        EXPECT_EQ(store_->Submit(Record("Eve", 9, bad), bad, Start), SubmitOutcome::UnknownP)
            << bad;
    // One second further ahead than the allowed clock skew, so a p from a server whose clock runs
    // too fast is refused too.
    std::string future = store_->IssueP(Start + scoreserver::MaxClockSkewSeconds + 1);
    EXPECT_EQ(store_->Submit(Record("Eve", 9, future), "f", Start), SubmitOutcome::UnknownP);
    EXPECT_TRUE(store_->Best(10).empty());
}

// Two servers on one database with one secret: a p from either is taken once, at either.
TEST_P(ScoreStoreTest, PIsUsedOnceWhicheverServerIssuedIt) {
    // Same database and same secret, but a store object of its own, so whatever the two agree on
    // must come from the database or from p itself.
    std::unique_ptr<ScoreStore> other = Open();
    std::string p = store_->IssueP(Start);
    EXPECT_EQ(other->Submit(Record("Ann", 1, p), "text of Ann", Start), SubmitOutcome::Stored);
    // Asked at the server that issued p, although the other one stored it: the use of p has to be
    // visible to both.
    EXPECT_EQ(store_->Submit(Record("Eve", 9, p), "text of Eve", Start), SubmitOutcome::UsedP);
    EXPECT_EQ(store_->Submit(Record("Ann", 1, p), "text of Ann", Start),
              SubmitOutcome::AlreadyStored);
    EXPECT_EQ(store_->Best(10).size(), 1u);
}

// Threads of two servers send every submission at once, as retries would: each is stored once
// and answered Stored once.
TEST_P(ScoreStoreTest, ConcurrentRepeatsAreStoredOnce) {
    // Six threads send 60 submissions each, 360 calls in all. Of these 60 must answer Stored and
    // the other 300 AlreadyStored.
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
            // Even threads use the first store and odd ones the second, three each.
            ScoreStore& store = t % 2 ? *other : *store_;
            for (int i = 0; i < Submissions; ++i) {
                // Each thread starts seven further on than the one before, thread 1 at 7 and
                // thread 5 at 35, and wraps round at 60. Each still sends every submission once,
                // but the threads reach the same one at different moments.
                int n = (i + t * 7) % Submissions;
                SubmitOutcome outcome =
                    store.Submit(Record("P", n, ps[n]), "text " + std::to_string(n), Start);
                stored += outcome == SubmitOutcome::Stored;
                failed +=
                    outcome != SubmitOutcome::Stored && outcome != SubmitOutcome::AlreadyStored;
            }
        });
    // The counters are read, and the second store and the list of p destroyed, only after all
    // threads have ended.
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
    // A copy, because p is filled in. The clock moves on one second per record: Low is received at
    // Start, First at Start + 1, Second at Start + 2 and Top at Start + 3.
    for (Submission record : records) {
        record.p = store_->IssueP(now);
        store_->Submit(record, record.name, now++);
    }
    // Asks for one fewer than were stored, so the lowest score must be the one left out. First
    // stands before Second although both have 70, as it came a second earlier.
    std::vector<scoreserver::StoredScore> best = store_->Best(3);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].name, "Top");
    EXPECT_EQ(best[1].name, "First");
    EXPECT_EQ(best[2].name, "Second");
    EXPECT_EQ(best[1].received, Start + 1);
}

// A recording is kept only with the p that stored its score, within p's lifetime, once: the same
// bytes again are fine, other bytes are refused.
TEST_P(ScoreStoreTest, ARecordingGoesOnlyWithThePThatStoredItsScore) {
    // Three p with different pasts: one stores the score, one is never submitted, and one is
    // submitted for a score that is in the table already.
    std::string stored = store_->IssueP(Start), unused = store_->IssueP(Start),
                again = store_->IssueP(Start);
    ASSERT_EQ(store_->Submit(Record("Ann", 4200, stored), "text of Ann", Start),
              SubmitOutcome::Stored);
    ASSERT_EQ(store_->Submit(Record("Ann", 4200, again), "Ann again", Start),
              SubmitOutcome::AlreadyStored);
    // Eleven characters up to the newline, then a zero byte and 0xff, make 13. The explicit length
    // keeps the zero byte, and the comparison with the job's recording below shows that neither
    // byte gets lost.
    const std::string recording("ended 4200\n\0\xff", 13);
    // The steps run in order on one store. The first four must leave nothing attached, or the
    // fifth would not answer Attached; the last two rely on the fifth. The expired step's later
    // time does not affect those after it, as each call brings its own.
    struct Step {
        std::string what, p, recording;
        std::int64_t now;
        AttachOutcome outcome;
    } steps[] = {
        {"forged p", std::string(MaxPLength, 'A'), recording, Start, AttachOutcome::UnknownP},
        {"unused p", unused, recording, Start, AttachOutcome::NoScore},
        {"p of a score the table held", again, recording, Start, AttachOutcome::NoScore},
        {"expired p", stored, recording, Start + PLifetimeSeconds, AttachOutcome::UnknownP},
        {"first", stored, recording, Start + 1, AttachOutcome::Attached},
        {"same bytes", stored, recording, Start + 2, AttachOutcome::AlreadyAttached},
        {"other bytes", stored, recording + "x", Start + 3, AttachOutcome::OtherRecording},
    };
    for (const Step& step : steps)
        EXPECT_EQ(store_->Attach(step.p, step.recording, step.now), step.outcome) << step.what;
    // The arguments are the present time and the end of the lease. The second call finds nothing,
    // since the only job is leased until Start + 60.
    std::optional<scoreserver::CheckJob> job = store_->TakeCheck(Start, Start + 60);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->recording, recording);
    EXPECT_FALSE(store_->TakeCheck(Start, Start + 60)) << "one job for the score";
}

// A job is the taker's until its lease ends; then any server takes it again (its taker died);
// once finished it is gone and the score keeps its state.
TEST_P(ScoreStoreTest, AJobIsLeasedTakenAgainAfterItsLeaseAndFinishedOnce) {
    constexpr std::int64_t Lease = 60;
    std::string p = store_->IssueP(Start);
    store_->Submit(Record("Ann", 4200, p), "text of Ann", Start);
    ASSERT_EQ(store_->Attach(p, "ended 4200\n", Start), AttachOutcome::Attached);
    // Attaching a recording does not change the score's state; only FinishCheck does so below.
    EXPECT_EQ(store_->Best(1).at(0).check, CheckState::Unchecked);

    std::optional<scoreserver::CheckJob> first = store_->TakeCheck(Start, Start + Lease);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->score, 4200);
    EXPECT_EQ(first->takes, 1);
    // The lease ends at Start + 60: at Start + 59 another server gets nothing, at Start + 60 it
    // gets the job. Open makes that other server for the length of the call.
    EXPECT_FALSE(Open()->TakeCheck(Start + Lease - 1, Start + 2 * Lease));
    std::optional<scoreserver::CheckJob> again =
        Open()->TakeCheck(Start + Lease, Start + 2 * Lease);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->scoreId, first->scoreId);
    // The count of takes belongs to the job in the database, not to the store that took it, so it
    // goes on across servers.
    EXPECT_EQ(again->takes, 2);
    // The job is still out, so its recording is not yet given as a checked one.
    EXPECT_FALSE(store_->CheckedRecording(first->scoreId));

    store_->FinishCheck(first->scoreId, CheckState::Checked);
    // Long after both leases have ended, so only the finished check can be the reason that nothing
    // is left to take.
    EXPECT_FALSE(store_->TakeCheck(Start + 10 * Lease, Start + 11 * Lease));
    std::vector<scoreserver::StoredScore> checked = store_->BestChecked(10);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].check, CheckState::Checked);
    EXPECT_EQ(checked[0].id, first->scoreId);
    EXPECT_EQ(store_->CheckedRecording(first->scoreId), "ended 4200\n");
}

// The workers of two servers take jobs at once: each job is taken by one of them, once.
TEST_P(ScoreStoreTest, ConcurrentTakersTakeEachJobOnce) {
    constexpr int Jobs = 40, ThreadsPerServer = 2;
    for (int i = 0; i < Jobs; ++i) {
        std::string p = store_->IssueP(Start);
        // p doubles as the submission's text, which makes each text different.
        store_->Submit(Record("P", i, p), p, Start);
        ASSERT_EQ(store_->Attach(p, "ended " + std::to_string(i) + "\n", Start),
                  AttachOutcome::Attached);
    }
    std::unique_ptr<ScoreStore> other = Open();
    std::mutex mutex;
    std::map<std::int64_t, int> taken;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2 * ThreadsPerServer; ++t)
        threads.emplace_back([&, t] {
            ScoreStore& store = t % 2 ? *other : *store_;
            // All threads ask at the same time value, so no lease ends during the test and a job
            // taken twice can only come from two takers claiming it at once. A thread stops when
            // no job is left for it.
            while (std::optional<scoreserver::CheckJob> job = store.TakeCheck(Start, Start + 60)) {
                {
                    // Guards only the map. The inner block releases the lock before FinishCheck,
                    // so the stores' calls can overlap, which is the point of the test.
                    std::lock_guard lock(mutex);
                    ++taken[job->scoreId];
                }
                store.FinishCheck(job->scoreId, CheckState::Failed);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Forty different jobs seen, and below each seen once: together this rules out both lost and
    // doubled jobs.
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(Jobs));
    for (const auto& [id, times] : taken)
        EXPECT_EQ(times, 1) << "score " << id;
}

// A database of the server before recordings is brought up to date where it is, its scores kept.
TEST_P(ScoreStoreTest, AnOlderDatabaseIsUpgradedInPlace) {
    // A folder and database of its own, because the fixture has already opened a store on the
    // other one. The old tables have to be in place before any store opens this database.
    TempFolder folder;
    std::string database = GetParam().fresh(folder);
    GetParam().execute(database, GetParam().oldSchema);
    std::unique_ptr<ScoreStore> store = GetParam().open(database, Secret);
    std::vector<scoreserver::StoredScore> best = store->Best(10);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].name, "Old");
    // A score from before recordings counts as not checked.
    EXPECT_EQ(best[0].check, CheckState::Unchecked);
    // The upgraded tables must also take new scores and recordings, not just show the old row.
    std::string p = store->IssueP(Start);
    EXPECT_EQ(store->Submit(Record("Ann", 4200, p), "text of Ann", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store->Attach(p, "ended 4200\n", Start), AttachOutcome::Attached);
    // Opens a database that is already upgraded while the first store is still open. Both scores,
    // Old and Ann, must be there.
    EXPECT_EQ(GetParam().open(database, Secret)->Best(10).size(), 2u) << "opened again";
}

// The database server restarted, or ended idle sessions: the next calls run on new connections,
// and no submission is lost to a connection that had broken.
TEST(PostgresStore, CallsOutliveTheirConnections) {
    // Not a TEST_P, since only PostgreSQL has connections that the server can end.
    scoreserver::PostgresStore store(SharedPostgresServer().NewDatabase(), Secret);
    std::vector<std::string> ps = {store.IssueP(Start), store.IssueP(Start)};
    // Makes the store use a connection before the sessions are ended, so that the next Submit
    // meets a broken one. It must still answer Stored, and both scores must be in the table.
    EXPECT_EQ(store.Submit(Record("Ann", 1, ps[0]), "a", Start), SubmitOutcome::Stored);
    // Ends the sessions of all databases on the shared server, not only this one's.
    SharedPostgresServer().EndSessions();
    EXPECT_EQ(store.Submit(Record("Bob", 2, ps[1]), "b", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store.Best(10).size(), 2u);
}

// Runs each TEST_P above twice, once on each backend.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreStoreTest, ::testing::Values(Sqlite, Postgres), CaseName);

} // namespace
