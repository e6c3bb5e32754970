// The play field: backgrounds, the head-up display's bar, explosions, balls, the spark particle
// and the full-screen overlays.
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

std::vector<Picture> GameBackPack();
std::vector<Picture> InterfacePack();
std::vector<Picture> ExploPack();

// A 100 x 100 picture with the 20-pixel ball in its centre.
void DrawBall(cairo_t* cr, double w, double h);
void DrawArmouredBall(cairo_t* cr, double w, double h);
void DrawParticle(cairo_t* cr, double w, double h);
void DrawPauseOverlay(cairo_t* cr, double w, double h);
void DrawGameOverOverlay(cairo_t* cr, double w, double h);
void DrawSplashOverlay(cairo_t* cr, double w, double h);

} // namespace datagen
