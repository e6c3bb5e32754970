// Every statement a request runs finds its rows through an index, so a request costs the same
// with ten rows as with a million.
#include "SqliteSql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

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

// No step scans a table or sorts. The one SCAN allowed is an ordered read of an index under a
// LIMIT (the best N), which stops after N entries.
TEST(SqlitePlan, EveryRequestStatementUsesAnIndex) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, scoreserver::sqlite::Schema, nullptr, nullptr, nullptr), SQLITE_OK)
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

} // namespace
