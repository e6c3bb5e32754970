// Closes connections whose request head has not arrived whole within a time limit.
// libmicrohttpd's own time-out counts idle time between reads, so a client that sends one byte
// a second would keep its connection for as long as it liked; this limit counts from the moment
// the server starts waiting for a head (the connection's start, or the end of its last answer).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace scoreserver {

class HeadDeadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit HeadDeadline(Clock::duration limit);
    ~HeadDeadline();
    HeadDeadline(const HeadDeadline&) = delete;
    HeadDeadline& operator=(const HeadDeadline&) = delete;

    // A head is awaited on `socket` from now on; `connection` names it in the calls below.
    void Await(const void* connection, int socket);
    // The head arrived, or the connection is closing: its socket is left alone from now on.
    // The listener calls this before the socket is closed, so a socket number is never shut
    // after it has been reused.
    void Forget(const void* connection);

  private:
    struct Waiting {
        int socket;
        Clock::time_point deadline;
    };

    void Watch();

    Clock::duration limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<const void*, Waiting> waiting_;
    std::thread watcher_;
};

} // namespace scoreserver
