// All menu input: once a frame the scene routes the keyboard, then the pointer, then the
// clicks, by screen state, to the operations of the screen that is up. Screens never read
// input themselves.
#pragma once

#include <cstdint>

struct TPointerState {
    std::uint8_t MouseClick = 0;      // this frame's click: 1 left, 2 right, 0 none
    long double X = 0, Y = 0;         // cursor units, as last read
    long double LastX = 0, LastY = 0; // at the previous TrackPointer
};

// While the desktop cursor is outside the windowed game, the position read last stays, so
// hover and clicks behave as if the pointer had stopped at the edge.
extern TPointerState Pointer;

void RouteKeyboard();    // the boss key, then the keys of the current state
void TrackPointer();     // places the pointer; hover selection when it moved
void RouteMouseClicks(); // sets MouseClick; routes left clicks
// Hides the game at once. In full screen the engine run ends and the game waits minimised
// until the player brings it back.
void MinimiseGame();
