/*
 * Builds the pack in memory, filling in each directory entry just before its image is appended.
 */
#include "PackWriter.h"

#include "Canvas.h"

namespace datagen {

namespace {

// Stores the lowest byte first: 0x108 becomes 08 01 00 00. The four bytes must already exist in
// out.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

void PackWriter::Put(int index, std::vector<std::uint8_t> image) {
    images_[index] = std::move(image);
}

std::vector<std::uint8_t> PackWriter::Bytes() const {
    int count = images_.empty() ? 0 : images_.rbegin()->first + 1;
    const std::vector<std::uint8_t> empty = Canvas::Pixels(1, 1).Png();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count) * 8);
    for (int i = 0; i < count; ++i) {
        auto found = images_.find(i);
        const std::vector<std::uint8_t>& image = found == images_.end() ? empty : found->second;
        // The current length is this image's offset: with three entries, the first lands at 24.
        Put32(out, static_cast<std::size_t>(i) * 8, static_cast<std::uint32_t>(out.size()));
        Put32(out, static_cast<std::size_t>(i) * 8 + 4, static_cast<std::uint32_t>(image.size()));
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

} // namespace datagen
