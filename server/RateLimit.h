// How often one client address may ask: a bucket of Burst requests that refills at PerSecond.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

class RateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
    // Takes one request from the address's bucket; false when it is empty.
    bool Allow(const std::string& address, Clock::time_point now);

  private:
    struct Bucket {
        double requests;
        Clock::time_point filled;
    };

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace scoreserver
