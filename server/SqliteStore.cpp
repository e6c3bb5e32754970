/*
 * Runs the store's operations as prepared statements on connections to one SQLite file. A
 * request's write takes writers_ first, then a connection, and, where several statements belong
 * together, a Transaction; reads take a connection only, since a write-ahead log lets them run
 * beside a writer. Statements are reached through SqliteConnection::Run, whose Use resets them
 * when it goes out of scope. Errors from SQLite become exceptions, and an open Transaction then
 * rolls back. The constructor brings the tables up to date before any other call can run.
 */
#include "SqliteStore.h"

#include "SqliteSql.h"

#include <array>
#include <sqlite3.h>
#include <stdexcept>

namespace scoreserver {

namespace {

// How long SQLite keeps retrying a lock that another connection or process holds before it reports
// SQLITE_BUSY: 5 seconds.
constexpr int BusyTimeoutMs = 5000;

// Each value is an index into both sqlite::RequestStatements and a connection's statements_. The
// assertion below compares only the counts, so two entries swapped in one list would still compile
// and run the wrong SQL.
enum Statement {
    UseP,
    UsedPText,
    AddScore,
    LinkP,
    DropUsedP,
    Best,
    BestChecked,
    UsedPScore,
    KeepRecording,
    AddCheck,
    SameRecording,
    CheckedRecording,
    DueCheck,
    TakeCheck,
    JobRecording,
    SetCheck,
    DropCheck,
    StatementCount
};
static_assert(std::size(sqlite::RequestStatements) == StatementCount);

// SQLite keeps the message of the latest call only, so this must run before anything else uses
// `db`.
[[noreturn]] void Fail(sqlite3* db, const std::string& doing) {
    throw std::runtime_error(doing + ": " + sqlite3_errmsg(db) + " (" +
                             std::to_string(sqlite3_extended_errcode(db)) + ")");
}

// A prepared statement in use: bound, stepped, and reset when the use ends, so no statement
// keeps a read of the file open past its transaction (one that does keeps the log from ever
// being checkpointed).
class Use {
  public:
    Use(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    // A reset keeps the bound values, so they are cleared separately; otherwise the next use could
    // run with a value left from this one.
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& Bind(int index, std::int64_t value) {
        if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
            Fail(db_, "score store");
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view need not live
    // until Step. The length is passed, so the view needs no terminating zero.
    Use& Bind(int index, std::string_view text) {
        if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            Fail(db_, "score store");
        return *this;
    }
    // Bound as a blob, not as text: SQLite never finds a blob equal to a text, so SameRecording
    // works only if the recording is bound the same way as when KeepRecording stored it.
    Use& BindBytes(int index, std::string_view bytes) {
        if (sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail(db_, "score store");
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            Fail(db_, std::string("score store: ") + sqlite3_sql(statement_));
        return result == SQLITE_ROW;
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) {
        // The length is asked for after the text, as fetching the text may convert the value and
        // change its size. NULL becomes an empty string.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text
                   ? std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

    std::string Bytes(int column) {
        // SQLite returns a null pointer for an empty blob as well as for NULL; both come back as
        // an empty string.
        const void* bytes = sqlite3_column_blob(statement_, column);
        return bytes
                   ? std::string(static_cast<const char*>(bytes),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

} // namespace

// One connection to the file, with its statements prepared at their first use.
class SqliteConnection {
  public:
    // A constructor that throws runs no destructor, so each failing path here closes db_ itself.
    SqliteConnection(const std::string& file, SqliteCheckpointer& checkpointer) : file_(file) {
        int opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr);
        if (opened != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and has to be
            // closed; there is none only when memory ran out.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open the database " + file + ": " + why);
        }
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        // SQLite has one such hook per connection, and its automatic checkpoint uses it too, so
        // this also turns that checkpoint off.
        checkpointer.Watch(db_);
        // SQLite falls back to read-only when the file is write-protected and still reports
        // success, so the open alone does not show it.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot write the database " + file +
                                     ": it is read-only to this user (see the permissions of "
                                     "the file and its folder)");
        }
        try {
            Execute(sqlite::Settings, "cannot use the database " + file);
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing a null entry, one not yet used, does nothing.
    ~SqliteConnection() {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Makes the tables when missing and writes to each, in one transaction that leaves only
    // the tables behind.
    void MakeSchema() {
        std::string doing = "cannot write the database " + file_;
        // Set before BEGIN, since SQLite cannot switch to a write-ahead log inside a transaction.
        Execute("PRAGMA journal_mode = WAL", doing);
        // Takes the write lock at once, so a second server starting on the same file waits and
        // then finds the finished tables.
        Execute("BEGIN IMMEDIATE", doing);
        try {
            Execute(sqlite::Schema, doing);
            Upgrade(doing);
            Execute(sqlite::WriteProbe, doing);
            Execute("COMMIT", doing);
        } catch (...) {
            // Called directly rather than through Execute, whose exception would replace the one
            // being handled.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Brings a file of an older schema up to date.
    void Upgrade(const std::string& doing) {
        std::int64_t version = 0;
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK)
            Fail(db_, doing);
        {
            // In a block of its own so that the reset comes before the finalize below.
            Use use(db_, read);
            if (use.Step())
                version = use.Integer(0);
        }
        sqlite3_finalize(read);
        constexpr auto Latest = static_cast<std::int64_t>(std::size(sqlite::Upgrades));
        for (; version < Latest; ++version)
            Execute(sqlite::Upgrades[version], doing);
        Execute(("PRAGMA user_version = " + std::to_string(Latest)).c_str(), doing);
    }

    // Prepares on first use and keeps the statement for the connection's life. Preparing late also
    // matters because the tables it names must exist by then. Two Uses of the same statement must
    // not overlap on one connection: they would share its bindings and its row.
    Use Run(Statement which) {
        sqlite3_stmt*& statement = statements_[which];
        if (!statement &&
            sqlite3_prepare_v3(db_, sqlite::RequestStatements[which], -1, SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK)
            Fail(db_, "score store");
        return Use(db_, statement);
    }

    void Execute(const char* sql, const std::string& doing = "score store") {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(db_, doing + ": " + sql);
    }

    sqlite3* Handle() { return db_; }
    // A file does not go away under its connection.
    bool Broken() const { return false; }

  private:
    std::string file_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements_{};
};

namespace {

// Commits when Commit is called, rolls back when left by an exception.
class Transaction {
  public:
    // IMMEDIATE takes the write lock up front. A transaction that began by reading could fail at
    // its first write if another connection had written in between.
    explicit Transaction(SqliteConnection& connection) : connection_(connection) {
        connection_.Execute("BEGIN IMMEDIATE");
    }
    ~Transaction() {
        if (open_)
            sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        // open_ stays true if COMMIT throws, so the destructor still rolls back.
        connection_.Execute("COMMIT");
        open_ = false;
    }

  private:
    SqliteConnection& connection_;
    bool open_ = true;
};

} // namespace

SqliteStore::SqliteStore(const std::string& file, std::string secret)
    : ScoreStore(std::move(secret)), checkpointer_(file, writers_), connections_([this, file] {
          // `file` is copied into the lambda, which connections_ keeps beyond this constructor's
          // parameters.
          return std::make_unique<SqliteConnection>(file, checkpointer_);
      }) {
    connections_.With([](SqliteConnection& connection) { connection.MakeSchema(); });
}

SqliteStore::~SqliteStore() = default;

// Marks p used first, then adds the score. A p used before gives AlreadyStored for the same text
// and UsedP for another. A new p whose score is already in the table is still used up, but is
// linked to no score, so a later upload with it gets NoScore.
SubmitOutcome SqliteStore::Redeem(const Submission& submission, std::string_view text,
                                  std::int64_t issued, std::int64_t now) {
    // Before the lock, not under it: the checkpointer needs writers_ to start the log over.
    checkpointer_.WaitWhileFarBehind();
    std::lock_guard writing(writers_);
    return connections_.With([&](SqliteConnection& connection) {
        Transaction transaction(connection);
        SubmitOutcome outcome = SubmitOutcome::Stored;
        connection.Run(Statement::UseP).Bind(1, submission.p).Bind(2, issued).Bind(3, text).Step();
        // No row changed means the insert met an existing p.
        if (sqlite3_changes(connection.Handle()) == 0) {
            Use used = connection.Run(Statement::UsedPText);
            used.Bind(1, submission.p).Step();
            outcome = used.Text(0) == text ? SubmitOutcome::AlreadyStored : SubmitOutcome::UsedP;
        } else {
            std::optional<std::int64_t> scoreId;
            {
                // The block resets the statement before Commit; SQLite refuses to commit while a
                // writing statement is unfinished, and one that has returned a row is.
                Use added = connection.Run(Statement::AddScore);
                added.Bind(1, submission.name)
                    .Bind(2, submission.score)
                    .Bind(3, submission.country)
                    .Bind(4, now);
                // RETURNING gives a row only for a score really inserted, not for a duplicate.
                if (added.Step())
                    scoreId = added.Integer(0);
            }
            if (scoreId)
                connection.Run(Statement::LinkP).Bind(1, submission.p).Bind(2, *scoreId).Step();
            else
                outcome = SubmitOutcome::AlreadyStored;
        }
        transaction.Commit();
        return outcome;
    });
}

// A single statement is its own transaction. Submit calls this before Redeem, and both lock
// writers_, which is not recursive, so the lock must be released on return.
void SqliteStore::DropUsedP(std::int64_t cutoff) {
    std::lock_guard writing(writers_);
    connections_.With([cutoff](SqliteConnection& connection) {
        connection.Run(Statement::DropUsedP).Bind(1, cutoff).Step();
    });
}

namespace {

// Best and BestChecked select the same columns in the same order; a change to one must be made in
// the other and here.
std::vector<StoredScore> ReadBest(SqliteConnection& connection, Statement which, int count) {
    Use best = connection.Run(which);
    best.Bind(1, count);
    std::vector<StoredScore> scores;
    while (best.Step())
        scores.push_back({best.Text(0), static_cast<std::int32_t>(best.Integer(1)), best.Text(2),
                          best.Integer(3), best.Integer(4),
                          static_cast<CheckState>(best.Integer(5))});
    return scores;
}

} // namespace

std::vector<StoredScore> SqliteStore::Best(int count) {
    return connections_.With([count](SqliteConnection& connection) {
        return ReadBest(connection, Statement::Best, count);
    });
}

std::vector<StoredScore> SqliteStore::BestChecked(int count) {
    return connections_.With([count](SqliteConnection& connection) {
        return ReadBest(connection, Statement::BestChecked, count);
    });
}

// The first recording stays: KeepRecording writes only where none is stored. If it changes
// nothing, SameRecording tells a repeated upload from a different one. Recording and job are
// committed together, so neither exists without the other.
AttachOutcome SqliteStore::AttachRecording(std::string_view p, std::string_view recording) {
    std::lock_guard writing(writers_);
    return connections_.With([&](SqliteConnection& connection) {
        Transaction transaction(connection);
        std::optional<std::int64_t> scoreId;
        {
            Use used = connection.Run(Statement::UsedPScore);
            // No row for a p that was not used, or that was used but stored no score.
            if (used.Bind(1, p).Step())
                scoreId = used.Integer(0);
        }
        AttachOutcome outcome = AttachOutcome::NoScore;
        if (scoreId) {
            connection.Run(Statement::KeepRecording)
                .Bind(1, *scoreId)
                .BindBytes(2, recording)
                .Step();
            if (sqlite3_changes(connection.Handle()) == 1) {
                connection.Run(Statement::AddCheck).Bind(1, *scoreId).Step();
                outcome = AttachOutcome::Attached;
            } else {
                Use same = connection.Run(Statement::SameRecording);
                same.Bind(1, *scoreId).BindBytes(2, recording).Step();
                outcome = same.Integer(0) == 1 ? AttachOutcome::AlreadyAttached
                                               : AttachOutcome::OtherRecording;
            }
        }
        transaction.Commit();
        return outcome;
    });
}

std::optional<std::string> SqliteStore::CheckedRecording(std::int64_t scoreId) {
    return connections_.With([scoreId](SqliteConnection& connection) -> std::optional<std::string> {
        Use recording = connection.Run(Statement::CheckedRecording);
        if (!recording.Bind(1, scoreId).Step())
            return std::nullopt;
        return recording.Bytes(0);
    });
}

// A job is due when taken_until <= now. A new one has 0 and is due at once; taken at 1000 with
// leaseEnd 1600, it can be taken again from 1600 on unless FinishCheck removed it first.
std::optional<CheckJob> SqliteStore::TakeCheck(std::int64_t now, std::int64_t leaseEnd) {
    bool due = connections_.With([now](SqliteConnection& connection) {
        return connection.Run(Statement::DueCheck).Bind(1, now).Step();
    });
    if (!due)
        return std::nullopt;
    std::lock_guard writing(writers_);
    return connections_.With([&](SqliteConnection& connection) -> std::optional<CheckJob> {
        Transaction transaction(connection);
        std::optional<CheckJob> job;
        {
            // Looks for a due job again, as another worker may have taken it since the first look;
            // then no row comes back and job stays empty.
            Use taken = connection.Run(Statement::TakeCheck);
            // The columns are score_id, takes, score, so 2 and 1 are read in CheckJob's order.
            if (taken.Bind(1, now).Bind(2, leaseEnd).Step())
                job = CheckJob{taken.Integer(0),
                               static_cast<std::int32_t>(taken.Integer(2)),
                               static_cast<int>(taken.Integer(1)),
                               {}};
        }
        if (job) {
            Use recording = connection.Run(Statement::JobRecording);
            if (recording.Bind(1, job->scoreId).Step())
                job->recording = recording.Bytes(0);
        }
        transaction.Commit();
        return job;
    });
}

// State and job change in one transaction, so a crash between them cannot leave a checked score
// with its job still waiting.
void SqliteStore::FinishCheck(std::int64_t scoreId, CheckState state) {
    std::lock_guard writing(writers_);
    connections_.With([&](SqliteConnection& connection) {
        Transaction transaction(connection);
        connection.Run(Statement::SetCheck)
            .Bind(1, scoreId)
            .Bind(2, static_cast<std::int64_t>(state))
            .Step();
        connection.Run(Statement::DropCheck).Bind(1, scoreId).Step();
        transaction.Commit();
    });
}

} // namespace scoreserver
