// Reads back the image files datagen writes, for contact sheets and tests.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct PackEntry {
    std::uint32_t offset, size;
};

// The directory of a pack, read until the first image's offset; empty when malformed.
std::vector<PackEntry> PackDirectory(const std::vector<std::uint8_t>& pack);

// Decodes a PNG, JPEG or 32-bit DDS image into a new image surface; null when it cannot.
cairo_surface_t* DecodeImage(const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> ReadFile(const std::string& path);

} // namespace datagen
