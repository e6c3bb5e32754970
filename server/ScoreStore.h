// Where the server keeps its scores: the one interface to its database, with an SQLite and a
// PostgreSQL implementation (SqliteStore, PostgresStore). p needs no database: it is signed
// (SignedP); only the p that were used are kept, until they expire, so a p is used once however
// many instances share the database. A score may carry the recording of its game, sent with the
// p that stored it; each recording is a job in the database's `checks` table that any instance's
// CheckWorker takes, for a lease, and finishes with the score's check state. Every call is safe
// from several threads at once.
#pragma once

#include "SignedP.h"
#include "records/SubmissionFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

// Stored as these numbers.
enum class CheckState { Unchecked = 0, Checked = 1, Failed = 2 };

struct StoredScore {
    std::string name;
    std::int32_t score = 0;
    std::string country;
    std::int64_t received = 0; // seconds since 1970, UTC
    std::int64_t id = 0;
    CheckState check = CheckState::Unchecked;
};

enum class AttachOutcome {
    Attached,
    AlreadyAttached, // this p's score holds these very bytes
    UnknownP,        // never issued, or expired
    NoScore,         // issued, but not used, or used by a submission the table held already
    OtherRecording,  // this p's score holds other bytes
};

// A recording to replay, taken until its lease runs out.
struct CheckJob {
    std::int64_t scoreId = 0;
    std::int32_t score = 0;
    int takes = 0; // how often it was taken, this time included
    std::string recording;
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
    // Keeps `recording` with the score that p (within its lifetime) stored, and makes it a job.
    AttachOutcome Attach(std::string_view p, std::string_view recording, std::int64_t now);
    // The best `count` scores, highest first; of equal scores the earlier.
    virtual std::vector<StoredScore> Best(int count) = 0;
    // The same among the checked scores only.
    virtual std::vector<StoredScore> BestChecked(int count) = 0;
    // The recording of a checked score; nothing for any other.
    virtual std::optional<std::string> CheckedRecording(std::int64_t scoreId) = 0;
    // The job whose lease ran out first, if one has by `now`, leased until `leaseEnd`.
    virtual std::optional<CheckJob> TakeCheck(std::int64_t now, std::int64_t leaseEnd) = 0;
    // Ends the job of the score, leaving it in `state`.
    virtual void FinishCheck(std::int64_t scoreId, CheckState state) = 0;

  protected:
    // In one transaction: marks p (issued at `issued`) used by `text`, then stores the score.
    virtual SubmitOutcome Redeem(const Submission& submission, std::string_view text,
                                 std::int64_t issued, std::int64_t now) = 0;
    // Forgets the used p issued before `cutoff`.
    virtual void DropUsedP(std::int64_t cutoff) = 0;
    // In one transaction: keeps `recording` with the score p stored, and adds its job.
    virtual AttachOutcome AttachRecording(std::string_view p, std::string_view recording) = 0;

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
