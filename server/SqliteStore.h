// The score store in an SQLite file, the default: one machine, one or more servers on the file.
#pragma once

#include "ConnectionPool.h"
#include "ScoreStore.h"
#include "SqliteCheckpointer.h"

#include <mutex>

namespace scoreserver {

class SqliteConnection;

class SqliteStore : public ScoreStore {
  public:
    // Opens or creates the file and makes sure it can be written; throws, saying why, when not.
    SqliteStore(const std::string& file, std::string secret);
    ~SqliteStore() override;

    std::vector<StoredScore> Best(int count) override;
    std::vector<StoredScore> BestChecked(int count) override;
    std::optional<std::string> CheckedRecording(std::int64_t scoreId) override;
    std::optional<CheckJob> TakeCheck(std::int64_t now, std::int64_t leaseEnd) override;
    void FinishCheck(std::int64_t scoreId, CheckState state) override;

  protected:
    SubmitOutcome Redeem(const Submission& submission, std::string_view text, std::int64_t issued,
                         std::int64_t now) override;
    void DropUsedP(std::int64_t cutoff) override;
    AttachOutcome AttachRecording(std::string_view p, std::string_view recording) override;

  private:
    // One writer of this process at a time waits for the file's write lock; the others wait here,
    // and are woken the moment it is free. SQLite's own wait (for other processes on the file)
    // sleeps 1, 2, 5, 10, 15, 20 ms ... between tries, so writers of one process racing for the
    // lock would sleep while it is free: under load, requests took a quarter of a second at the
    // 99th percentile, and the world page waited behind them for a thread.
    std::mutex writers_;
    SqliteCheckpointer checkpointer_;
    ConnectionPool<SqliteConnection> connections_;
};

} // namespace scoreserver
