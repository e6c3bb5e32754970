// Bricks (40 x 30), their glint and shine overlays, and the side walls (50 x 100).
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

// Draws brick kind 1 ... 9 (frame 0 ... 2 of the animated kinds 4, 5 and 7).
void DrawBrick(cairo_t* cr, double w, double h, int kind, int frame = 0);
void DrawFixedBrick(cairo_t* cr, double w, double h, int theme);

std::vector<Picture> BlocksStaticPack();
std::vector<Picture> BlockAnimPack();
std::vector<Picture> WallesPack();

} // namespace datagen
