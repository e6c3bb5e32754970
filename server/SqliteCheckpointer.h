// Keeps an SQLite file's write-ahead log short, on a thread of its own so that no client waits
// for the copying: SQLite's own automatic checkpoint never waits for readers, and with readers
// always coming the log never starts over and grows without end (hundreds of MB in seconds under
// load).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace scoreserver {

class SqliteCheckpointer {
  public:
    // writers: the lock the process's writers take before they write.
    SqliteCheckpointer(std::string file, std::mutex& writers);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Installs the hook that wakes the checkpointer after each commit that leaves the log long.
    void Watch(sqlite3* db);
    // A writer calls this before it takes the writers' lock: when the log has run far ahead of
    // the checkpointer (its thread starved of the processor), the writer gives it a moment.
    void WaitWhileFarBehind();

  private:
    static int AfterCommit(void* checkpointer, sqlite3* db, const char* schema, int pages);
    void Run();
    void Checkpoint();
    bool StartOver();
    bool Open();
    bool Stopping();

    std::string file_;
    std::mutex& writers_;
    sqlite3* db_ = nullptr; // opened on the thread, at the first checkpoint; set under mutex_
    std::atomic<int> logPages_ = 0;    // after the last commit
    std::atomic<bool> pinned_ = false; // by a reader that stays, at lastCopied_
    int lastCopied_ = -1;              // frames of the log in the file after the last checkpoint
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_; // after each checkpoint
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace scoreserver
