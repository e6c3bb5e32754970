#include "ScoreStore.h"

#include "PostgresStore.h"
#include "SecretFile.h"
#include "SqliteStore.h"

namespace scoreserver {

namespace {

// Used p are dropped in one range delete now and then, not on every request.
constexpr std::int64_t DropIntervalSeconds = 5;

} // namespace

SubmitOutcome ScoreStore::Submit(const Submission& submission, std::string_view text,
                                 std::int64_t now) {
    std::optional<std::int64_t> issued = signer_.Issued(submission.p, now);
    if (!issued)
        return SubmitOutcome::UnknownP;
    std::int64_t due = nextDrop_.load();
    if (now >= due && nextDrop_.compare_exchange_strong(due, now + DropIntervalSeconds))
        // Kept a clock skew longer than they live, so no instance still takes a p dropped here.
        DropUsedP(now - PLifetimeSeconds - MaxClockSkewSeconds);
    return Redeem(submission, text, *issued, now);
}

AttachOutcome ScoreStore::Attach(std::string_view p, std::string_view recording, std::int64_t now) {
    if (!signer_.Issued(p, now))
        return AttachOutcome::UnknownP;
    return AttachRecording(p, recording);
}

bool IsPostgresAddress(std::string_view db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::string DefaultSecretFile(const std::string& db) {
    return IsPostgresAddress(db) ? std::string() : db + ".secret";
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& db, const std::string& secretFile) {
    if (IsPostgresAddress(db))
        return std::make_unique<PostgresStore>(db, ReadOrMakeSecret(secretFile));
    return std::make_unique<SqliteStore>(db, ReadOrMakeSecret(secretFile));
}

} // namespace scoreserver
