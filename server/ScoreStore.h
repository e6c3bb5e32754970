// The server's database file: the p values it has issued and the scores it holds.
// Every call is one transaction; calls from several threads take turns.
#pragma once

#include "records/SubmissionFormat.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace scoreserver {

// Outstanding p values at most, in all and for one client address: a version request beyond
// them is refused until some are used or expire, so one client cannot lock the others out.
inline constexpr int MaxOutstandingP = 1000;
inline constexpr int MaxOutstandingPPerAddress = 20;
inline constexpr std::size_t PLength = 16;

struct StoredScore {
    std::string name;
    std::int32_t score = 0;
    std::string country;
    std::int64_t received = 0; // seconds since 1970, UTC
};

enum class SubmitOutcome {
    Stored,
    AlreadyStored, // the same name, score and country are in the table, or this p sent this text
    UnknownP,      // never issued, or expired
    UsedP,         // issued, but already used for another submission
};

class ScoreStore {
  public:
    // Opens or creates the database file; throws std::runtime_error when it cannot.
    explicit ScoreStore(const std::string& file);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // A fresh p for the client at `address`, or nothing while too many are waiting for use.
    // `now` in seconds since 1970; p values issued PLifetimeSeconds before it or earlier are
    // dropped first.
    std::optional<std::string> IssueP(std::string_view address, std::int64_t now);
    // Uses the submission's p and stores its score, unless the table already holds it.
    // `text` is the submission's plain text, kept with its p to tell a repeat from a replay.
    SubmitOutcome Submit(const Submission& submission, std::string_view text, std::int64_t now);
    // The best `count` scores, highest first; of equal scores the earlier.
    std::vector<StoredScore> Best(int count);

  private:
    void DropExpiredP(std::int64_t now);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

} // namespace scoreserver
