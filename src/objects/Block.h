// A brick of the level, or one of the ten bricks of the side walls. It reacts to a hit by its
// kind: breaks, weakens, jumps to a free cell, bursts into small bricks, or only shines.
#pragma once

#include "display/MeshSprite.h"
#include "objects/Explo.h"

#include <cstdint>

class TPlayField;

// What a breaking brick lets loose: a capsule of bonus kind 1 ... 12 or a creature of kind 1 ... 3.
struct TRelease {
    enum class TWhat : std::uint8_t { Nothing, Bonus, Enemy };
    TWhat What = TWhat::Nothing;
    std::int32_t Kind = 0;
};

// The release roll of a breaking plain brick: one in six a capsule, else one in four a creature.
TRelease RollRelease();

class TBlock {
  public:
    static constexpr std::uint8_t FirstWallKind = 20;
    static constexpr std::uint8_t LastCountingKind = 9; // kinds up to this must be cleared

    void Load(const TPlayField& Field, std::uint8_t NewKind);
    void Reload(const TPlayField& Field);
    void Place();
    // Scores, changes the grid and the brick. The capsule or creature it releases is returned
    // for the pools that catch it.
    TRelease Hit(TPlayField& Field);
    void Animate(const TPlayField& Field);
    void Destroy();

    TMeshSprite Sprite;
    TMeshSprite Overlay; // glint or shine; alpha 0 when idle
    long double X = 0, Y = 0;
    long double HalfHeight = 0;
    long double HalfWidth = 0;
    std::uint8_t Kind = 0;
    bool Alive = false;
    bool Shining = false;
    std::int32_t Counter = 0; // frames to the next glint or picture; shine level while shining
    std::int32_t Column = 0, Row = 0;
    bool ShineRising = false;
    TExplo Explosion;
    std::int32_t Frame = 0; // picture of an animated kind
    std::int32_t Index = 0; // own position in the field's Blocks

  private:
    void MakeSprites();
    bool Jump(TPlayField& Field);  // to the first free cell beside; false when there is none
    void Burst(TPlayField& Field); // the reserve bricks that follow take the free cells around
    void Shine();
};
