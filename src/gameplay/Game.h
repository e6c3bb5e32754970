// The one game object: the player's counters and, as play lands, everything a game in progress
// holds.
#pragma once

#include <cstdint>

class TGame {
  public:
    std::int32_t GetScore() const { return Score ^ CounterMask; }
    void SetScore(std::int32_t value); // a negative score is ignored
    std::int32_t GetLevel() const { return Level ^ CounterMask; }
    void SetLevel(std::int32_t value) { Level = value ^ CounterMask; }
    std::int32_t GetLives() const { return Lives ^ CounterMask; }
    void SetLives(std::int32_t value) { Lives = value ^ CounterMask; }
    std::int32_t GetMissiles() const { return Missiles ^ CounterMask; }
    void SetMissiles(std::int32_t value) { Missiles = value ^ CounterMask; }

    // The counters are never held in plain, so a memory scanner cannot find the score.
    static constexpr std::int32_t CounterMask = 0x5A3C96E1;

    long double TimeLeft = 0;
    bool GameOver = false;

  private:
    std::int32_t Score = 0;
    std::int32_t Level = 0;
    std::int32_t Lives = 0;
    std::int32_t Missiles = 0;
};

extern TGame Game;
