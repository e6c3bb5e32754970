/*
 * Runs score server requests on one worker thread and keeps only the newest one's result. Ask
 * leaves a job in Waiting and starts Run when no worker is going; Run takes jobs until none waits,
 * and TakeAnswer collects what it left. Asked numbers the requests: a result is stored only if the
 * number is still the one read when its job began. Lock guards this shared state and is released
 * during the exchange itself.
 */
#include "records/WorldFetch.h"

#include "records/HttpExchange.h"

#include <system_error>
#include <utility>

TWorldFetch WorldFetch;

namespace {

// The longest list the protocol allows, every field at its longest.
constexpr std::size_t MaxListBytes =
    WorldListRows * (MaxScoreNumberDigits + MaxScoreDigits + 2 * MaxSubmitLetters + 4);

} // namespace

void TWorldFetch::FetchList(const std::string& host) {
    Ask(ScoreServerUrl(host, WorldListQuery, ReplayPath), true);
}

void TWorldFetch::FetchRecording(const std::string& host, std::int64_t scoreNumber) {
    const std::string query = std::string(ReplayDownloadQueryPrefix) + std::to_string(scoreNumber);
    Ask(ScoreServerUrl(host, query, ReplayPath), false);
}

std::optional<TWorldAnswer> TWorldFetch::TakeAnswer() {
    const std::lock_guard<std::mutex> lock(Lock);
    return std::exchange(Answer, std::nullopt);
}

void TWorldFetch::Cancel() {
    const std::lock_guard<std::mutex> lock(Lock);
    // Moving the count on makes the running fetch's result stale even if its download has already
    // finished.
    ++Asked;
    Waiting.reset();
    Answer.reset();
    Abandon = Running;
}

void TWorldFetch::Stop() {
    Cancel();
    if (Worker.joinable()) {
        Worker.join();
    }
}

// A worker that has ended, or is about to, is waited for: it has nothing left to do.
void TWorldFetch::Ask(std::optional<std::string> url, bool isList) {
    std::unique_lock<std::mutex> lock(Lock);
    ++Asked;
    Answer.reset();
    if (!url) {
        Waiting.reset();
        Abandon = Running;
        Answer = TWorldAnswer{false, isList, {}, {}};
        return;
    }
    Waiting = TJob{std::move(*url), isList};
    if (Running) {
        Abandon = true;
        return;
    }
    Running = true;
    lock.unlock();
    // Assigning over a std::thread that is still joinable would end the program, so the old worker
    // is joined first.
    if (Worker.joinable()) {
        Worker.join();
    }
    try {
        Worker = std::thread(&TWorldFetch::Run, this);
    } catch (const std::system_error&) {
        lock.lock();
        Running = false;
        Waiting.reset();
        Answer =
            TWorldAnswer{false, isList, {}, {}}; // no thread to be had: the player may try again
    }
}

void TWorldFetch::Run() {
    LowerOwnPriority();
    std::unique_lock<std::mutex> lock(Lock);
    while (Waiting) {
        const TJob job = std::move(*std::exchange(Waiting, std::nullopt));
        const std::uint64_t asked = Asked;
        // Ask or Cancel may have set this against the job before; left true, it would give up this
        // one too.
        Abandon = false;
        lock.unlock();
        // The limit for a list is 10 * (18 + 11 + 2 * 10 + 4) = 530 bytes.
        const THttpAnswer fetched =
            HttpExchange(job.Url, Abandon, job.IsList ? MaxListBytes : MaxRecordingBytes);
        TWorldAnswer answer{false, job.IsList, {}, {}};
        if (fetched.Ok && job.IsList) {
            if (std::optional<std::vector<WorldListEntry>> list = ReadWorldList(fetched.Body)) {
                answer.Ok = true;
                answer.List = std::move(*list);
            }
        } else if (fetched.Ok) {
            answer.Ok = !fetched.Body.empty();
            answer.Recording.assign(fetched.Body.begin(), fetched.Body.end());
        }
        lock.lock();
        if (asked == Asked) {
            Answer = std::move(answer);
        }
    }
    // Cleared under the same hold of the lock that found Waiting empty, so no job can be left with
    // a worker that is ending.
    Running = false;
}
