// Decoders of the PNG and JPEG pictures textures are made from, straight into the engine's
// pixel format and into memory the caller gives (for a texture copy, the copy itself). A JPEG
// is decoded at the smallest of libjpeg's scales (n/8) that still covers the size it is shown
// at, which makes a large picture shown small quick to decode.
#pragma once

#include "engine/Surface.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

// The surface to decode a picture of width x height into; nullptr gives up.
using SurfaceFor = std::function<SDL_Surface*(int width, int height)>;

struct DecodeResult {
    bool decoded;           // false: the bytes are damaged
    bool mayHaveSeeThrough; // the file has an alpha channel or a transparent colour
};

DecodeResult DecodePng(std::span<const std::uint8_t> bytes, const SurfaceFor& into);
// At least width x height pixels where the picture is that large, else its full size.
DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, int width, int height,
                        const SurfaceFor& into);

} // namespace engine
