// Sending a record to the score server, on one worker thread so that the frame loop never
// waits on the network.
//
// Conventions
// - At most one worker runs. Start waits for the one before it, so outcomes never mix.
// - The worker gets its own copies of everything it sends; it touches no game state.
// - Its one result, the outcome, is handed over in one atomic value: cleared before the worker
//   starts, set by the worker once the score's request has ended, taken (and so cleared) by the
//   main thread.
// - The score's requests are plain HTTP GETs to the publisher's host, never anywhere else, under
//   HttpExchange's limits, with at most MaxAnswerBytes of an answer read. A failed exchange or an
//   answer the protocol does not allow fails the submission.
// - Once the score is stored, the worker sends the recording of its game, when there is one, to
//   the same host under the same limits (a POST on ReplayPath with the p that stored the score).
//   The outcome is handed over before: how the upload goes changes nothing the player sees.
// - Stop tells a running worker to give up (curl's progress callback asks every so often) and
//   waits for it; the program stops it before it ends.
#pragma once

#include "records/HttpExchange.h"
#include "records/SubmissionFormat.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

enum class TSubmissionOutcome : std::uint8_t { None, Failed, Done };

// What one submission sends, copied when it starts.
struct TSubmissionRecord {
    std::string Name;
    std::int32_t Score = 0;
    std::string Country;
    std::string Host;                    // the publisher's host, "name" or "name:port"
    std::vector<std::uint8_t> Recording; // the game's recording; empty when it has none
};

inline constexpr std::size_t MaxAnswerBytes = 4096;

class ConnThrd {
  public:
    ConnThrd() = default;
    ConnThrd(const ConnThrd&) = delete;
    ConnThrd& operator=(const ConnThrd&) = delete;
    ~ConnThrd() { Stop(); }

    void Start(TSubmissionRecord record);
    // The outcome once the worker has handed it over, and None from then on.
    TSubmissionOutcome TakeOutcome() { return Outcome.exchange(TSubmissionOutcome::None); }
    bool OutcomeReady() const { return Outcome.load() != TSubmissionOutcome::None; }
    // Tells a running worker to give up, waits for it, and drops any outcome not yet taken.
    void Stop();

  private:
    void Run(TSubmissionRecord record);

    std::thread Worker;
    std::atomic<TSubmissionOutcome> Outcome{TSubmissionOutcome::None};
    std::atomic<bool> StopRequested{false};
};

extern ConnThrd SubmitThread;
