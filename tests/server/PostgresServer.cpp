/*
 * Makes a PostgreSQL cluster in the object's scratch folder, runs the server as a child process
 * and hands out addresses of new databases on it. The constructor's steps depend on their order:
 * password file, folder handed over, initdb, client password file, server start, then a wait until
 * it accepts connections. NewDatabase and EndSessions both work through Administer, which opens a
 * connection of its own for one statement. The destructor stops the child.
 */
#include "PostgresServer.h"

#include "ChildProcess.h"
#include "kit/ScratchFolder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <libpq-fe.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Binaries = "/usr/lib/postgresql/15/bin/";
const std::string User = "brello";
const std::string Password = "brello-tests-only";
constexpr auto InitTimeout = std::chrono::seconds(120);
constexpr auto StartTimeout = std::chrono::seconds(30);
constexpr auto StopTimeout = std::chrono::seconds(10);

// The temporary stream closes at the end of its statement, so the text is written out before the
// permissions change. libpq ignores a password file that group or others can read.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace

PostgresServer::PostgresServer() {
    fs::path data = folder_.Path() / "data", log = folder_.Path() / "postgres.log";
    WriteText(folder_.Path() / "password", Password + "\n");
    // Comes before initdb, which runs unprivileged and has to create the data directory in this
    // folder.
    GiveToUnprivileged(folder_.Path());
    Finished init =
        RunChild({Binaries + "initdb", "-D", data.string(), "-U", User, "--auth=scram-sha-256",
                  "--pwfile=" + (folder_.Path() / "password").string(), "-E", "UTF8", "--locale=C",
                  "--no-sync", "--no-instructions"},
                 {.unprivileged = true}, InitTimeout);
    if (init.status != 0)
        throw std::runtime_error("initdb failed: " + init.output);
    // The stars match any host, port and database, so one line serves each database made later.
    WriteText(folder_.Path() / "pgpass", "*:*:*:" + User + ":" + Password + "\n");

    int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // An empty listen_addresses turns TCP off. The three settings after the socket folder give up
    // durability after a crash for speed, which costs nothing in a cluster that is thrown away.
    postgres_ =
        StartChild({Binaries + "postgres", "-D", data.string(), "-c", "listen_addresses=", "-c",
                    "unix_socket_directories=" + folder_.Path().string(), "-c", "fsync=off", "-c",
                    "synchronous_commit=off", "-c", "full_page_writes=off"},
                   {.unprivileged = true, .output = logFile, .errors = logFile});
    // The child writes through its own copy of the descriptor.
    close(logFile);
    std::string ready = "dbname=postgres host=" + folder_.Path().string() + " user=" + User;
    auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    // PQping needs no valid password. Without WNOHANG waitpid would block; with it, 0 means the
    // child still runs, so a server that dies at once ends the wait early.
    while (PQping(ready.c_str()) != PQPING_OK) {
        if (std::chrono::steady_clock::now() > deadline ||
            waitpid(postgres_, nullptr, WNOHANG) != 0) {
            WaitForChild(postgres_, std::chrono::milliseconds(0));
            postgres_ = -1;
            throw std::runtime_error("PostgreSQL did not start: " + ReadFile(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PostgresServer::~PostgresServer() {
    if (postgres_ > 0) {
        kill(postgres_, SIGINT); // a fast shutdown: ends every session and stops
        WaitForChild(postgres_, StopTimeout);
    }
}

std::string PostgresServer::Address(const std::string& database) const {
    // The host part between the slashes is empty; the host parameter starts with a slash, which
    // libpq takes as a socket directory.
    return "postgresql:///" + database + "?host=" + folder_.Path().string() + "&user=" + User +
           "&passfile=" + (folder_.Path() / "pgpass").string();
}

void PostgresServer::Administer(const std::string& sql) const {
    PGconn* connection = PQconnectdb(Address("postgres").c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    // Copied before PQfinish, which frees the message. A failed connection is caught as well:
    // PQexec then yields a status that is neither of the two accepted below.
    std::string why = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + why);
}

std::string PostgresServer::NewDatabase() {
    // Counts up before use: scores1, scores2 and so on, never the same name twice on one server.
    std::string database = "scores" + std::to_string(++databases_);
    Administer("CREATE DATABASE " + database);
    return Address(database);
}

void PostgresServer::EndSessions() {
    // Spares the session that runs this statement, and the server's background processes.
    Administer("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
               "WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
}

PostgresServer& SharedPostgresServer() {
    static PostgresServer server;
    return server;
}
