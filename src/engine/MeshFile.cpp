/*
 * Accepts a text by its first line, then reads a shape word and a positive side, ignoring whatever
 * follows.
 */
#include "engine/MeshFile.h"

#include "engine/DataFormats.h"

#include <sstream>

namespace engine {

std::optional<float> ParseMeshFile(const std::string& text) {
    std::istringstream in(text);
    std::string magic;
    std::getline(in, magic);
    // getline leaves the \r of a CRLF file.
    if (!magic.empty() && magic.back() == '\r')
        magic.pop_back();
    std::string shape;
    float side = 0;
    if (magic != formats::MeshMagic || !(in >> shape >> side) || shape != "square" || side <= 0)
        return std::nullopt;
    return side;
}

} // namespace engine
