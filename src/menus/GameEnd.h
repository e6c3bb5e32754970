// Leaving a game for the menu side: after the game-over picture, or when the player answers Yes
// to "Exit To Menu?".
#pragma once

// A score that beats an entry of the score table opens the name entry at its rank; any other
// ends on the main menu.
void FinishGame();
