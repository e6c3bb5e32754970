// A creature of one of three kinds: a breaking brick lets it out, it wanders over the upper
// field turning at random, takes hits from balls and missiles, and bursts when it has taken its
// last. The game keeps three of each kind in a fixed pool.
#pragma once

#include "display/MeshSprite.h"
#include "objects/Explo.h"

#include <cstdint>

class TPlayField;

class TEnemy {
  public:
    static constexpr std::int32_t FrameCount = 5;
    static constexpr std::uint32_t FrameMilliseconds = 50; // a frame shows longer than this
    // The heading turns back toward the field beyond these.
    static constexpr long double RightLimit = 12, LeftLimit = -12, TopLimit = 10, BottomLimit = -6;

    void Load(const TPlayField& Field, std::int32_t NewKind);
    void Reload(const TPlayField& Field);
    // As Load made it, for a new game: out of play, its next turn drawn anew; its kind and engine
    // objects kept.
    void Renew(const TPlayField& Field);
    void Place();
    void Update(const TPlayField& Field); // one frame of an active creature
    void Hit(TPlayField& Field);          // by a ball or a missile
    void Release(long double AtX, long double AtY);
    std::int32_t Points() const;

    std::int32_t Frame = 0;
    bool FrameRising = false;
    std::uint32_t FrameStamp = 0; // tick count of the last frame change
    std::int32_t TurnTimer = 0;   // frames to the next random turn
    long double X = 0, Y = 0;
    long double HalfHeight = 0;
    long double HalfWidth = 0;
    std::int32_t Kind = 0;
    TMeshSprite Sprite;
    bool Active = false;
    long double Speed = 0.1L;
    long double Heading = 0; // radians, 0 up, clockwise
    TExplo Explosion;
    std::int32_t HitPoints = 0;
    int HitSound = 0;

  private:
    void MakeSprite(const TPlayField& Field);
    void Animate(const TPlayField& Field);
};
