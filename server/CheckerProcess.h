// Runs the checker on one recording, as a process of its own that can harm nothing: limits on
// its CPU time, memory, files and processes set before it starts, a system call filter that
// refuses it sockets, new processes and writes, a wall-clock limit after which it is killed, and
// a bound on how much of its output is read (CheckerProtocol.h).
#pragma once

#include "CheckerProtocol.h"

#include <chrono>
#include <linux/filter.h>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

struct CheckerRun {
    CheckerAnswer answer;
    std::string why;     // for the log: the answer, or why there is none
    bool started = true; // false when the program could not be started at all
};

class CheckerProcess {
  public:
    // `program`: the checker's path; `cpuSeconds`: its CPU time; it is killed after `wallSeconds`
    // in wall-clock time. Throws when the system call filter cannot be made.
    CheckerProcess(std::string program, int cpuSeconds, int wallSeconds);

    // Runs the checker on `recording` and reads its answer. Returns early, with no answer, when
    // `stop` (a file descriptor, or -1) becomes readable. The caller ignores SIGPIPE.
    CheckerRun Run(std::string_view recording, int stop = -1) const;

    const std::string& Program() const { return program_; }
    std::chrono::seconds WallLimit() const { return wallLimit_; }

  private:
    std::string program_;
    int cpuSeconds_;
    std::chrono::seconds wallLimit_;
    std::vector<sock_filter> filter_; // made once here, loaded by each child without allocating
};

} // namespace scoreserver
