// A sixteen-frame explosion that plays once and hides itself. Bricks and creatures own one, the
// paddle thirty; the owner starts it (Active, sprite shown) and calls Step each frame.
#pragma once

#include "display/MeshSprite.h"

#include <cstdint>

class TPlayField;

class TExplo {
  public:
    static constexpr std::int32_t FrameCount = 16;
    static constexpr std::uint32_t FrameMilliseconds = 15; // a frame shows longer than this

    void Load(const TPlayField& Field);
    void Renew(const TPlayField& Field); // as Load made it, for a new game; the sprite is kept
    void Reload(const TPlayField& Field);
    void Step(const TPlayField& Field); // for an active explosion; reads the tick count
    void Stop(const TPlayField& Field);
    void Place();
    void Destroy();

    std::int32_t Frame = 1;
    TMeshSprite Sprite;
    bool Active = false;
    long double X = 0, Y = 0;
    std::uint32_t StepTime = 0; // tick count of the last frame change
};
