// The thread of one server that checks recordings, out of every request's path: it takes the
// jobs of the database's `checks` table (any instance's, for a lease), runs the checker on each
// (CheckerProcess) and leaves its score checked or failed. A job whose server died while it ran
// is taken again when its lease ends; one taken MaxCheckTakes times without an end fails.
#pragma once

#include "CheckerProcess.h"
#include "ScoreStore.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace scoreserver {

inline constexpr int MaxCheckTakes = 3;

class CheckWorker {
  public:
    // Starts the thread. Throws when the checker's limits cannot be made.
    CheckWorker(ScoreStore& store, std::string checker, int checkSeconds);
    // Kills a running checker and ends the thread, within a moment.
    ~CheckWorker();
    CheckWorker(const CheckWorker&) = delete;
    CheckWorker& operator=(const CheckWorker&) = delete;

  private:
    void Work();
    // Takes and finishes one job; false when there was none.
    bool CheckOne();

    ScoreStore& store_;
    CheckerProcess checker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int stop_ = -1; // readable once stopping: ends a running checker
    std::thread thread_;
};

} // namespace scoreserver
