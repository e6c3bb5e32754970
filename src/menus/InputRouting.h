// All menu input: once a frame the scene routes the keyboard, then the pointer, then the
// clicks, by screen state, to the operations of the screen that is up. Screens never read
// input themselves.
#pragma once

#include <cstdint>

extern std::uint8_t MouseClick;                // this frame's click: 1 left, 2 right, 0 none
extern long double LastPointerX, LastPointerY; // cursor units, at the previous TrackPointer

void RouteKeyboard();    // the boss key, then the keys of the current state
void TrackPointer();     // places the pointer; hover selection when it moved
void RouteMouseClicks(); // sets MouseClick; routes left clicks
// Hides the game at once. In full screen the engine run ends and the game waits minimised
// until the player brings it back.
void MinimiseGame();
