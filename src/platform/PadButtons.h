// The buttons of a game controller, numbered as SDL's game-controller layer numbers them (its
// mapping puts every pad's buttons in the places of an Xbox pad): the platform and the engine
// report them by these numbers, and the game, the scripted sessions and the tests name them so.
#pragma once

namespace pad {

inline constexpr int A = 0;
inline constexpr int B = 1;
inline constexpr int X = 2;
inline constexpr int Y = 3;
inline constexpr int Back = 4;
inline constexpr int Guide = 5;
inline constexpr int Start = 6;
inline constexpr int LeftStick = 7;
inline constexpr int RightStick = 8;
inline constexpr int LeftShoulder = 9;
inline constexpr int RightShoulder = 10;
inline constexpr int Up = 11;
inline constexpr int Down = 12;
inline constexpr int Left = 13;
inline constexpr int Right = 14;
inline constexpr int ButtonCount = 15;

// The left stick's two axes.
inline constexpr int StickX = 0;
inline constexpr int StickY = 1;

} // namespace pad
