// Reader of uncompressed DirectDraw Surfaces (the particle picture): 32 bits per pixel, the
// channels wherever the header's masks put them, the first mip level only.
#pragma once

#include "engine/Surface.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct DdsLayout {
    int width, height;
    std::uint32_t redMask, greenMask, blueMask, alphaMask; // alphaMask 0: opaque
};

// The header, checked against the size of the pixel data that must follow it.
std::optional<DdsLayout> ReadDdsLayout(std::span<const std::uint8_t> bytes);

// nullptr when the bytes are not such a surface.
SurfacePtr DecodeDds(std::span<const std::uint8_t> bytes);

} // namespace engine
