// Every statement the PostgreSQL store runs. Values are always bound, never written into the
// text.
#pragma once

namespace scoreserver::postgres {

// Made on first start. The advisory lock makes instances that start together take turns, and
// ends with the transaction.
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
)sql";

// Writes a row to each table and takes them back, inside the start's transaction: a database
// this user cannot write fails here, before the server listens.
inline constexpr const char* WriteProbe = R"sql(
SAVEPOINT probe;
INSERT INTO used_p (p, issued, text) VALUES ('', 0, '');
INSERT INTO scores (name, score, country, received) VALUES ('', 0, '', 0);
ROLLBACK TO SAVEPOINT probe;
RELEASE SAVEPOINT probe;
)sql";

struct Prepared {
    const char* name;
    const char* sql;
    int parameters;
};

inline constexpr Prepared UseP = {
    "use_p", "INSERT INTO used_p (p, issued, text) VALUES ($1, $2, $3) ON CONFLICT (p) DO NOTHING",
    3};
inline constexpr Prepared UsedPText = {"used_p_text", "SELECT text FROM used_p WHERE p = $1", 1};
inline constexpr Prepared AddScore = {
    "add_score",
    "INSERT INTO scores (name, score, country, received) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (name, score, country) DO NOTHING",
    4};
inline constexpr Prepared DropUsedP = {"drop_used_p", "DELETE FROM used_p WHERE issued < $1", 1};
inline constexpr Prepared Best = {"best",
                                  "SELECT name, score, country, received FROM scores "
                                  "ORDER BY score DESC, received, id LIMIT $1",
                                  1};

inline constexpr Prepared RequestStatements[] = {UseP, UsedPText, AddScore, DropUsedP, Best};

} // namespace scoreserver::postgres
