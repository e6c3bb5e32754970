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

// Writes a row to each table and takes them back, inside the start's transaction: a database
// that cannot be written fails here, before the server listens.
inline constexpr const char* WriteProbe = R"sql(
SAVEPOINT probe;
INSERT INTO used_p (p, issued, text) VALUES ('', 0, '');
INSERT INTO scores (name, score, country, received) VALUES ('', 0, '', 0);
ROLLBACK TO probe;
RELEASE probe;
)sql";

inline constexpr const char* UseP =
    "INSERT INTO used_p (p, issued, text) VALUES (?1, ?2, ?3) ON CONFLICT (p) DO NOTHING";
inline constexpr const char* UsedPText = "SELECT text FROM used_p WHERE p = ?1";
inline constexpr const char* AddScore =
    "INSERT INTO scores (name, score, country, received) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (name, score, country) DO NOTHING";
inline constexpr const char* DropUsedP = "DELETE FROM used_p WHERE issued < ?1";
inline constexpr const char* Best = "SELECT name, score, country, received FROM scores "
                                    "ORDER BY score DESC, received, id LIMIT ?1";

// The statements requests run, in the order Statements in SqliteStore.cpp prepares them.
inline constexpr const char* RequestStatements[] = {UseP, UsedPText, AddScore, DropUsedP, Best};

} // namespace scoreserver::sqlite
