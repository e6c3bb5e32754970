// The three creatures that a breaking brick may free, five frames each; the game plays the
// frames 1-2-3-4-5-4-3-2, so frame 5 is the far end of each motion.
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

// kind 1 ... 3, frame 0 ... 4.
void DrawCreature(cairo_t* cr, double w, double h, int kind, int frame);
std::vector<Picture> EnemiesPack();

} // namespace datagen
