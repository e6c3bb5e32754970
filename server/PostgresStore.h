// The score store in PostgreSQL, for when one machine is not enough: any number of servers on
// one database serve one world table, and a p that one issued is used once, at any of them.
#pragma once

#include "ConnectionPool.h"
#include "ScoreStore.h"

namespace scoreserver {

class PostgresConnection;

class PostgresStore : public ScoreStore {
  public:
    // `address`: a postgresql:// URI without a password (libpq finds it in a password or
    // service file, or the environment). Makes the tables when missing and makes sure they can
    // be written; throws, saying why, when not.
    PostgresStore(const std::string& address, std::string secret);
    ~PostgresStore() override;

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
    ConnectionPool<PostgresConnection> connections_;
};

} // namespace scoreserver
