// Reading "data/Levels.dat": how many whole levels it holds, and the grid of one of them.
#pragma once

#include "display/AssetNames.h"
#include "objects/LevelGrid.h"

#include <string>

// The levels the file really holds: its count, but no more than its size has room for. A file
// that is missing, unreadable or too short for its count holds fewer, possibly none.
int LevelsInFile(const std::string& name = asset::LevelsFile);

// The cell codes of level `level` (from 1); a cell the file does not hold reads 0.
void ReadLevelGrid(int level, TLevelGrid& grid, const std::string& name = asset::LevelsFile);
