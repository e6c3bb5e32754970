// The score store in an SQLite file, the default: one machine, one or more servers on the file.
#pragma once

#include "ConnectionPool.h"
#include "ScoreStore.h"

namespace scoreserver {

class SqliteConnection;

class SqliteStore : public ScoreStore {
  public:
    // Opens or creates the file and makes sure it can be written; throws, saying why, when not.
    SqliteStore(const std::string& file, std::string secret);
    ~SqliteStore() override;

    std::vector<StoredScore> Best(int count) override;

  protected:
    SubmitOutcome Redeem(const Submission& submission, std::string_view text, std::int64_t issued,
                         std::int64_t now) override;
    void DropUsedP(std::int64_t cutoff) override;

  private:
    ConnectionPool<SqliteConnection> connections_;
};

} // namespace scoreserver
