/*
 * Runs other programs with fork and exec, waits for them against a deadline and collects what they
 * print. RunChild builds on the other two steps: StartChild launches the program with both output
 * streams on one pipe, RunChild drains that pipe, and WaitForChild gets what is left of the same
 * deadline to reap the process. StartChild and GiveToUnprivileged take their user from the same
 * lookup, so files handed over belong to the user an unprivileged child runs as.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct User {
    uid_t uid;
    gid_t gid;
};

// The user unprivileged children run as, looked up before any fork.
User UnprivilegedUser() {
    // Only root can switch users, so otherwise the child keeps the ids the tests already have.
    if (geteuid() != 0)
        return {geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        throw std::runtime_error("the tests run as root and there is no user nobody");
    return {nobody->pw_uid, nobody->pw_gid};
}

} // namespace

pid_t StartChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    // execv wants a null-terminated array of pointers. They point into argv's own strings, and the
    // array is built before the fork so that the child need not allocate memory.
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    bool dropRoot = options.unprivileged && geteuid() == 0;
    User user = dropRoot ? UnprivilegedUser() : User{};
    pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + argv.at(0));
    if (child > 0)
        return child;
    // The copy dup2 makes does not carry the close-on-exec flag, so it survives execv even when
    // the descriptor passed in is marked O_CLOEXEC, as RunChild's pipe is.
    if (options.output >= 0)
        dup2(options.output, STDOUT_FILENO);
    if (options.errors >= 0)
        dup2(options.errors, STDERR_FILENO);
    // The order matters: once setuid has given up root, the groups can no longer be changed. If a
    // step fails the child exits with 126 rather than run the program with root's rights.
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
        _exit(126);
    // Ends with the tests even when they crash, so no child is ever left behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execv(arguments[0], arguments.data());
    // Reached only when execv fails. The caller still gets a pid and sees the failure as exit
    // status 127; _exit avoids running the parent's exit handlers and flushing its buffered output
    // a second time.
    _exit(127);
}

int WaitForChild(pid_t child, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    pid_t ended = 0;
    // waitpid gives 0 while the child runs, its pid once it is reaped and -1 on an error. The
    // check comes before the clock, so even a timeout of 0 notices a child that has already ended.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        // Reaps the killed child so that it does not stay behind as a zombie.
        waitpid(child, &status, 0);
        return -1;
    }
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Finished RunChild(const std::vector<std::string>& argv, const ChildOptions& options,
                  std::chrono::milliseconds timeout) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    ChildOptions piped = options;
    piped.output = piped.errors = pipeEnds[1];
    pid_t child = -1;
    try {
        child = StartChild(argv, piped);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    // The parent's copy of the write end must go, or read would never report the end of the output
    // and the loop would run until the deadline.
    close(pipeEnds[1]);
    Finished finished;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Worked out anew on each turn, so a child that keeps writing a little cannot stretch the
        // total time.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char bytes[4096];
        ssize_t got = read(pipeEnds[0], bytes, sizeof bytes);
        if (got <= 0)
            break;
        finished.output.append(bytes, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The end of the output is not yet the end of the process. With a timeout of 10 s and output
    // that ended after 3 s, the child has 7 s left to exit; with nothing left it gets one check
    // and is then killed.
    finished.status = WaitForChild(child, std::max(left, std::chrono::milliseconds(0)));
    return finished;
}

void GiveToUnprivileged(const std::filesystem::path& path) {
    if (geteuid() != 0)
        return;
    User user = UnprivilegedUser();
    // lchown changes a symbolic link itself, not the file it points to, which may lie outside the
    // folder.
    auto give = [&user](const std::filesystem::path& one) {
        if (lchown(one.c_str(), user.uid, user.gid) != 0)
            throw std::runtime_error("cannot hand " + one.string() + " to nobody");
    };
    give(path);
    if (std::filesystem::is_directory(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            give(entry.path());
}
