#include "gameplay/Game.h"

TGame Game;

void TGame::SetScore(std::int32_t value) {
    if (value >= 0) {
        Score = value ^ CounterMask;
    }
}
