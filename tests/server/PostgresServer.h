// A PostgreSQL 15 server of the tests' own: a cluster made by initdb in a scratch folder,
// listening only on a unix socket in that folder, with a password kept in a password file. When
// the tests run as root it runs as the user nobody (PostgreSQL refuses root). It stops, and its
// folder goes, with the object; a crashed test takes it down too.
#pragma once

#include "ServerProcess.h"

#include <string>
#include <sys/types.h>

class PostgresServer {
  public:
    // Throws, with PostgreSQL's log, when it does not start within half a minute.
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // A fresh, empty database: its postgresql:// address, which names the password file and
    // holds no password.
    std::string NewDatabase();

    // Ends every client's session, as a restart of the server would.
    void EndSessions();

  private:
    std::string Address(const std::string& database) const;
    // Runs `sql` as the cluster's owner; throws when it fails.
    void Administer(const std::string& sql) const;

    TempFolder folder_;
    pid_t postgres_ = -1;
    int databases_ = 0;
};

// One server for every test of this process, started when first asked for.
PostgresServer& SharedPostgresServer();
