// Fetching from the score server what the score table shows of the world, on a worker thread so
// that the frame loop never waits on the network: the list of the best checked scores, and the
// recording of one of them to watch.
//
// Conventions
// - One worker runs the fetches one after another. A new fetch replaces one that waits, and the
//   one running gives up at curl's next progress call; neither's answer is ever seen. Asking never
//   waits for the worker.
// - The worker gets its own copies of what it asks for; it touches no game state.
// - The answer of the last fetch asked for is handed over under a lock, once, and taken (and so
//   cleared) by the main thread.
// - The requests are plain GETs to the publisher's host under HttpExchange's limits; the list's
//   answer is read only as ReadWorldList allows, a recording's up to MaxRecordingBytes.
#pragma once

#include "records/SubmissionFormat.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct TWorldAnswer {
    bool Ok = false; // the server answered, within the protocol
    bool IsList = false;
    std::vector<WorldListEntry> List;
    std::vector<std::uint8_t> Recording;
};

class TWorldFetch {
  public:
    TWorldFetch() = default;
    TWorldFetch(const TWorldFetch&) = delete;
    TWorldFetch& operator=(const TWorldFetch&) = delete;
    ~TWorldFetch() { Stop(); }

    // `host` is the publisher's host, as ScoreServerUrl takes it.
    void FetchList(const std::string& host);
    void FetchRecording(const std::string& host, std::int64_t scoreNumber);
    // The answer once the worker has handed it over, and nothing from then on.
    std::optional<TWorldAnswer> TakeAnswer();
    // Drops the fetch that waits and gives up the one running; no answer is seen from them.
    void Cancel();
    // Cancels, and waits for the worker to end (before the program does).
    void Stop();

  private:
    struct TJob {
        std::string Url;
        bool IsList = false;
    };
    void Ask(std::optional<std::string> url, bool isList);
    void Run();

    std::thread Worker;
    std::mutex Lock; // over everything below but Abandon
    bool Running = false;
    std::optional<TJob> Waiting;
    std::uint64_t Asked = 0; // the fetches asked for; the last one's answer is handed over
    std::optional<TWorldAnswer> Answer;
    std::atomic<bool> Abandon{false}; // the running fetch's answer would not be seen
};

extern TWorldFetch WorldFetch;
