// Image file encoders for the formats the engine loads besides PNG.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <vector>

namespace datagen {

// Baseline JPEG of the canvas (alpha dropped over black), quality 0 ... 100.
std::vector<std::uint8_t> Jpeg(const Canvas& canvas, int quality);

// Uncompressed 32-bit DirectDraw Surface with alpha, one mip level (masks A8R8G8B8).
std::vector<std::uint8_t> Dds(const Canvas& canvas);

} // namespace datagen
