// The six help pages: how to play, the bonuses, the bricks, the creatures, scoring, lives and
// levels.
#pragma once

#include <cairo.h>

namespace datagen {

inline constexpr double HelpPageWidth = 323;
inline constexpr double HelpPageHeight = 241;

// page 1 ... 6
void DrawHelpPage(cairo_t* cr, double w, double h, int page);

} // namespace datagen
