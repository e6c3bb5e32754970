// Programs the tests start: the score server, PostgreSQL's tools. When the tests run as root (as
// CI does), a child can be started as the user "nobody", whom file modes bind and whom
// PostgreSQL agrees to run as.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

struct ChildOptions {
    bool unprivileged = false; // as "nobody" when the tests run as root; as ourselves otherwise
    int output = -1;           // where its standard output goes; -1: ours
    int errors = -1;           // where its standard error goes; -1: ours
};

// Starts argv[0] with its arguments; throws when it cannot. The child is killed when the thread
// that started it ends, so a crashed test leaves nothing running: start it from the test's own
// thread.
pid_t StartChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// Waits for the child's end, killing it once `timeout` has passed: its exit status, or -1 when
// it had to be killed or ended by a signal.
int WaitForChild(pid_t child, std::chrono::milliseconds timeout);

// Starts a program, waits for its end and gives its status with everything it wrote.
struct Finished {
    int status = -1;
    std::string output; // standard output and standard error together
};
Finished RunChild(const std::vector<std::string>& argv, const ChildOptions& options,
                  std::chrono::milliseconds timeout);

// Hands `path` and everything in it to the user an unprivileged child runs as (nothing to do
// when the tests do not run as root).
void GiveToUnprivileged(const std::filesystem::path& path);
