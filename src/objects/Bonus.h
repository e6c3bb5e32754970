// A bonus capsule: a breaking brick lets it loose and it falls straight down until the paddle
// catches it or it leaves the field below. The game keeps three of each kind in a fixed pool.
#pragma once

#include "display/MeshSprite.h"
#include "objects/Bita.h"

#include <cstdint>

class TPlayField;

class TBonus {
  public:
    static constexpr long double FallSpeed = 0.15L; // per frame step
    static constexpr long double LostBelow = -14;

    void Load(const TPlayField& Field, std::int32_t NewKind);
    void Reload(const TPlayField& Field);
    void Renew(); // as Load made it, for a new game: out of play, its kind and sprite kept
    void Place();
    // One frame of a falling capsule. A caught capsule applies its bonus; what the paddle
    // reports of it is passed on.
    TPaddleEvent Update(TPlayField& Field);
    void Release(long double AtX, long double AtY);

    TMeshSprite Sprite;
    long double X = 0, Y = 0;
    long double HalfHeight = 0.92L;
    long double HalfWidth = 0.88L;
    bool Active = false;
    std::int32_t Kind = 0;
};
