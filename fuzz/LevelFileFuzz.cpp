// "data/Levels.dat" as a game reads it: how many levels it holds, then each level's grid from
// the first on, and the level after the last, which ends the game.
#include "FuzzSupport.h"
#include "display/AssetNames.h"
#include "gameplay/LevelFile.h"
#include "gameplay/LevelFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile(asset::DiskPath(asset::LevelsFile), data, size);
    const int levels = LevelsInFile(path);
    const long whole = size < LevelCountBytes ? 0 : (size - LevelCountBytes) / LevelBytes;
    Expect(levels >= 0 && levels <= whole, "the count is no more than the whole levels held");
    TLevelGrid grid;
    for (int level = 1; level <= levels + 1; ++level)
        ReadLevelGrid(level, grid, path);
    ReadLevelGrid(static_cast<int>(whole) + 2, grid, path);
    for (const std::int32_t cell : grid.Cells)
        Expect(cell == 0, "a level beyond the end of the file is empty");
    return 0;
}
