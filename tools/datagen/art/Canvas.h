// A cairo image surface drawn in layout pixels: the surface holds twice as many pixels in each
// direction, so pictures stay crisp when the game is shown full screen.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace datagen {

inline constexpr int PixelsPerLayoutPixel = 2;

class Canvas {
  public:
    // A picture of width x height layout pixels; drawing calls use layout pixels.
    Canvas(double width, double height);
    // A picture of exactly width x height pixels, drawn in pixels.
    static Canvas Pixels(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    double Width() const { return width_; } // layout pixels
    double Height() const { return height_; }

    std::vector<std::uint8_t> Png() const;

  private:
    Canvas(int pixelWidth, int pixelHeight, double scale);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    double width_;
    double height_;
};

// Decodes PNG bytes into an image surface (null when they are no PNG); the caller destroys it.
cairo_surface_t* DecodePng(const std::vector<std::uint8_t>& bytes);

} // namespace datagen
