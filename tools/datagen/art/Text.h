// Text drawn with real fonts from Debian font packages, loaded from their files so the output
// does not depend on the machine's font configuration.
#pragma once

#include "Palette.h"

#include <cairo.h>
#include <string>

namespace datagen {

enum class Face {
    Title,   // Bebas Neue Bold: titles and button labels (fonts-bebas-neue)
    Heading, // League Spartan Bold: headings on help pages (fonts-league-spartan)
    Body,    // DejaVu Sans: running text (fonts-dejavu-core)
    BodyBold,
    MonoHeavy // JetBrains Mono ExtraBold: the atlases of the menu and head-up display fonts
              // (fonts-jetbrains-mono)
};

// Selects the face at size (layout pixels, em height) on cr with stable font options.
void UseFace(cairo_t* cr, Face face, double size);

enum class Align { Left, Centre, Right };

struct TextBox {
    double width;  // advance of the text
    double ascent; // of the face at this size
    double descent;
};

TextBox Measure(cairo_t* cr, const std::string& text);

// Largest size no greater than size at which text fits in width.
double FitSize(cairo_t* cr, Face face, double size, const std::string& text, double width);

// Adds the text's outline to the path, its baseline at y, aligned on x.
void TextPath(cairo_t* cr, const std::string& text, double x, double y, Align align);

// Neon letters: a coloured halo, a saturated body and a light core. The text's vertical centre
// (of its capitals) lies at cy.
void NeonText(cairo_t* cr, Face face, double size, const std::string& text, double x, double cy,
              Align align, Rgb glow, Rgb body, double glowAlpha = 0.9);

// Plain filled text with a soft drop shadow, capitals centred on cy.
void PlainText(cairo_t* cr, Face face, double size, const std::string& text, double x, double cy,
               Align align, Rgb c, double alpha = 1.0);

} // namespace datagen
