#include "HeadDeadline.h"

#include <sys/socket.h>

namespace scoreserver {

namespace {

// How often the watcher looks: a head may outlive its deadline by this much.
constexpr auto WatchInterval = std::chrono::milliseconds(100);

} // namespace

HeadDeadline::HeadDeadline(Clock::duration limit) : limit_(limit), watcher_([this] { Watch(); }) {}

HeadDeadline::~HeadDeadline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void HeadDeadline::Await(const void* connection, int socket) {
    std::lock_guard lock(mutex_);
    waiting_.insert_or_assign(connection, Waiting{socket, Clock::now() + limit_});
}

void HeadDeadline::Forget(const void* connection) {
    std::lock_guard lock(mutex_);
    waiting_.erase(connection);
}

void HeadDeadline::Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, WatchInterval, [this] { return stopping_; })) {
        Clock::time_point now = Clock::now();
        std::erase_if(waiting_, [now](const auto& entry) {
            if (entry.second.deadline > now)
                return false;
            // The server's event loop then reads the end of the stream and closes the connection.
            shutdown(entry.second.socket, SHUT_RDWR);
            return true;
        });
    }
}

} // namespace scoreserver
