// A quick look at a picture's bytes: its kind and size, and whether the file is whole (a
// truncated or foreign file is refused here, before anything is decoded).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

enum class ImageKind { Png, Jpeg, Dds };

// The largest side of a picture the engine takes.
inline constexpr int MaxPictureSide = 8192;

struct ImageHeader {
    ImageKind kind;
    int width, height;
};

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

} // namespace engine
