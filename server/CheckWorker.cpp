#include "CheckWorker.h"

#include "LogLine.h"

#include <chrono>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace scoreserver {

namespace {

// How often the table is asked for a job when the last asking found none.
constexpr auto IdleWait = std::chrono::seconds(1);
// A job stays with the server that took it this long beyond the checker's own time limit.
constexpr std::int64_t LeaseMarginSeconds = 30;
// A failure of the database: tried again after this.
constexpr auto FailureWait = std::chrono::seconds(5);

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string_view StateName(CheckState state) {
    return state == CheckState::Checked ? "checked" : "failed";
}

} // namespace

CheckWorker::CheckWorker(ScoreStore& store, std::string checker, int checkSeconds)
    : store_(store), checker_(std::move(checker), checkSeconds, 2 * checkSeconds) {
    stop_ = eventfd(0, EFD_CLOEXEC);
    if (stop_ < 0)
        throw std::runtime_error("cannot start the check worker");
    // A checker runs as the server's user: it may not read or write the server's memory through
    // /proc, nor trace it.
    prctl(PR_SET_DUMPABLE, 0);
    thread_ = std::thread([this] { Work(); });
}

CheckWorker::~CheckWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(stop_, &one, sizeof one);
    thread_.join();
    close(stop_);
}

void CheckWorker::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        bool found = false;
        auto wait = IdleWait;
        try {
            found = CheckOne();
        } catch (const std::exception& failure) {
            LogLine(std::string("check worker: ") + failure.what());
            wait = FailureWait;
        }
        lock.lock();
        if (!found)
            wake_.wait_for(lock, wait, [this] { return stopping_; });
    }
}

bool CheckWorker::CheckOne() {
    std::int64_t now = Now();
    std::optional<CheckJob> job =
        store_.TakeCheck(now, now + checker_.WallLimit().count() + LeaseMarginSeconds);
    if (!job)
        return false;
    std::string score = "check of score " + std::to_string(job->scoreId) + ": ";
    if (job->takes > MaxCheckTakes) {
        store_.FinishCheck(job->scoreId, CheckState::Failed);
        LogLine(score + "failed (taken " + std::to_string(job->takes) + " times)");
        return true;
    }
    CheckerRun run = checker_.Run(job->recording, stop_);
    if (!run.started) { // left to its lease, as a checker may come
        LogLine(score + "not run: " + checker_.Program() + " " + run.why);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) // the job is taken again when its lease ends
            return true;
    }
    CheckState state =
        run.answer.kind == CheckerAnswer::Kind::Ended && run.answer.score == job->score
            ? CheckState::Checked
            : CheckState::Failed;
    store_.FinishCheck(job->scoreId, state);
    LogLine(score + std::string(StateName(state)) + " (" + run.why + ")");
    return true;
}

} // namespace scoreserver
