// Every statement the SQLite store runs. Values are always bound, never written into the text.
#pragma once

namespace scoreserver::sqlite {

// Per connection. The log is cut back to 4 MiB when a checkpoint has let it start over.
inline constexpr const char* Settings = R"sql(
PRAGMA synchronous = NORMAL;
PRAGMA journal_size_limit = 4194304;
)sql";

// Made on first start; `tickets` held every p ever issued, before p were signed.
inline constexpr const char* Schema = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS used_p (
    p TEXT PRIMARY KEY,
    issued INTEGER NOT NULL,
    text TEXT NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS used_p_issued ON used_p (issued);
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    country TEXT NOT NULL,
    received INTEGER NOT NULL,
    UNIQUE (name, score, country)
);
CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, received, id);
DROP TABLE IF EXISTS tickets;
)sql";

// Each brings the tables from the schema numbered by its place (PRAGMA user_version) to the next,
// in place, in the start's transaction. 0 -> 1: recordings, their check state and the jobs.
inline constexpr const char* Upgrades[] = {R"sql(
ALTER TABLE used_p ADD COLUMN score_id INTEGER;
ALTER TABLE scores ADD COLUMN recording BLOB;
ALTER TABLE scores ADD COLUMN checked INTEGER NOT NULL DEFAULT 0;
CREATE INDEX scores_checked_best ON scores (score DESC, received, id) WHERE checked = 1;
CREATE TABLE checks (
    score_id INTEGER PRIMARY KEY,
    taken_until INTEGER NOT NULL DEFAULT 0,
    takes INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX checks_due ON checks (taken_until);
)sql"};

// Writes a row to each table and takes them back, inside the start's transaction: a database
// that cannot be written fails here, before the server listens.
inline constexpr const char* WriteProbe = R"sql(
SAVEPOINT probe;
INSERT INTO used_p (p, issued, text) VALUES ('', 0, '');
INSERT INTO scores (name, score, country, received) VALUES ('', 0, '', 0);
INSERT INTO checks (score_id) VALUES (0);
ROLLBACK TO probe;
RELEASE probe;
)sql";

inline constexpr const char* UseP =
    "INSERT INTO used_p (p, issued, text) VALUES (?1, ?2, ?3) ON CONFLICT (p) DO NOTHING";
inline constexpr const char* UsedPText = "SELECT text FROM used_p WHERE p = ?1";
inline constexpr const char* AddScore =
    "INSERT INTO scores (name, score, country, received) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (name, score, country) DO NOTHING RETURNING id";
inline constexpr const char* LinkP = "UPDATE used_p SET score_id = ?2 WHERE p = ?1";
inline constexpr const char* DropUsedP = "DELETE FROM used_p WHERE issued < ?1";
inline constexpr const char* Best =
    "SELECT name, score, country, received, id, checked FROM scores "
    "ORDER BY score DESC, received, id LIMIT ?1";
inline constexpr const char* BestChecked =
    "SELECT name, score, country, received, id, checked FROM scores WHERE checked = 1 "
    "ORDER BY score DESC, received, id LIMIT ?1";
inline constexpr const char* UsedPScore =
    "SELECT score_id FROM used_p WHERE p = ?1 AND score_id IS NOT NULL";
inline constexpr const char* KeepRecording =
    "UPDATE scores SET recording = ?2 WHERE id = ?1 AND recording IS NULL";
inline constexpr const char* AddCheck =
    "INSERT INTO checks (score_id) VALUES (?1) ON CONFLICT (score_id) DO NOTHING";
inline constexpr const char* SameRecording = "SELECT recording = ?2 FROM scores WHERE id = ?1";
inline constexpr const char* CheckedRecording =
    "SELECT recording FROM scores WHERE id = ?1 AND checked = 1 AND recording IS NOT NULL";
// Asked first, without the write lock, so an idle worker writes nothing.
inline constexpr const char* DueCheck = "SELECT 1 FROM checks WHERE taken_until <= ?1 LIMIT 1";
inline constexpr const char* TakeCheck =
    "UPDATE checks SET taken_until = ?2, takes = takes + 1 WHERE score_id = "
    "(SELECT score_id FROM checks WHERE taken_until <= ?1 ORDER BY taken_until LIMIT 1) "
    "RETURNING score_id, takes, (SELECT score FROM scores WHERE scores.id = checks.score_id)";
inline constexpr const char* JobRecording = "SELECT recording FROM scores WHERE id = ?1";
inline constexpr const char* SetCheck = "UPDATE scores SET checked = ?2 WHERE id = ?1";
inline constexpr const char* DropCheck = "DELETE FROM checks WHERE score_id = ?1";

// The statements requests and the check worker run, in the order of Statement in
// SqliteStore.cpp.
inline constexpr const char* RequestStatements[] = {
    UseP,        UsedPText,  AddScore,      LinkP,    DropUsedP,     Best,
    BestChecked, UsedPScore, KeepRecording, AddCheck, SameRecording, CheckedRecording,
    DueCheck,    TakeCheck,  JobRecording,  SetCheck, DropCheck};

} // namespace scoreserver::sqlite
