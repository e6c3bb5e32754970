// How a game controller steers the paddle, as a part of the arrow keys' speed: the d-pad at the
// keys' speed, the left stick by how far it is pushed. Arithmetic only, no engine call.
#pragma once

// A stick at rest is seldom at 0: worn or cheap sticks settle anywhere within about a fifth of
// their travel. Inside this the paddle stands still (XInput's dead zone for the left stick,
// 7849 of 32767).
inline constexpr float StickDeadZone = 0.24f;
// Many sticks stop short of 1 against their gate; from here on the paddle goes at the keys' speed.
inline constexpr float StickFullDeflection = 0.9f;

// The stick's speed, -1 ... 1 of the keys': 0 inside the dead zone, then growing in a straight
// line with the deflection to the keys' speed at StickFullDeflection.
long double StickSpeed(float deflection);

// The d-pad and the stick together, never faster than the keys: -1 (left) ... 1 (right).
long double PadSteering(bool left, bool right, float stickX);
