/*
 * Uses libpng's simplified reader in two steps: the header gives the size for which a surface is
 * requested, then the pixels are read with that surface's pitch.
 */
#include "engine/PictureDecoders.h"

#include <png.h>

namespace engine {

DecodeResult DecodePng(std::span<const std::uint8_t> bytes, const SurfaceFor& into) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {false, false};
    // Taken before the output format replaces the file's own, which would always report alpha.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // The bytes of one ARGB8888 pixel as they lie in memory.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* pixels = into(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!pixels ||
        !png_image_finish_read(&image, nullptr, pixels->pixels, pixels->pitch, nullptr)) {
        png_image_free(&image);
        return {false, false};
    }
    return {true, alpha};
}

} // namespace engine
