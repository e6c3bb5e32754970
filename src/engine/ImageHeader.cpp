/*
 * Tries the bytes as PNG, then JPEG, then DDS, and reads the size from the headers without
 * decoding pixels. Each reader returns nullopt for what it does not accept, which passes the bytes
 * on to the next. The sizes found all go through Sized, which holds them to 1 ... MaxPictureSide.
 */
#include "engine/ImageHeader.h"

#include "engine/DdsReader.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

int BigEndian16(const std::uint8_t* p) {
    return p[0] << 8 | p[1];
}

// The sides come in as 64 bits because a PNG's unsigned 32-bit side may not fit an int; the limits
// are tested before narrowing.
std::optional<ImageHeader> Sized(ImageKind kind, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        return std::nullopt;
    return ImageHeader{kind, static_cast<int>(width), static_cast<int>(height)};
}

// Signature, IHDR first, IEND last.
std::optional<ImageHeader> PngHeader(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The least a PNG holds: the signature, the IHDR chunk (4 length, 4 type, 13 data, 4 checksum)
    // and an empty IEND. It also keeps the fixed offsets below in range.
    if (b.size() < 8 + 25 + 12 || std::memcmp(b.data(), Signature, 8) != 0)
        return std::nullopt;
    // A chunk's type follows its 4-byte length, hence 12; IEND's type stands before its 4-byte
    // checksum, hence 8 from the end. Extra bytes after IEND make the file fail.
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0 ||
        std::memcmp(b.data() + b.size() - 8, "IEND", 4) != 0)
        return std::nullopt;
    return Sized(ImageKind::Png, BigEndian32(b.data() + 16), BigEndian32(b.data() + 20));
}

// Markers without a length: restarts and TEM.
bool StandsAlone(int marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

bool IsStartOfFrame(int marker) {
    // The three left out lie in the same range but carry tables or are reserved, not a frame's
    // size.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments up to the frame header; the file must end with the end-of-image marker.
std::optional<ImageHeader> JpegHeader(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8 || b[b.size() - 2] != 0xff ||
        b[b.size() - 1] != 0xd9)
        return std::nullopt;
    std::size_t pos = 2;
    // The furthest byte read below is pos + 8, the low byte of the width.
    while (pos + 9 < b.size()) {
        if (b[pos] != 0xff)
            return std::nullopt;
        const int marker = b[pos + 1];
        // Fill bytes may precede a marker: step by one, so that the last 0xff still starts it.
        if (marker == 0xff) {
            ++pos;
            continue;
        }
        if (StandsAlone(marker)) {
            pos += 2;
            continue;
        }
        // Marker, length and precision take 5 bytes; then comes the height, and the width after
        // it.
        if (IsStartOfFrame(marker))
            return Sized(ImageKind::Jpeg, BigEndian16(&b[pos + 7]), BigEndian16(&b[pos + 5]));
        // Scan data follows, which has no segment lengths to walk by.
        if (marker == 0xda)
            return std::nullopt;
        // The length counts its own two bytes but not the marker: 16 moves on by 18. Even a length
        // of 0 moves by 2, so the walk ends.
        pos += 2 + static_cast<std::size_t>(BigEndian16(&b[pos + 2]));
    }
    return std::nullopt;
}

std::optional<ImageHeader> DdsHeader(std::span<const std::uint8_t> b) {
    const auto layout = ReadDdsLayout(b);
    if (!layout)
        return std::nullopt;
    return Sized(ImageKind::Dds, layout->width, layout->height);
}

} // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
    if (auto png = PngHeader(bytes))
        return png;
    if (auto jpeg = JpegHeader(bytes))
        return jpeg;
    return DdsHeader(bytes);
}

} // namespace engine
