// The boss key: from any screen it hides the game at once.
#pragma once

// Returns true when the boss key hid the game: nothing else is routed this frame.
bool RouteBossKey();

// Hides the game at once. In full screen the engine run ends and the game waits minimised
// until the player brings it back.
void MinimiseGame();
