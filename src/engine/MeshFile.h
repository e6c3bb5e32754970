// Reader of our mesh file (format in DataFormats.h): the side of the one square it describes.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The square's side in world units at scale 1, or nothing when the text is not a mesh file.
std::optional<float> ParseMeshFile(const std::string& text);

} // namespace engine
