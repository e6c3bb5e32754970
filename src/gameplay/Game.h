// The one game object: the play field with the player's counters and, as play lands, everything
// a game in progress holds.
#pragma once

#include "objects/PlayField.h"

class TGame : public TPlayField {};

extern TGame Game;
