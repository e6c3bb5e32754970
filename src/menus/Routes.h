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
