// The keyboard's route: the boss key first, then the keys of the screen that is up.
#pragma once

void RouteKeyboard();

// A yes/no question: an arrow key moves the highlight, Enter gives the highlighted answer,
// Escape says No.
void RouteDialogKeys(void (*Yes)(), void (*No)());
