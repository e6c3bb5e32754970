#include "PostgresStore.h"

#include "PostgresSql.h"

#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace scoreserver {

namespace {

constexpr const char* ConnectTimeoutSeconds = "10";

// libpq's messages on one line.
std::string OneLine(const char* message) {
    std::string line = message ? message : "";
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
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
        std::string why = OneLine(error);
        PQfreemem(error);
        throw std::runtime_error("cannot read the database address: " + why);
    }
    bool password = false;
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
        connection_ = PQconnectdbParams(keywords, values, 1);
        if (PQstatus(connection_) != CONNECTION_OK) {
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
        const std::string doing = "cannot write the database";
        Execute("BEGIN", doing);
        Execute(postgres::Schema, doing);
        Execute(postgres::WriteProbe, doing);
        Execute("COMMIT", doing);
    }

    void Execute(const char* sql, const std::string& doing = "score store") {
        Check(PQexec(connection_, sql), doing);
    }

    // Runs a prepared statement with its values as text.
    Result Run(const postgres::Prepared& statement, std::initializer_list<std::string> values) {
        if (!prepared_)
            Prepare();
        std::vector<const char*> texts;
        for (const std::string& value : values)
            texts.push_back(value.c_str());
        return Check(PQexecPrepared(connection_, statement.name, static_cast<int>(texts.size()),
                                    texts.data(), nullptr, nullptr, 0),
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

PostgresStore::PostgresStore(const std::string& address, std::string secret)
    : ScoreStore(std::move(secret)),
      connections_([address] { return std::make_unique<PostgresConnection>(address); }) {
    CheckNoPassword(address);
    connections_.With([](PostgresConnection& connection) { connection.MakeSchema(); });
}

PostgresStore::~PostgresStore() = default;

SubmitOutcome PostgresStore::Redeem(const Submission& submission, std::string_view text,
                                    std::int64_t issued, std::int64_t now) {
    return connections_.With([&](PostgresConnection& connection) {
        connection.Execute("BEGIN");
        SubmitOutcome outcome = SubmitOutcome::Stored;
        std::string textCopy(text);
        Result used =
            connection.Run(postgres::UseP, {submission.p, std::to_string(issued), textCopy});
        if (std::string_view(PQcmdTuples(used.get())) == "0") {
            Result earlier = connection.Run(postgres::UsedPText, {submission.p});
            outcome = PQntuples(earlier.get()) == 1 && PQgetvalue(earlier.get(), 0, 0) == text
                          ? SubmitOutcome::AlreadyStored
                          : SubmitOutcome::UsedP;
        } else {
            Result added = connection.Run(postgres::AddScore,
                                          {submission.name, std::to_string(submission.score),
                                           submission.country, std::to_string(now)});
            if (std::string_view(PQcmdTuples(added.get())) == "0")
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

std::vector<StoredScore> PostgresStore::Best(int count) {
    return connections_.With([count](PostgresConnection& connection) {
        Result best = connection.Run(postgres::Best, {std::to_string(count)});
        std::vector<StoredScore> scores;
        for (int row = 0; row < PQntuples(best.get()); ++row)
            scores.push_back({PQgetvalue(best.get(), row, 0),
                              static_cast<std::int32_t>(std::stol(PQgetvalue(best.get(), row, 1))),
                              PQgetvalue(best.get(), row, 2),
                              std::stoll(PQgetvalue(best.get(), row, 3))});
        return scores;
    });
}

} // namespace scoreserver
