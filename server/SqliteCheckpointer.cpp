#include "SqliteCheckpointer.h"

#include <chrono>
#include <sqlite3.h>

namespace scoreserver {

namespace {

constexpr int CheckpointPages = 500;
// The restart takes its turn among the process's writers, and holds the write lock only while it
// asks for the readers' locks: when a reader is in the log it lets go and tries again a moment
// later.
constexpr int RestartTries = 100;
constexpr std::chrono::milliseconds RestartPause{1};
constexpr int FarBehindPages = 3 * CheckpointPages;
constexpr std::chrono::milliseconds MostWaitForCheckpoint{100};

} // namespace

SqliteCheckpointer::SqliteCheckpointer(std::string file, std::mutex& writers)
    : file_(std::move(file)), writers_(writers), thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (db_)
            sqlite3_interrupt(db_); // a long copy ends at once
    }
    wake_.notify_one();
    done_.notify_all();
    thread_.join();
    sqlite3_close(db_);
}

void SqliteCheckpointer::Watch(sqlite3* db) {
    sqlite3_wal_hook(db, AfterCommit, this);
}

int SqliteCheckpointer::AfterCommit(void* checkpointer, sqlite3*, const char*, int pages) {
    auto& self = *static_cast<SqliteCheckpointer*>(checkpointer);
    self.logPages_ = pages;
    if (pages >= CheckpointPages) {
        {
            std::lock_guard lock(self.mutex_);
            self.due_ = true;
        }
        self.wake_.notify_one();
    }
    return SQLITE_OK;
}

// A reader that pins the log is waited for by nobody.
void SqliteCheckpointer::WaitWhileFarBehind() {
    const auto caughtUp = [this] { return stopping_ || pinned_ || logPages_ < FarBehindPages; };
    std::unique_lock lock(mutex_);
    if (!caughtUp())
        done_.wait_for(lock, MostWaitForCheckpoint, caughtUp);
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_)
            return;
        due_ = false;
        lock.unlock();
        Checkpoint();
        lock.lock();
        // Writers held back wait for no commit to wake the thread again.
        due_ = due_ || (logPages_ >= CheckpointPages && !pinned_);
        done_.notify_all();
    }
}

// First copies the log into the file without the write lock, so clients go on writing
// meanwhile; then starts the log over once the readers still in it (each is one short statement)
// have left. A reader that stays for seconds (a count over the whole table) pins the copy where
// it began: while it is pinned, the restart would only hold every writer up in vain, so the log
// grows until that reader leaves.
void SqliteCheckpointer::Checkpoint() {
    if (!db_ && !Open())
        return;
    int logged = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) !=
        SQLITE_OK)
        return;
    pinned_ = copied == lastCopied_ && logged - copied >= CheckpointPages;
    lastCopied_ = copied;
    if (!pinned_ && StartOver())
        logPages_ = 0;
}

bool SqliteCheckpointer::StartOver() {
    for (int tries = RestartTries; tries > 0 && !Stopping(); --tries) {
        {
            std::lock_guard writing(writers_);
            int result =
                sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            if (result != SQLITE_BUSY)
                return result == SQLITE_OK;
        }
        std::this_thread::sleep_for(RestartPause);
    }
    return false;
}

bool SqliteCheckpointer::Open() {
    sqlite3* db = nullptr;
    // A connection learns that the file keeps a log at its first read.
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::lock_guard lock(mutex_);
    db_ = db;
    return true;
}

bool SqliteCheckpointer::Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

} // namespace scoreserver
