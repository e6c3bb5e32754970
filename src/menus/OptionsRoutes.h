// The options panel's routes: the option list, typing the country, waiting for a new boss key,
// and the pointer over the panel.
#pragma once

#include "menus/Pointer.h"

void RouteOptionsKeys(); // the option list
void RouteCountryKeys(); // typing the country
void RouteBossKeyWait(); // waiting for a new boss key
void HoverOptions(TLayoutPoint point);
void ClickOptions(TLayoutPoint point);
