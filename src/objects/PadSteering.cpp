/*
 * Turns controller input into a signed share of the keys' speed.
 */
#include "objects/PadSteering.h"

#include <algorithm>
#include <cmath>

long double StickSpeed(float deflection) {
    const long double beyond = std::fabs(deflection) - StickDeadZone;
    if (beyond <= 0) {
        return 0;
    }
    // Measured from the dead zone's edge, so the speed grows from 0 without a jump: 0.57 gives
    // 0.33 / 0.66, half speed.
    const long double speed = std::min(1.0L, beyond / (StickFullDeflection - StickDeadZone));
    return deflection < 0 ? -speed : speed;
}

long double PadSteering(bool left, bool right, float stickX) {
    const long double pad = (right ? 1 : 0) - (left ? 1 : 0);
    // Left and right pressed together cancel out, leaving the stick alone.
    return std::clamp(pad + StickSpeed(stickX), -1.0L, 1.0L);
}
