#include "gameplay/Game.h"

TGame Game;
