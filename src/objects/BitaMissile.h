// A missile of the paddle's missile form: it flies straight up trailing exhaust and breaks into
// the first brick and the first creature it meets.
#pragma once

#include "display/MeshSprite.h"

class TPlayField;

class TBitaMissile {
  public:
    static constexpr long double FlightSpeed = 0.3L; // per frame step
    static constexpr long double LostAbove = 11;

    void Load(const TPlayField& Field);
    void Reload(const TPlayField& Field); // engine objects anew, the flight kept
    void Renew(); // as Load made it, for a new game; the engine objects are kept
    void Place();
    void Update(TPlayField& Field); // one frame of a missile in flight
    void Launch(long double AtX, long double AtY);
    void Stop();

    long double X = 0, Y = 0;
    long double HalfHeight = 0.96L;
    long double HalfWidth = 0.36L;
    TMeshSprite Sprite;
    bool Active = false;
    int Trail = 0;
    int TrailEmitter = 0;
};
