/*
 * Reads the level file afresh at each call and keeps nothing between calls. Both functions turn a
 * missing or short file into a smaller result, a lower count or zero cells, and report no error.
 */
#include "gameplay/LevelFile.h"

#include "gameplay/LevelFileFormat.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not
// overflow a signed int.
std::int32_t LittleEndian(const unsigned char* bytes) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

} // namespace

int LevelsInFile(const std::string& name) {
    std::ifstream in(platform::ResolvePath(name), std::ios::binary | std::ios::ate);
    if (!in) {
        return 0;
    }
    const std::streamoff size = in.tellg();
    std::array<unsigned char, LevelCountBytes> count{};
    in.seekg(0);
    if (size < LevelCountBytes ||
        !in.read(reinterpret_cast<char*>(count.data()), LevelCountBytes)) {
        return 0;
    }
    // Whole levels only: a file of 3300 bytes has room for (3300 - 4) / 1600 = 2, whatever its
    // count says. A negative count becomes 0.
    const std::streamoff held = (size - LevelCountBytes) / LevelBytes;
    return static_cast<int>(std::clamp<std::streamoff>(LittleEndian(count.data()), 0, held));
}

void ReadLevelGrid(int level, TLevelGrid& grid, const std::string& name) {
    grid.Cells.fill(0);
    if (level < 1) {
        return;
    }
    std::ifstream in(platform::ResolvePath(name), std::ios::binary);
    std::array<unsigned char, LevelBytes> bytes{};
    in.seekg(LevelCellOffset(level, 1, 1));
    in.read(reinterpret_cast<char*>(bytes.data()), LevelBytes);
    // A failed open or seek reads 0 bytes, and a cell cut off at the end is dropped by the
    // division.
    const auto cellsRead =
        static_cast<int>(std::max<std::streamsize>(in.gcount(), 0)) / LevelCellBytes;
    // Only cells really read are decoded: decoding an untouched zero would yield the mask, not an
    // empty cell.
    for (int cell = 0; cell < cellsRead; ++cell) {
        grid.Cells[static_cast<std::size_t>(cell)] =
            DecodeLevelCell(LittleEndian(bytes.data() + cell * LevelCellBytes));
    }
}
