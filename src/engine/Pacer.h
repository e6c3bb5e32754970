// The engine's frame clock. A run phase is due every run period; the pacer sleeps until it
// is due (never spins) and, when the game has fallen behind, leaves out render phases to catch
// up, never run phases. After a long stall it starts counting afresh instead of racing.
#pragma once

#include <cstdint>

namespace engine {

class Pacer {
  public:
    struct Pass {
        bool render;
    };

    void Start(std::int64_t now);
    void SetRunPeriod(double seconds) { runPeriod_ = seconds; }
    void SetRenderPeriod(double seconds) { renderPeriod_ = seconds; }
    void SetSpeed(double times) { speed_ = times; } // run phases come so many times as often
    // Waits for the next run phase; says whether a render phase follows it.
    Pass Next();

  private:
    double runPeriod_ = 1.0 / 75;
    double renderPeriod_ = 0;
    double speed_ = 1;
    std::int64_t due_ = 0;
    std::int64_t lastRender_ = 0;
    int skippedRenders_ = 0;
};

} // namespace engine
