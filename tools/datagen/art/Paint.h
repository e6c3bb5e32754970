// Small drawing vocabulary shared by every picture: paths, gradients, glows and bevels.
#pragma once

#include "Palette.h"

#include <cairo.h>
#include <functional>

namespace datagen {

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A rectangle with its corners cut at 45 degrees: the game's panel and button shape.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double cut);
void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
          double rotation = 0);

// Fills the current path with a vertical gradient from top to bottom colour.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// A radial light: colour at alpha in the centre, fading to nothing at radius.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// A vertical soft-edged light bar for scanlines and light beams.
void SoftLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
              double alpha);

// Draws shape (a path-making or painting callback) blurred by radius layout pixels, in colour:
// the neon halo behind lines and letters.
void Glow(cairo_t* cr, double radius, Rgb c, double alpha,
          const std::function<void(cairo_t*)>& shape);

// A bevelled plate: gradient body, light top edge, dark bottom edge, thin outline.
void BevelPlate(cairo_t* cr, const std::function<void(cairo_t*)>& path, double top, double bottom,
                Rgb body, Rgb outline, double alpha = 1.0);

// Sparkle: a four-pointed star of light.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha);

// Deterministic pseudo-random numbers for scattered stars and sparks.
class Random {
  public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double Next(); // 0 ... 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    unsigned state_;
};

} // namespace datagen
