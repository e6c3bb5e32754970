// Writes a texture pack: a directory of (offset, size) pairs, then the image files one after the
// other in index order, the first at offset 8N.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace datagen {

class PackWriter {
  public:
    void Put(int index, std::vector<std::uint8_t> image);
    // Every index from 0 to the highest one put has an entry; indexes never put hold a 1 x 1
    // transparent PNG.
    std::vector<std::uint8_t> Bytes() const;

  private:
    std::map<int, std::vector<std::uint8_t>> images_;
};

} // namespace datagen
