// The twelve bonus capsules (46 x 44): good bonuses in cool colours, bad ones in red and orange
// with dark warning stripes across the body (told apart without colour), each with a symbol.
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

// kind 1 ... 12 as the game numbers the bonuses.
void DrawBonus(cairo_t* cr, double w, double h, int kind);
bool BonusIsGood(int kind);
std::vector<Picture> BonusesPack();

} // namespace datagen
