/*
 * Keeps scores, their recordings and the jobs that check them in PostgreSQL, through libpq. Each
 * store operation runs inside connections_.With, which hands it a PostgresConnection; there Run
 * sends a prepared statement, Check turns a failed result into an exception, and the operation
 * decides from row counts and values. Operations that change several things do so between BEGIN
 * and COMMIT on that one connection. The constructor makes the tables before a request statement
 * is prepared, because preparing needs them. Expected refusals come back as outcome values,
 * database errors as std::runtime_error.
 */
#include "PostgresStore.h"

#include "PostgresSql.h"

#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace scoreserver {

namespace {

// Text, not a number, because libpq takes its connection options as strings.
constexpr const char* ConnectTimeoutSeconds = "10";

// libpq's messages on one line.
std::string OneLine(const char* message) {
    std::string line = message ? message : "";
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    // libpq ends its messages with a newline, which the loop above has turned into a space; it is
    // cut here so that the message can close a log line.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Refuses an address that carries a password, which would show in the process list.
void CheckNoPassword(const std::string& address) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    if (!options) {
        // The text is copied before PQfreemem releases it. When libpq ran out of memory, error is
        // still null and OneLine gives an empty text.
        std::string why = OneLine(error);
        PQfreemem(error);
        throw std::runtime_error("cannot read the database address: " + why);
    }
    bool password = false;
    // The array ends at an entry with a null keyword. Options that the address does not name have
    // a null val, so only a password written in the address counts, and an empty one does not.
    for (PQconninfoOption* option = options; option->keyword; ++option)
        password = password ||
                   (std::string_view(option->keyword) == "password" && option->val && *option->val);
    PQconninfoFree(options);
    if (password)
        throw std::runtime_error("the database address holds a password; keep it in a password "
                                 "file instead (~/.pgpass, or PGPASSFILE, or passfile= in the "
                                 "address)");
}

} // namespace

// One connection, with every statement prepared at its first use.
class PostgresConnection {
  public:
    explicit PostgresConnection(const std::string& address) {
        const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {ConnectTimeoutSeconds, "brelloscore", address.c_str(), nullptr};
        // The final 1 lets libpq expand dbname when it holds a whole URI. Later entries win over
        // earlier ones, so the timeout and the application name, placed before it, are defaults
        // that the address can override.
        connection_ = PQconnectdbParams(keywords, values, 1);
        if (PQstatus(connection_) != CONNECTION_OK) {
            // The destructor does not run when the constructor throws, so the connection is ended
            // here, after its message has been copied: PQfinish frees that text too.
            std::string why = OneLine(PQerrorMessage(connection_));
            PQfinish(connection_);
            throw std::runtime_error("cannot connect to the database: " + why);
        }
    }
    ~PostgresConnection() { PQfinish(connection_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Makes the tables when missing and writes to each, in one transaction that leaves only
    // the tables behind.
    void MakeSchema() {
        // Goes in front of libpq's message whichever of the four steps fails.
        const std::string doing = "cannot write the database";
        Execute("BEGIN", doing);
        Execute(postgres::Schema, doing);
        Execute(postgres::WriteProbe, doing);
        Execute("COMMIT", doing);
    }

    // For SQL without parameters whose result does not matter: Check throws on failure, and the
    // Result it returns is freed at once.
    void Execute(const char* sql, const std::string& doing = "score store") {
        Check(PQexec(connection_, sql), doing);
    }

    // Runs a prepared statement with its values as text, but for the statement's bytes
    // parameter, sent as they are.
    Result Run(const postgres::Prepared& statement,
               std::initializer_list<std::string_view> values) {
        // Prepared statements belong to one database session, so each connection prepares its own.
        if (!prepared_)
            Prepare();
        // Owned copies, because libpq needs text values to end in a zero byte, which a string_view
        // does not promise. They must outlive the call below, which reads them through the
        // pointers.
        std::vector<std::string> texts(values.begin(), values.end());
        std::vector<const char*> pointers;
        std::vector<int> lengths, formats;
        for (const std::string& value : texts) {
            // bytesParameter counts from 1. When it is 2, the second value is reached with one
            // pointer stored, and 1 + 1 matches. That value goes in binary format, where libpq
            // uses the length, so zero bytes inside it survive; for text values the length is
            // ignored.
            bool bytes = static_cast<int>(pointers.size()) + 1 == statement.bytesParameter;
            pointers.push_back(value.c_str());
            lengths.push_back(static_cast<int>(value.size()));
            formats.push_back(bytes ? 1 : 0);
        }
        // The result format holds for all columns at once, so a statement with bytesResult cannot
        // return numbers as text beside its bytes.
        return Check(PQexecPrepared(connection_, statement.name, static_cast<int>(texts.size()),
                                    pointers.data(), lengths.data(), formats.data(),
                                    statement.bytesResult ? 1 : 0),
                     "score store");
    }

    // Lost its server (restarted, or ended this session).
    bool Broken() const { return PQstatus(connection_) == CONNECTION_BAD; }

  private:
    // At the first use, as the tables may not be there before.
    void Prepare() {
        for (const postgres::Prepared& statement : postgres::RequestStatements)
            Check(PQprepare(connection_, statement.name, statement.sql, statement.parameters,
                            nullptr),
                  "score store");
        prepared_ = true;
    }

    // Takes ownership of raw before looking at it, so it is freed also when this throws. A null
    // raw has the status PGRES_FATAL_ERROR and throws too. A query that finds no rows passes, so
    // callers must count rows themselves.
    Result Check(PGresult* raw, const std::string& doing) {
        Result result(raw, PQclear);
        ExecStatusType status = PQresultStatus(raw);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(doing + ": " + OneLine(PQerrorMessage(connection_)));
        return result;
    }

    PGconn* connection_ = nullptr;
    bool prepared_ = false;
};

// The factory captures a copy of the address, since the parameter is a reference that need not
// outlive this constructor. The password check stands before the first use of the pool, so a
// refused address stops the start before MakeSchema.
PostgresStore::PostgresStore(const std::string& address, std::string secret)
    : ScoreStore(std::move(secret)),
      connections_([address] { return std::make_unique<PostgresConnection>(address); }) {
    CheckNoPassword(address);
    connections_.With([](PostgresConnection& connection) { connection.MakeSchema(); });
}

// Defined here because the header only declares PostgresConnection, and destroying the pool needs
// the complete type.
PostgresStore::~PostgresStore() = default;

// UseP goes first, and its row count decides whether this call may add a score. The commit covers
// p, the score and the link between them, so none is stored without the others when a step fails.
SubmitOutcome PostgresStore::Redeem(const Submission& submission, std::string_view text,
                                    std::int64_t issued, std::int64_t now) {
    return connections_.With([&](PostgresConnection& connection) {
        connection.Execute("BEGIN");
        SubmitOutcome outcome = SubmitOutcome::Stored;
        Result used = connection.Run(postgres::UseP, {submission.p, std::to_string(issued), text});
        // PQcmdTuples gives the affected rows as text. With "0" p was there already: the same text
        // again is a repeat and counts as AlreadyStored, a different text is UsedP.
        if (std::string_view(PQcmdTuples(used.get())) == "0") {
            Result earlier = connection.Run(postgres::UsedPText, {submission.p});
            outcome = PQntuples(earlier.get()) == 1 && PQgetvalue(earlier.get(), 0, 0) == text
                          ? SubmitOutcome::AlreadyStored
                          : SubmitOutcome::UsedP;
        } else {
            Result added = connection.Run(postgres::AddScore,
                                          {submission.name, std::to_string(submission.score),
                                           submission.country, std::to_string(now)});
            // No row means that AddScore added nothing. The outcome is then AlreadyStored, and the
            // commit still keeps p as used.
            if (PQntuples(added.get()) == 1)
                connection.Run(postgres::LinkP, {submission.p, PQgetvalue(added.get(), 0, 0)});
            else
                outcome = SubmitOutcome::AlreadyStored;
        }
        connection.Execute("COMMIT");
        return outcome;
    });
}

void PostgresStore::DropUsedP(std::int64_t cutoff) {
    connections_.With([cutoff](PostgresConnection& connection) {
        connection.Run(postgres::DropUsedP, {std::to_string(cutoff)});
    });
}

namespace {

// The columns fill StoredScore by position, so both statements that come here must select them in
// this order, as text that the number parsers can read.
std::vector<StoredScore> ReadBest(PostgresConnection& connection,
                                  const postgres::Prepared& statement, int count) {
    Result best = connection.Run(statement, {std::to_string(count)});
    std::vector<StoredScore> scores;
    for (int row = 0; row < PQntuples(best.get()); ++row)
        scores.push_back({PQgetvalue(best.get(), row, 0),
                          static_cast<std::int32_t>(std::stol(PQgetvalue(best.get(), row, 1))),
                          PQgetvalue(best.get(), row, 2),
                          std::stoll(PQgetvalue(best.get(), row, 3)),
                          std::stoll(PQgetvalue(best.get(), row, 4)),
                          static_cast<CheckState>(std::stoi(PQgetvalue(best.get(), row, 5)))});
    return scores;
}

// The one raw-bytes value of a result of one row, if it has a row.
std::optional<std::string> Bytes(const Result& result) {
    if (PQntuples(result.get()) != 1)
        return std::nullopt;
    // The length is passed because raw bytes may hold zeros, at which a plain C string would end.
    return std::string(PQgetvalue(result.get(), 0, 0),
                       static_cast<std::size_t>(PQgetlength(result.get(), 0, 0)));
}

} // namespace

std::vector<StoredScore> PostgresStore::Best(int count) {
    return connections_.With([count](PostgresConnection& connection) {
        return ReadBest(connection, postgres::Best, count);
    });
}

std::vector<StoredScore> PostgresStore::BestChecked(int count) {
    return connections_.With([count](PostgresConnection& connection) {
        return ReadBest(connection, postgres::BestChecked, count);
    });
}

AttachOutcome PostgresStore::AttachRecording(std::string_view p, std::string_view recording) {
    return connections_.With([&](PostgresConnection& connection) {
        // Looked up before BEGIN, so the early return leaves no transaction open.
        Result used = connection.Run(postgres::UsedPScore, {p});
        if (PQntuples(used.get()) != 1)
            return AttachOutcome::NoScore;
        std::string scoreId = PQgetvalue(used.get(), 0, 0);
        // Both in one transaction: no recording is kept without its job.
        connection.Execute("BEGIN");
        AttachOutcome outcome = AttachOutcome::Attached;
        Result kept = connection.Run(postgres::KeepRecording, {scoreId, recording});
        if (std::string_view(PQcmdTuples(kept.get())) == "1")
            connection.Run(postgres::AddCheck, {scoreId});
        else {
            // Nothing was inserted, so the score has a recording already. The database compares it
            // with this one, and "t" is how PostgreSQL writes true as text.
            Result same = connection.Run(postgres::SameRecording, {scoreId, recording});
            outcome =
                PQntuples(same.get()) == 1 && std::string_view(PQgetvalue(same.get(), 0, 0)) == "t"
                    ? AttachOutcome::AlreadyAttached
                    : AttachOutcome::OtherRecording;
        }
        connection.Execute("COMMIT");
        return outcome;
    });
}

std::optional<std::string> PostgresStore::CheckedRecording(std::int64_t scoreId) {
    return connections_.With([scoreId](PostgresConnection& connection) {
        return Bytes(connection.Run(postgres::CheckedRecording, {std::to_string(scoreId)}));
    });
}

std::optional<CheckJob> PostgresStore::TakeCheck(std::int64_t now, std::int64_t leaseEnd) {
    return connections_.With([&](PostgresConnection& connection) -> std::optional<CheckJob> {
        Result taken =
            connection.Run(postgres::TakeCheck, {std::to_string(now), std::to_string(leaseEnd)});
        if (PQntuples(taken.get()) != 1)
            return std::nullopt;
        // Columns 1 and 2 cross over: the job's second field comes from column 2 and its third
        // from column 1.
        CheckJob job{std::stoll(PQgetvalue(taken.get(), 0, 0)),
                     static_cast<std::int32_t>(std::stol(PQgetvalue(taken.get(), 0, 2))),
                     std::stoi(PQgetvalue(taken.get(), 0, 1)),
                     {}};
        // When the recording has no row, the job is still handed out, with an empty recording.
        job.recording = Bytes(connection.Run(postgres::JobRecording, {std::to_string(job.scoreId)}))
                            .value_or("");
        return job;
    });
}

// Records the result and removes the job in one transaction, so a failure between the two leaves
// both as they were. The state is stored as its number, and ReadBest casts such a number back, so
// the values of CheckState must not be renumbered.
void PostgresStore::FinishCheck(std::int64_t scoreId, CheckState state) {
    connections_.With([&](PostgresConnection& connection) {
        std::string id = std::to_string(scoreId);
        connection.Execute("BEGIN");
        connection.Run(postgres::SetCheck, {id, std::to_string(static_cast<int>(state))});
        connection.Run(postgres::DropCheck, {id});
        connection.Execute("COMMIT");
    });
}

} // namespace scoreserver
