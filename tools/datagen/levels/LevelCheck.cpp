#include "Levels.h"

#include <utility>
#include <vector>

namespace {

// The side walls cover columns 1 and 20, the top bar row 1; below row 15 the paddle needs room.
constexpr int FirstBrickRow = 2;
constexpr int LastBrickRow = 15;
constexpr int FirstBrickColumn = 2;
constexpr int LastBrickColumn = 19;
constexpr int FixedCode = 10;
constexpr int JumpingCode = 7;
constexpr int BurstingCode = 8;
constexpr int DoubleBurstingCode = 9;

std::string CellName(const LevelDesign& level, int row, int column) {
    return level.name + ": row " + std::to_string(row) + ", column " + std::to_string(column);
}

int At(const LevelDesign& level, int row, int column) {
    return level.cell[row - 1][column - 1];
}

bool InBrickArea(int row, int column) {
    return row >= FirstBrickRow && row <= LastBrickRow && column >= FirstBrickColumn &&
           column <= LastBrickColumn;
}

// A bursting brick throws bricks into all eight cells around it; they must stay in the area.
bool CanBurst(int row, int column) {
    return row > FirstBrickRow && row < LastBrickRow && column > FirstBrickColumn &&
           column < LastBrickColumn;
}

// The same moves, in the same limits, as a hit jumping brick tries.
bool CanJump(const LevelDesign& level, int row, int column) {
    return (column > 2 && At(level, row, column - 1) == 0) ||
           (column < 18 && At(level, row, column + 1) == 0) ||
           (row < 18 && At(level, row + 1, column) == 0) ||
           (row > 2 && At(level, row - 1, column) == 0);
}

// Cells the ball can get to from below, breaking its way through anything but fixed bricks.
// Moves go only across cell sides: two fixed bricks touching at a corner leave no gap a ball
// fits through.
std::vector<std::vector<bool>> ReachableCells(const LevelDesign& level) {
    std::vector<std::vector<bool>> reached(LevelGridSize + 1,
                                           std::vector<bool>(LevelGridSize + 1, false));
    std::vector<std::pair<int, int>> open;
    for (int column = FirstBrickColumn; column <= LastBrickColumn; ++column) {
        reached[LevelGridSize][column] = true;
        open.emplace_back(LevelGridSize, column);
    }
    constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!open.empty()) {
        const auto [row, column] = open.back();
        open.pop_back();
        for (const auto& step : Steps) {
            const int r = row + step[0];
            const int c = column + step[1];
            if (r < FirstBrickRow || r > LevelGridSize || c < FirstBrickColumn ||
                c > LastBrickColumn || reached[r][c] || At(level, r, c) == FixedCode)
                continue;
            reached[r][c] = true;
            open.emplace_back(r, c);
        }
    }
    return reached;
}

} // namespace

bool CheckLevel(const LevelDesign& level, std::string& error) {
    int breakable = 0;
    for (int row = 1; row <= LevelGridSize; ++row) {
        for (int column = 1; column <= LevelGridSize; ++column) {
            const int code = At(level, row, column);
            if (code < 0 || code > FixedCode) {
                error =
                    CellName(level, row, column) + ": unknown cell code " + std::to_string(code);
                return false;
            }
            if (code == 0)
                continue;
            if (!InBrickArea(row, column)) {
                error = CellName(level, row, column) +
                        ": bricks go in rows 2 to 15 and columns 2 to 19";
                return false;
            }
            if (code == JumpingCode && !CanJump(level, row, column)) {
                error =
                    CellName(level, row, column) + ": jumping brick with no free cell to jump to";
                return false;
            }
            if ((code == BurstingCode || code == DoubleBurstingCode) && !CanBurst(row, column)) {
                error =
                    CellName(level, row, column) + ": bursting brick on the edge of the brick area";
                return false;
            }
            if (code != FixedCode)
                ++breakable;
        }
    }
    if (breakable == 0) {
        error = level.name + ": no brick to break";
        return false;
    }
    const auto reached = ReachableCells(level);
    for (int row = FirstBrickRow; row <= LastBrickRow; ++row) {
        for (int column = FirstBrickColumn; column <= LastBrickColumn; ++column) {
            const int code = At(level, row, column);
            if (code != 0 && code != FixedCode && !reached[row][column]) {
                error = CellName(level, row, column) + ": brick shut in by fixed bricks";
                return false;
            }
        }
    }
    return true;
}
