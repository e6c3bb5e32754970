/*
 * Limits requests with one token bucket per address, refilled by calculation at each call instead
 * of by a timer; one mutex guards them all.
 */
#include "RateLimit.h"

#include <algorithm>

namespace scoreserver {

namespace {

// Beyond this many addresses, those with a full bucket are forgotten (they lose nothing).
constexpr std::size_t RememberedAddresses = 10000;

} // namespace

bool RateLimit::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto refilled = [&](const Bucket& bucket) {
        std::chrono::duration<double> since = now - bucket.filled;
        return std::min(burst_, bucket.requests + since.count() * perSecond_);
    };
    if (buckets_.size() >= RememberedAddresses)
        std::erase_if(buckets_,
                      [&](const auto& entry) { return refilled(entry.second) >= burst_; });
    Bucket& bucket = buckets_.try_emplace(address, Bucket{burst_, now}).first->second;
    // Stored even when the request is refused, so fractions add up: at 1 per second, 0.4 becomes
    // 0.9 after half a second.
    bucket.requests = refilled(bucket);
    bucket.filled = now;
    if (bucket.requests < 1)
        return false;
    bucket.requests -= 1;
    return true;
}

} // namespace scoreserver
