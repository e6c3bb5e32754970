// What the actors of a level share: the player's counters, the level clock and the end flag,
// the paddle, the balls, the bricks with the level grid they keep, the pools of capsules and
// creatures the bricks let loose, and the textures every actor draws with. The game object is a
// play field; the actors get it passed in and never change the screen: they set the flags here, or
// return what happened, and the play frame decides what follows.
#pragma once

#include "objects/Bita.h"
#include "objects/Block.h"
#include "objects/Bonus.h"
#include "objects/Bubble.h"
#include "objects/Enemy.h"
#include "objects/LevelGrid.h"
#include "objects/OneBased.h"

#include <array>
#include <cstdint>
#include <vector>

class TPlayField {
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
    static constexpr int WallCount = 10; // the side walls' bricks come first in Blocks
    static constexpr int BonusKinds = 12, EnemyKinds = 3, PerKind = 3;

    // Hits the brick and lets loose what it releases, where it stood.
    void HitBlock(TBlock& Brick);
    // The first free capsule or creature of the kind starts at (X, Y); with none free, nothing.
    void ReleaseBonus(std::int32_t Kind, long double X, long double Y);
    void ReleaseEnemy(std::int32_t Kind, long double X, long double Y);

  private:
    std::int32_t Score = 0;
    std::int32_t Level = 0;
    std::int32_t Lives = 0;
    std::int32_t Missiles = 0;

  public:
    TBita Paddle;
    TOneBased<TBubble, 20> Balls;
    TOneBased<int, 23> BlockTex; // [1..14] static bricks, [15..23] animation frames
    TOneBased<int, 16> ExploTex;
    std::vector<TBlock> Blocks;
    TOneBased<int, 28> PaddleTex;
    TLevelGrid LevelGrid;
    int BubbleTex = 0;
    int ArmoredBubbleTex = 0;
    TOneBased<int, 4> WallTex;   // [1..3] the themes' wall bricks, [4] their overlay
    TOneBased<int, 15> EnemyTex; // kind k, frame f at 5(k - 1) + f
    TOneBased<int, 12> BonusTex;
    // Kind k at 3(k - 1) ... 3(k - 1) + 2.
    std::array<TBonus, BonusKinds * PerKind> Bonuses;
    std::array<TEnemy, EnemyKinds * PerKind> Enemies;
    bool GameOver = false;
    long double TimeLeft = 0;
};
