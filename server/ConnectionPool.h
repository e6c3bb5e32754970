// Database connections for callers on several threads: each call gets a connection of its own,
// made when every one is taken and kept for the next call. A connection whose work threw is
// closed, so a broken one is never used again; work that failed because its connection had
// broken (the database restarted, or ended idle sessions) runs once more on a new one. Work is
// written to be run again: a submission whose first run committed finds its p used by its own
// text, and answers as for a repeat.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace scoreserver {

template <class Connection> class ConnectionPool {
  public:
    using Open = std::function<std::unique_ptr<Connection>()>;

    explicit ConnectionPool(Open open) : open_(std::move(open)) {}

    // Runs work(connection) and gives what it returns. Connection::Broken() tells whether a
    // connection that threw has lost its database.
    template <class Work> decltype(auto) With(Work&& work) {
        bool broken = false;
        try {
            Lease lease(*this);
            try {
                return work(*lease.connection);
            } catch (...) {
                broken = lease.connection->Broken();
                throw;
            }
        } catch (...) {
            if (!broken)
                throw;
        }
        Lease fresh(*this, Lease::Fresh);
        return work(*fresh.connection);
    }

  private:
    struct Lease {
        enum Kind { AnyConnection, Fresh };

        explicit Lease(ConnectionPool& owner, Kind kind = AnyConnection) : pool(owner) {
            std::unique_lock lock(pool.mutex_);
            if (kind == AnyConnection && !pool.idle_.empty()) {
                connection = std::move(pool.idle_.back());
                pool.idle_.pop_back();
            }
            lock.unlock();
            if (!connection)
                connection = pool.open_();
        }
        ~Lease() {
            if (std::uncaught_exceptions() > exceptions)
                return;
            std::lock_guard lock(pool.mutex_);
            pool.idle_.push_back(std::move(connection));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        ConnectionPool& pool;
        std::unique_ptr<Connection> connection;
        int exceptions = std::uncaught_exceptions();
    };

    Open open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace scoreserver
