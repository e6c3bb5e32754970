// Where the server keeps its scores: the one interface to its database, with an SQLite and a
// PostgreSQL implementation (SqliteStore, PostgresStore). p needs no database: it is signed
// (SignedP); only the p that were used are kept, until they expire, so a p is used once however
// many instances share the database. Every call is safe from several threads at once.
#pragma once

#include "SignedP.h"
#include "records/SubmissionFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

struct StoredScore {
    std::string name;
    std::int32_t score = 0;
    std::string country;
    std::int64_t received = 0; // seconds since 1970, UTC
};

enum class SubmitOutcome {
    Stored,
    AlreadyStored, // the same name, score and country are in the table, or this p sent this text
    UnknownP,      // never issued (no valid signature), or expired
    UsedP,         // issued, but already used for another submission
};

class ScoreStore {
  public:
    explicit ScoreStore(std::string secret) : signer_(std::move(secret)) {}
    virtual ~ScoreStore() = default;
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // A fresh p; touches no database. `now` in seconds since 1970.
    std::string IssueP(std::int64_t now) const { return signer_.Issue(now); }
    // Uses the submission's p and stores its score, unless the table already holds it.
    // `text` is the submission's plain text, kept with its p to tell a repeat from a replay. A p
    // without a valid signature, or expired, costs no database work.
    SubmitOutcome Submit(const Submission& submission, std::string_view text, std::int64_t now);
    // The best `count` scores, highest first; of equal scores the earlier.
    virtual std::vector<StoredScore> Best(int count) = 0;

  protected:
    // In one transaction: marks p (issued at `issued`) used by `text`, then stores the score.
    virtual SubmitOutcome Redeem(const Submission& submission, std::string_view text,
                                 std::int64_t issued, std::int64_t now) = 0;
    // Forgets the used p issued before `cutoff`.
    virtual void DropUsedP(std::int64_t cutoff) = 0;

  private:
    SignedP signer_;
    std::atomic<std::int64_t> nextDrop_ = 0;
};

// The store `db` names: "postgresql://..." or "postgres://..." for PostgreSQL, anything else
// an SQLite file. `secretFile` holds the key that signs p (SecretFile.h). Throws, saying why in
// one line, when the database cannot be opened or written.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& db, const std::string& secretFile);

// Where the secret is kept when no --secret is given: beside an SQLite file.
std::string DefaultSecretFile(const std::string& db);

bool IsPostgresAddress(std::string_view db);

} // namespace scoreserver
