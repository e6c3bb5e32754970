// "data/Levels.dat": a plain 32-bit level count, then one 20 x 20 grid of 32-bit cell codes per
// level, rows from the top, each row from the left, little-endian. Every cell is stored
// exclusive-or LevelCellMask; the count is stored plain. The game and the data tool share these.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t LevelCellMask = 0x6B1D39A5u;
inline constexpr int LevelGridSize = 20;
inline constexpr int LevelCountBytes = 4;
inline constexpr int LevelCellBytes = 4;
inline constexpr int LevelBytes = LevelGridSize * LevelGridSize * LevelCellBytes; // 1600

// Byte offset of cell (row, column) of level `level`, all counted from 1.
inline constexpr long LevelCellOffset(int level, int row, int column) {
    return LevelCountBytes + static_cast<long>(level - 1) * LevelBytes +
           static_cast<long>(row - 1) * LevelGridSize * LevelCellBytes +
           static_cast<long>(column - 1) * LevelCellBytes;
}

inline constexpr std::int32_t EncodeLevelCell(std::int32_t code) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code) ^ LevelCellMask);
}

inline constexpr std::int32_t DecodeLevelCell(std::int32_t stored) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ LevelCellMask);
}

static_assert(LevelBytes == 1600);
static_assert(LevelCellOffset(2, 3, 4) == 4 + 1600 + 2 * 80 + 3 * 4);
static_assert(DecodeLevelCell(EncodeLevelCell(10)) == 10);
