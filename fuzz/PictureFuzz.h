// Decoding one kind of picture the way the engine does when it draws a texture: the bytes
// checked by their header first, then decoded into a target no larger than 64 x 64 (scaled
// when the picture is larger).
#pragma once

#include "engine/ImageHeader.h"

#include <cstddef>
#include <cstdint>

void DecodePicture(engine::ImageKind kind, const std::uint8_t* data, std::size_t size);
