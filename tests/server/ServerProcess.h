// The score server as a real process on loopback, with its database in a folder of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class ServerProcess {
  public:
    // Starts brelloscore on 127.0.0.1 with a free port, on the database `db` with `options` after
    // the others, and waits until it listens; throws when it does not say so within a few seconds.
    explicit ServerProcess(const std::filesystem::path& db, std::vector<std::string> options = {});
    // The same with the database and other options given as on the command line
    // ("--db", "postgresql://...", "--secret", FILE ...); its log goes to the file `log` when
    // one is named.
    explicit ServerProcess(const std::vector<std::string>& options,
                           const std::filesystem::path& log = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // Sends SIGTERM and waits up to `wait` for the end: the exit status, or -1 when it had to be
    // killed or ended by a signal.
    int Stop(std::chrono::milliseconds wait = std::chrono::seconds(10));

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};
