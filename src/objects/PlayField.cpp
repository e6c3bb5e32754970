#include "objects/PlayField.h"

void TPlayField::SetScore(std::int32_t value) {
    if (value >= 0) {
        Score = value ^ CounterMask;
    }
}
