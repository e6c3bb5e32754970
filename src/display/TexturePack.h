// Texture packs: ".dat" files holding whole image files behind a directory of 8-byte entries
// (offset, size; little-endian, signed). The game asks for one picture by its index.
#pragma once

#include <cstdint>
#include <string>

// The engine's texture of image `Index`, carrying `TextureNumber`; 0 when the pack is missing
// or its entry does not describe bytes inside the file. Packs are outside input: nothing out
// of the file's bounds is read or allocated.
int LoadPackTexture(const std::string& PackFileName, std::uint16_t Index,
                    std::int32_t TextureNumber);
