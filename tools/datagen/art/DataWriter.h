// Writes every picture, font and mesh file of the game, and the shortcut "play.url", below a
// chosen output folder.
#pragma once

#include "Catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

std::vector<std::uint8_t> EncodePicture(const Picture& picture, Format format);
std::vector<std::uint8_t> PackBytes(const PackSpec& pack);

// Returns false (with a message on stderr) when a file cannot be written.
bool WritePictures(const std::string& outDir);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace datagen
