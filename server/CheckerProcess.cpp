#include "CheckerProcess.h"

#include "LogLine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <seccomp.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace scoreserver {

namespace {

using Clock = std::chrono::steady_clock;

// How often a checker that closed its output is looked at until it ends.
constexpr auto EndPoll = std::chrono::milliseconds(5);

// System calls the checker is refused (EPERM): it replays a recording it reads from standard
// input with data it only reads, so it needs none of them. A checker that a crafted recording
// took over can reach no network, start nothing, touch no other process and change no file.
constexpr int Refused[] = {
    SCMP_SYS(socket),
    SCMP_SYS(socketpair),
    SCMP_SYS(fork),
    SCMP_SYS(vfork),
    SCMP_SYS(clone),
    SCMP_SYS(io_uring_setup),
    SCMP_SYS(io_uring_enter),
    SCMP_SYS(io_uring_register),
    SCMP_SYS(ptrace),
    SCMP_SYS(process_vm_readv),
    SCMP_SYS(process_vm_writev),
    SCMP_SYS(kill),
    SCMP_SYS(tkill),
    SCMP_SYS(pidfd_open),
    SCMP_SYS(pidfd_send_signal),
    SCMP_SYS(creat),
    SCMP_SYS(truncate),
    SCMP_SYS(ftruncate),
    SCMP_SYS(unlink),
    SCMP_SYS(unlinkat),
    SCMP_SYS(rename),
    SCMP_SYS(renameat),
    SCMP_SYS(renameat2),
    SCMP_SYS(link),
    SCMP_SYS(linkat),
    SCMP_SYS(symlink),
    SCMP_SYS(symlinkat),
    SCMP_SYS(mkdir),
    SCMP_SYS(mkdirat),
    SCMP_SYS(rmdir),
    SCMP_SYS(mknod),
    SCMP_SYS(mknodat),
    SCMP_SYS(chmod),
    SCMP_SYS(fchmod),
    SCMP_SYS(fchmodat),
    SCMP_SYS(chown),
    SCMP_SYS(fchown),
    SCMP_SYS(fchownat),
    SCMP_SYS(lchown),
    SCMP_SYS(setrlimit),
    SCMP_SYS(prlimit64),
};
// Calls whose arguments are out of the filter's reach are refused as if the kernel had none, so
// the C library falls back to the calls above.
constexpr int Unknown[] = {SCMP_SYS(clone3), SCMP_SYS(openat2)};
// Opening a file to write, create or cut it, by open (flags: argument 1) or openat (argument 2).
constexpr unsigned long WriteFlags[][2] = {
    {O_ACCMODE, O_WRONLY}, {O_ACCMODE, O_RDWR}, {O_CREAT, O_CREAT}, {O_TRUNC, O_TRUNC}};

std::vector<sock_filter> MakeFilter() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        throw std::runtime_error("cannot make the checker's system call filter");
    bool made = true;
    for (int call : Refused)
        made = made && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
    for (int call : Unknown)
        made = made && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), call, 0) == 0;
    for (const auto& [mask, value] : WriteFlags) {
        made = made && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(open), 1,
                                        scmp_arg_cmp{1, SCMP_CMP_MASKED_EQ, mask, value}) == 0;
        made = made && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(openat), 1,
                                        scmp_arg_cmp{2, SCMP_CMP_MASKED_EQ, mask, value}) == 0;
    }
    // The filter as the kernel takes it, so each child loads it without allocating.
    int file = memfd_create("checker-filter", MFD_CLOEXEC);
    made = made && file >= 0 && seccomp_export_bpf(filter, file) == 0;
    seccomp_release(filter);
    off_t size = file >= 0 ? lseek(file, 0, SEEK_END) : -1;
    std::vector<sock_filter> program(size > 0 ? static_cast<std::size_t>(size) / sizeof(sock_filter)
                                              : 0);
    std::size_t bytes = program.size() * sizeof(sock_filter);
    made = made && !program.empty() &&
           pread(file, program.data(), bytes, 0) == static_cast<ssize_t>(bytes);
    if (file >= 0)
        close(file);
    if (!made)
        throw std::runtime_error("cannot make the checker's system call filter");
    return program;
}

struct ChildSetup {
    int input, output, errors, failure;
    pid_t parent;
    int cpuSeconds;
    const char* program;
    char* const* argv;
    char* const* environment;
    const sock_fprog* filter;
};

// In the child, between fork and exec: async-signal-safe calls only. Any step that fails sends
// its errno on `failure` and ends the child, so nothing runs without every limit.
[[noreturn]] void BecomeChecker(ChildSetup setup) {
    auto fail = [&setup]() {
        int error = errno;
        [[maybe_unused]] ssize_t sent = write(setup.failure, &error, sizeof error);
        _exit(127);
    };
    constexpr int FailureFd = 3;
    if (dup2(setup.input, STDIN_FILENO) < 0 || dup2(setup.output, STDOUT_FILENO) < 0 ||
        dup2(setup.errors, STDERR_FILENO) < 0)
        fail();
    if (setup.failure != FailureFd) {
        if (dup3(setup.failure, FailureFd, O_CLOEXEC) < 0)
            fail();
        setup.failure = FailureFd;
    }
    if (close_range(FailureFd + 1, ~0U, 0) != 0)
        fail();
    sigset_t none;
    sigemptyset(&none);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0 ||
        sigaction(SIGPIPE, &standard, nullptr) != 0)
        fail();
    // Dies with the server, even when the server is killed.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != setup.parent)
        fail();
    if (chdir("/") != 0)
        fail();
    auto cpu = static_cast<rlim_t>(setup.cpuSeconds);
    const std::pair<int, rlimit> limits[] = {
        {RLIMIT_CPU, {cpu, cpu + 1}}, // SIGXCPU at the limit, SIGKILL a second later
        {RLIMIT_AS, {CheckerMemoryBytes, CheckerMemoryBytes}},
        {RLIMIT_FSIZE, {0, 0}},
        {RLIMIT_CORE, {0, 0}},
        {RLIMIT_NOFILE, {CheckerOpenFiles, CheckerOpenFiles}},
        {RLIMIT_NPROC, {0, 0}}, // not for root, whom the filter stops instead
    };
    for (const auto& [which, limit] : limits)
        if (setrlimit(which, &limit) != 0)
            fail();
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, setup.filter) != 0)
        fail();
    execve(setup.program, setup.argv, setup.environment);
    fail();
    _exit(127);
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe for the checker");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe() {
        CloseFd(read);
        CloseFd(write);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

} // namespace

CheckerProcess::CheckerProcess(std::string program, int cpuSeconds, int wallSeconds)
    : program_(std::move(program)), cpuSeconds_(cpuSeconds), wallLimit_(wallSeconds),
      filter_(MakeFilter()) {}

CheckerRun CheckerProcess::Run(std::string_view recording, int stop) const {
    Pipe input, output, failure;
    int errors = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errors < 0)
        throw std::runtime_error("cannot open /dev/null for the checker");
    std::string program = program_;
    char* argv[] = {program.data(), nullptr};
    char* environment[] = {nullptr};
    sock_fprog filter{static_cast<unsigned short>(filter_.size()),
                      const_cast<sock_filter*>(filter_.data())};
    ChildSetup setup{input.read,  output.write,    errors, failure.write, getpid(),
                     cpuSeconds_, program.c_str(), argv,   environment,   &filter};
    pid_t child = fork();
    if (child == 0)
        BecomeChecker(setup);
    close(errors);
    if (child < 0)
        throw std::runtime_error("cannot start the checker");
    CloseFd(input.read);
    CloseFd(output.write);
    CloseFd(failure.write);
    auto deadline = Clock::now() + wallLimit_;

    // Nothing on the failure pipe: the checker was started with every limit.
    int error = 0;
    if (read(failure.read, &error, sizeof error) == sizeof error) {
        waitpid(child, nullptr, 0);
        return {{}, "could not be started: " + std::string(std::strerror(error)), false};
    }

    fcntl(input.write, F_SETFL, O_NONBLOCK);
    fcntl(output.read, F_SETFL, O_NONBLOCK);
    std::string answer;
    std::size_t written = 0;
    bool timedOut = false, tooLong = false, stopped = false;
    if (recording.empty())
        CloseFd(input.write);
    while (output.read >= 0) {
        pollfd ready[3] = {{output.read, POLLIN, 0}, {stop, POLLIN, 0}, {input.write, POLLOUT, 0}};
        nfds_t count = input.write >= 0 ? 3 : 2;
        int left = MillisecondsLeft(deadline);
        if (left == 0) {
            timedOut = true;
            break;
        }
        if (poll(ready, count, left) < 0 && errno != EINTR)
            break;
        if (ready[1].revents) {
            stopped = true;
            break;
        }
        if (count == 3 && ready[2].revents) {
            ssize_t sent =
                write(input.write, recording.data() + written, recording.size() - written);
            if (sent > 0)
                written += static_cast<std::size_t>(sent);
            if ((sent < 0 && errno != EAGAIN) || written == recording.size())
                CloseFd(input.write); // all sent, or the checker stopped reading
        }
        if (ready[0].revents) {
            char bytes[MaxCheckerAnswerBytes + 1];
            ssize_t got = read(output.read, bytes, sizeof bytes);
            if (got > 0)
                answer.append(bytes, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EAGAIN)
                CloseFd(output.read);
            if (answer.size() > MaxCheckerAnswerBytes) {
                tooLong = true;
                break;
            }
        }
    }
    CloseFd(input.write);
    CloseFd(output.read);

    // Its output is closed: it has the rest of its time to end.
    int status = 0;
    pid_t ended = 0;
    while (!timedOut && !tooLong && !stopped && (ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (MillisecondsLeft(deadline) == 0)
            timedOut = true;
        else if (pollfd asked{stop, POLLIN, 0}; stop >= 0 && poll(&asked, 1, 0) > 0)
            stopped = true;
        else
            std::this_thread::sleep_for(EndPoll);
    }
    if (ended <= 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }

    CheckerRun run;
    if (stopped)
        run.why = "stopped with the server";
    else if (timedOut)
        run.why = "no answer within " + std::to_string(wallLimit_.count()) + " s";
    else if (tooLong)
        run.why = "an answer longer than " + std::to_string(MaxCheckerAnswerBytes) + " bytes";
    else if (WIFSIGNALED(status))
        run.why = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                  strsignal(WTERMSIG(status)) + ")";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.why = "exit status " + std::to_string(WEXITSTATUS(status));
    else {
        run.answer = ReadCheckerAnswer(answer);
        run.why = run.answer.kind == CheckerAnswer::Kind::NotChecked
                      ? "an answer the server does not know: " + Printable(answer)
                      : Printable(answer.substr(0, answer.size() - 1));
    }
    return run;
}

} // namespace scoreserver
