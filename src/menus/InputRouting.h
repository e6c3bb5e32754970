// All menu input: once a frame the scene routes the keyboard (with the game controller's
// presses as keys), then the pointer, then the clicks, by screen state, to the operations of the
// screen that is up. Screens never read input themselves.
#pragma once

void RouteInput();
