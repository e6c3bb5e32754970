// What the SQLite store alone must do: stay small and fast whatever the load.
#include "SqliteStore.h"

#include "ScorePage.h"
#include "ServerProcess.h"
#include "SqliteSql.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace {

// What EXPLAIN QUERY PLAN says SQLite does for `sql`, one step a line.
std::string Plan(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* explain = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &explain, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    std::string plan;
    while (sqlite3_step(explain) == SQLITE_ROW)
        plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) + "\n";
    sqlite3_finalize(explain);
    return plan;
}

// Every statement a request runs finds its rows through an index, so a request costs the same
// with ten rows as with a million. No step scans a table or sorts. The one SCAN allowed is an
// ordered read of an index under a LIMIT (the best N), which stops after N entries.
TEST(SqliteStore, EveryRequestStatementUsesAnIndex) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, scoreserver::sqlite::Schema, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    for (const char* upgrade : scoreserver::sqlite::Upgrades)
        ASSERT_EQ(sqlite3_exec(db, upgrade, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    for (std::string sql : scoreserver::sqlite::RequestStatements) {
        std::string plan = Plan(db, sql);
        bool orderedRead = sql.find(" LIMIT ") != std::string::npos &&
                           plan.find("USING INDEX") != std::string::npos;
        EXPECT_TRUE(plan.find("SCAN") == std::string::npos || orderedRead) << sql << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << sql << "\n" << plan;
    }
    sqlite3_close(db);
}

// The world page read without a pause beside two writers, as under load: the log is still
// checkpointed and starts over, instead of growing by every submission (about 15 KB each).
TEST(SqliteStore, TheLogStartsOverWhileReadersNeverStop) {
    constexpr int Writers = 2, Readers = 2, SubmissionsEach = 1500;
    constexpr std::uintmax_t MaxLogBytes = 6 << 20;
    constexpr std::int64_t Now = 1'700'000'000;
    TempFolder folder;
    std::string db = (folder.Path() / "scores.db").string();
    scoreserver::SqliteStore store(db, "a secret only this test knows, 32+ bytes");
    std::atomic<int> writing = Writers;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < SubmissionsEach; ++i) {
                std::string p = store.IssueP(Now);
                store.Submit({"P", w * SubmissionsEach + i, p, ""}, p, Now);
            }
            --writing;
        });
    for (int r = 0; r < Readers; ++r)
        threads.emplace_back([&] {
            while (writing > 0)
                store.Best(scoreserver::WorldPageRows);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(store.Best(Writers * SubmissionsEach).size(),
              static_cast<std::size_t>(Writers * SubmissionsEach));
    EXPECT_LT(std::filesystem::file_size(db + "-wal"), MaxLogBytes);
}

} // namespace
