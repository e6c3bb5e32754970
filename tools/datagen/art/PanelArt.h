// The sliding panels, the dialog, the name entry, the screen titles and the row marks of
// "data/Forms.dat". Captions sit where the menus print their texts and place their buttons.
#pragma once

#include "Palette.h"

#include <cairo.h>
#include <string>

namespace datagen {

enum class PanelEdge {
    Closed,   // framed on every side
    OpenRight // runs out flat past the right side of the screen: no frame there
};

// An opaque glass panel with a neon frame filling the rectangle.
void GlassPanel(cairo_t* cr, double x, double y, double w, double h, Rgb accent,
                PanelEdge edge = PanelEdge::Closed);
// A recessed field for printed values.
void Slot(cairo_t* cr, double x, double y, double w, double h, Rgb accent);

void DrawOptionsPanel(cairo_t* cr, double w, double h);
void DrawHelpPanel(cairo_t* cr, double w, double h);
void DrawScorePanel(cairo_t* cr, double w, double h);
void DrawDialogPanel(cairo_t* cr, double w, double h);
void DrawNameEntryPanel(cairo_t* cr, double w, double h);
void DrawScreenTitle(cairo_t* cr, double w, double h, const std::string& title);
void DrawRowMark(cairo_t* cr, double w, double h);

} // namespace datagen
