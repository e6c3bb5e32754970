// The keyboard's route: the boss key first, then the keys of the screen that is up.
#pragma once

void RouteKeyboard();
