// Every statement the PostgreSQL store runs. Values are always bound, never written into the
// text.
#pragma once

namespace scoreserver::postgres {

// Made on first start, and brought up to date in place (recordings, their check state and the
// jobs came later: every later change is written to run again harmlessly). The advisory lock makes
// instances that start together take turns, and ends with the transaction.
inline constexpr const char* Schema = R"sql(
SET LOCAL client_min_messages = WARNING;
SELECT pg_advisory_xact_lock(4951392271);
CREATE TABLE IF NOT EXISTS used_p (
    p TEXT PRIMARY KEY,
    issued BIGINT NOT NULL,
    text TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS used_p_issued ON used_p (issued);
CREATE TABLE IF NOT EXISTS scores (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    country TEXT NOT NULL,
    received BIGINT NOT NULL,
    UNIQUE (name, score, country)
);
CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, received, id);
ALTER TABLE used_p ADD COLUMN IF NOT EXISTS score_id BIGINT;
ALTER TABLE scores ADD COLUMN IF NOT EXISTS recording BYTEA,
                   ADD COLUMN IF NOT EXISTS checked SMALLINT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS scores_checked_best ON scores (score DESC, received, id)
    WHERE checked = 1;
CREATE TABLE IF NOT EXISTS checks (
    score_id BIGINT PRIMARY KEY,
    taken_until BIGINT NOT NULL DEFAULT 0,
    takes INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS checks_due ON checks (taken_until);
)sql";

// Writes a row to each table and takes them back, inside the start's transaction: a database
// this user cannot write fails here, before the server listens.
inline constexpr const char* WriteProbe = R"sql(
SAVEPOINT probe;
INSERT INTO used_p (p, issued, text) VALUES ('', 0, '');
INSERT INTO scores (name, score, country, received) VALUES ('', 0, '', 0);
INSERT INTO checks (score_id) VALUES (0);
ROLLBACK TO SAVEPOINT probe;
RELEASE SAVEPOINT probe;
)sql";

struct Prepared {
    const char* name;
    const char* sql;
    int parameters;
    int bytesParameter = 0;   // the parameter (from 1) sent as raw bytes (BYTEA); 0: none
    bool bytesResult = false; // the result's columns come as raw bytes
};

inline constexpr Prepared UseP = {
    "use_p", "INSERT INTO used_p (p, issued, text) VALUES ($1, $2, $3) ON CONFLICT (p) DO NOTHING",
    3};
inline constexpr Prepared UsedPText = {"used_p_text", "SELECT text FROM used_p WHERE p = $1", 1};
inline constexpr Prepared AddScore = {
    "add_score",
    "INSERT INTO scores (name, score, country, received) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (name, score, country) DO NOTHING RETURNING id",
    4};
inline constexpr Prepared LinkP = {"link_p", "UPDATE used_p SET score_id = $2 WHERE p = $1", 2};
inline constexpr Prepared DropUsedP = {"drop_used_p", "DELETE FROM used_p WHERE issued < $1", 1};
inline constexpr Prepared Best = {"best",
                                  "SELECT name, score, country, received, id, checked FROM scores "
                                  "ORDER BY score DESC, received, id LIMIT $1",
                                  1};
inline constexpr Prepared BestChecked = {
    "best_checked",
    "SELECT name, score, country, received, id, checked FROM scores WHERE checked = 1 "
    "ORDER BY score DESC, received, id LIMIT $1",
    1};
inline constexpr Prepared UsedPScore = {
    "used_p_score", "SELECT score_id FROM used_p WHERE p = $1 AND score_id IS NOT NULL", 1};
inline constexpr Prepared KeepRecording = {
    "keep_recording", "UPDATE scores SET recording = $2 WHERE id = $1 AND recording IS NULL", 2, 2};
inline constexpr Prepared AddCheck = {
    "add_check", "INSERT INTO checks (score_id) VALUES ($1) ON CONFLICT (score_id) DO NOTHING", 1};
inline constexpr Prepared SameRecording = {"same_recording",
                                           "SELECT recording = $2 FROM scores WHERE id = $1", 2, 2};
inline constexpr Prepared CheckedRecording = {
    "checked_recording",
    "SELECT recording FROM scores WHERE id = $1 AND checked = 1 AND recording IS NOT NULL", 1, 0,
    true};
// SKIP LOCKED: the workers of several servers take different jobs at once, never one twice.
inline constexpr Prepared TakeCheck = {
    "take_check",
    "UPDATE checks SET taken_until = $2, takes = takes + 1 WHERE score_id = "
    "(SELECT score_id FROM checks WHERE taken_until <= $1 ORDER BY taken_until LIMIT 1 "
    "FOR UPDATE SKIP LOCKED) "
    "RETURNING score_id, takes, (SELECT score FROM scores WHERE scores.id = checks.score_id)",
    2};
inline constexpr Prepared JobRecording = {"job_recording",
                                          "SELECT recording FROM scores WHERE id = $1", 1, 0, true};
inline constexpr Prepared SetCheck = {"set_check", "UPDATE scores SET checked = $2 WHERE id = $1",
                                      2};
inline constexpr Prepared DropCheck = {"drop_check", "DELETE FROM checks WHERE score_id = $1", 1};

inline constexpr Prepared RequestStatements[] = {
    UseP,        UsedPText,    AddScore,      LinkP,    DropUsedP,     Best,
    BestChecked, UsedPScore,   KeepRecording, AddCheck, SameRecording, CheckedRecording,
    TakeCheck,   JobRecording, SetCheck,      DropCheck};

} // namespace scoreserver::postgres
