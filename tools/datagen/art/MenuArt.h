// The menu side: backdrop with the game's title, its pulsing decorations, the loading screen and
// the animated pointer.
#pragma once

#include "engine/Coordinates.h"

#include <cairo.h>

namespace datagen {

void DrawMenuBackdrop(cairo_t* cr, double w, double h);
void DrawDecorationOrb(cairo_t* cr, double w, double h);
void DrawDecorationStreaks(cairo_t* cr, double w, double h);
void DrawDecorationSparks(cairo_t* cr, double w, double h);
void DrawLoadingScreen(cairo_t* cr, double w, double h);

// The pointer's tip lies at this fraction of the picture from its left and top edges: the game
// centres the pointer sprite 0.1 cursor units left of and 0.4 below the pointer, and the sprite
// is 1.6 x 2.56 world units (32.768 layout pixels) wide.
inline constexpr double CursorTipX = 0.5 + coords::LayoutLengthFromCursor(0.1) / 32.768;
inline constexpr double CursorTipY = 0.5 - coords::LayoutLengthFromCursor(0.4) / 32.768;
inline constexpr double CursorSize = 32.0; // layout pixels

// frame 0 ... 9; the loose "data/cursor.png" is frame 0.
void DrawCursor(cairo_t* cr, double w, double h, int frame);

} // namespace datagen
