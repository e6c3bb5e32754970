// The routes of single screens, shared by the keyboard, pointer and click routing.
#pragma once

struct TLayoutPoint {
    int X, Y; // layout pixels
};

// Returns true when the boss key hid the game: nothing else is routed this frame.
bool RouteBossKey();

void RouteOptionsKeys(); // the option list
void RouteCountryKeys(); // typing the country
void RouteBossKeyWait(); // waiting for a new boss key
void HoverOptions(TLayoutPoint point);
void ClickOptions(TLayoutPoint point);

void RouteGameKeys();       // play: Escape asks to leave, Pause or P pauses
void RoutePauseKeys();      // paused: Pause or P goes on, Escape asks to leave
void RouteExitToMenuKeys(); // "Exit To Menu?"
void ClickExitToMenu(TLayoutPoint point);
void PauseGame(); // also the boss key's first step in play
