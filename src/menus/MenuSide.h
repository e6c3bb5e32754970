// The way back from a finished game to the menu side, shared by the name entry and the send
// dialogs.
#pragma once

// The backdrop picture and its three decorations.
void ShowMenuBackdrop();
// Play's screen goes and the game is made ready for the next one.
void PutGameAway();
// The main menu's buttons and backdrop with the menu music: the menu side is up again.
void ReturnToMenuSide();
