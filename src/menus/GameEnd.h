// Leaving a game for the menu side: after the game-over picture, or when the player answers Yes
// to "Exit To Menu?".
#pragma once

// The name entry is not built yet: a score that would enter the score table ends on the main
// menu like any other. When it lands, it opens here (the table's rank decides) instead.
void FinishGame();
