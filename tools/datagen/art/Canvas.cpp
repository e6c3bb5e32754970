/*
 * Owns a cairo image and the context that draws on it, and converts between images and PNG bytes.
 * Drawing code works in layout pixels, which the scale set at construction maps to real ones. PNG
 * data passes through two callbacks, so it stays in memory throughout.
 */
#include "Canvas.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace datagen {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::vector<std::uint8_t>* bytes;
    std::size_t position;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // All or nothing: with 10 bytes left, a request for 20 fails and the position stays put.
    if (cursor->position + length > cursor->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->position, length);
    cursor->position += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Canvas::Canvas(double width, double height)
    : Canvas(static_cast<int>(std::lround(width * PixelsPerLayoutPixel)),
             static_cast<int>(std::lround(height * PixelsPerLayoutPixel)), PixelsPerLayoutPixel) {}

// width_ and height_ come from the whole pixel counts, so after rounding they can differ slightly
// from the size asked for.
Canvas::Canvas(int pixelWidth, int pixelHeight, double scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      cr_(cairo_create(surface_)), width_(pixelWidth / scale), height_(pixelHeight / scale) {
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas Canvas::Pixels(int width, int height) {
    return Canvas(width, height, 1.0);
}

// The nulls left in other keep its destructor from releasing the same objects again.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_), height_(other.height_) {}

Canvas::~Canvas() {
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

std::vector<std::uint8_t> Canvas::Png() const {
    cairo_surface_flush(surface_);
    std::vector<std::uint8_t> bytes;
    cairo_surface_write_to_png_stream(surface_, AppendBytes, &bytes);
    return bytes;
}

// The caller owns the returned surface and has to destroy it; null means the bytes did not decode.
cairo_surface_t* DecodePng(const std::vector<std::uint8_t>& bytes) {
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not a null one, so it is released here
        // too.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

} // namespace datagen
