// The game's levels: text grids in the repository's "levels" folder, checked and compiled into
// "data/Levels.dat". Legend of a grid cell: '.' free (code 0), '1' ... '9' a brick of that kind,
// 'X' a fixed brick (code 10). Lines starting with '#' are comments.
#pragma once

#include "gameplay/LevelFileFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LevelDesign {
    std::string name;                                                 // file name, for messages
    std::array<std::array<int, LevelGridSize>, LevelGridSize> cell{}; // [row - 1][column - 1]
};

// The cell code a grid character stands for, or -1 for a character outside the legend.
int CellCodeOf(char c);
// The grid character of a cell code 0 ... 10.
char CellCharOf(int code);

bool ParseLevel(const std::string& name, const std::string& text, LevelDesign& level,
                std::string& error);

// Rejects a brick in a cell the walls, the top bar or the paddle's zone cover, a jumping brick
// with nowhere to jump, a bursting brick on the edge of the brick area, a breakable brick that
// fixed bricks shut off from the ball, and a level with nothing to break.
bool CheckLevel(const LevelDesign& level, std::string& error);

// Reads level01.txt, level02.txt ... of a folder, in number order, parsed and checked.
bool LoadLevels(const std::string& levelsSourceDir, std::vector<LevelDesign>& levels,
                std::string& error);

std::vector<std::uint8_t> EncodeLevelFile(const std::vector<LevelDesign>& levels);

bool WriteLevelFile(const std::string& levelsSourceDir, const std::string& levelsDatPath,
                    std::string& error);
