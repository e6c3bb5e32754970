// The routes of the play screen: play, the pause and the question to leave a game.
#pragma once

#include "menus/Pointer.h"

void RouteGameKeys();  // play: Escape asks to leave, Pause or P pauses
void RoutePauseKeys(); // paused: Pause or P goes on, Escape asks to leave
void ClickExitToMenu(TLayoutPoint point);
void PauseGame(); // also the boss key's first step in play
