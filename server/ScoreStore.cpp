#include "ScoreStore.h"

#include "RandomText.h"

#include <sqlite3.h>
#include <stdexcept>

namespace scoreserver {

namespace {

constexpr int BusyTimeoutMs = 5000;

constexpr const char* Schema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS tickets (
    p TEXT PRIMARY KEY,
    address TEXT NOT NULL,
    issued INTEGER NOT NULL,
    used_by TEXT
);
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    country TEXT NOT NULL,
    received INTEGER NOT NULL,
    UNIQUE (name, score, country)
);
CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, received, id);
)sql";

[[noreturn]] void Fail(sqlite3* db) {
    throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(db));
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            Fail(db);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            Fail(db_);
        return result == SQLITE_ROW;
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
    bool IsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string Text(int column) {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text
                   ? std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

  private:
    void Check(int result) {
        if (result != SQLITE_OK)
            Fail(db_);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

void Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db);
}

// Commits when Commit is called, rolls back when left by an exception.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (open_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Execute(db_, "COMMIT");
        open_ = false;
    }

  private:
    sqlite3* db_;
    bool open_ = true;
};

} // namespace

ScoreStore::ScoreStore(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string message = std::string("score store: cannot open ") + file + ": " +
                              (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    try {
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        Execute(db_, Schema);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

ScoreStore::~ScoreStore() {
    sqlite3_close(db_);
}

void ScoreStore::DropExpiredP(std::int64_t now) {
    Statement(db_, "DELETE FROM tickets WHERE issued <= ?").Bind(1, now - PLifetimeSeconds).Step();
}

std::optional<std::string> ScoreStore::IssueP(std::string_view address, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    DropExpiredP(now);
    Statement outstanding(db_, "SELECT COUNT(*), SUM(address = ?) FROM tickets "
                               "WHERE used_by IS NULL");
    outstanding.Bind(1, address).Step();
    if (outstanding.Integer(0) >= MaxOutstandingP ||
        outstanding.Integer(1) >= MaxOutstandingPPerAddress) {
        transaction.Commit();
        return std::nullopt;
    }
    std::string p = RandomLettersAndDigits(PLength);
    Statement(db_, "INSERT INTO tickets (p, address, issued) VALUES (?, ?, ?)")
        .Bind(1, p)
        .Bind(2, address)
        .Bind(3, now)
        .Step();
    transaction.Commit();
    return p;
}

SubmitOutcome ScoreStore::Submit(const Submission& submission, std::string_view text,
                                 std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    DropExpiredP(now);
    Statement ticket(db_, "SELECT used_by FROM tickets WHERE p = ?");
    ticket.Bind(1, submission.p);
    SubmitOutcome outcome = SubmitOutcome::Stored;
    if (!ticket.Step())
        outcome = SubmitOutcome::UnknownP;
    else if (!ticket.IsNull(0))
        outcome = ticket.Text(0) == text ? SubmitOutcome::AlreadyStored : SubmitOutcome::UsedP;
    else {
        Statement(db_, "UPDATE tickets SET used_by = ? WHERE p = ?")
            .Bind(1, text)
            .Bind(2, submission.p)
            .Step();
        Statement(db_, "INSERT OR IGNORE INTO scores (name, score, country, received) "
                       "VALUES (?, ?, ?, ?)")
            .Bind(1, submission.name)
            .Bind(2, submission.score)
            .Bind(3, submission.country)
            .Bind(4, now)
            .Step();
        if (sqlite3_changes(db_) == 0)
            outcome = SubmitOutcome::AlreadyStored;
    }
    transaction.Commit();
    return outcome;
}

std::vector<StoredScore> ScoreStore::Best(int count) {
    std::lock_guard lock(mutex_);
    Statement best(db_, "SELECT name, score, country, received FROM scores "
                        "ORDER BY score DESC, received, id LIMIT ?");
    best.Bind(1, count);
    std::vector<StoredScore> scores;
    while (best.Step())
        scores.push_back({best.Text(0), static_cast<std::int32_t>(best.Integer(1)), best.Text(2),
                          best.Integer(3)});
    return scores;
}

} // namespace scoreserver
