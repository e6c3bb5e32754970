// The fiery trail a ball or a missile leaves: yellow fading to red, blown down and back.
#pragma once

#include "engine/dll3impact.h"

struct TFlameTrail {
    int System = 0;
    int Emitter = 0;
};

// A shown particle system with its emitter; the emitter sends its sparks along Direction.
TFlameTrail MakeFlameTrail(TVec3 Direction, TVec2 SmallestScale, TVec2 LargestScale);
