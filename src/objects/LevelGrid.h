// The level's 20 x 20 cell codes, rows from the top, counted from 1. After the level is built
// the bricks keep it up to date as the field's occupancy map: 0 is a free cell.
#pragma once

#include <array>
#include <cstdint>

struct TLevelGrid {
    static constexpr int Size = 20;

    static constexpr bool Inside(int Row, int Column) {
        return Row >= 1 && Row <= Size && Column >= 1 && Column <= Size;
    }
    std::int32_t& At(int Row, int Column) { return Cells[(Row - 1) * Size + (Column - 1)]; }
    std::int32_t At(int Row, int Column) const { return Cells[(Row - 1) * Size + (Column - 1)]; }
    // A cell outside the grid reads as free; use it only where that is what the rule wants.
    bool Occupied(int Row, int Column) const { return Inside(Row, Column) && At(Row, Column) != 0; }

    std::array<std::int32_t, Size * Size> Cells{};
};
