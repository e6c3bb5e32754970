// How many levels a level file really holds, and reading one level's grid.
#include "gameplay/LevelFile.h"

#include "PlayFixture.h"
#include "display/AssetNames.h"

#include <gtest/gtest.h>

namespace {

struct CountCase {
    const char* name;
    std::string bytes;
    int held;
};

// The count never promises more levels than the file has room for; a file without whole
// levels holds none, so the game ends instead of playing empty levels for ever.
TEST(LevelFile, HoldsOnlyTheWholeLevelsItHasRoomFor) {
    const TLevelGrid one = Grid({{2, 2, 1}});
    const CountCase cases[] = {
        {"count as written", LevelFile(2, {one, one}), 2},
        {"count beyond the file", LevelFile(5, {one, one}), 2},
        {"count zero", LevelFile(0, {one}), 0},
        {"count negative", LevelFile(-3, {one}), 0},
        {"half a level more", LevelFile(2, {one}) + std::string(800, '\0'), 1},
        {"shorter than the count's bytes", std::string(3, '\x01'), 0},
        {"empty", "", 0},
    };
    for (const CountCase& test : cases) {
        ScratchFolder folder;
        folder.Write(asset::DiskPath(asset::LevelsFile), test.bytes);
        EXPECT_EQ(LevelsInFile(), test.held) << test.name;
    }
    ScratchFolder empty;
    EXPECT_EQ(LevelsInFile(), 0) << "missing file";
}

TEST(LevelFile, ReadsALevelsCellsAndZeroWhereTheFileEnds) {
    ScratchFolder folder;
    const std::string two =
        LevelFile(2, {Grid({{1, 1, 3}}), Grid({{1, 1, 9}, {20, 20, 10}, {7, 4, 11}})});
    folder.Write(asset::DiskPath(asset::LevelsFile),
                 two.substr(0, two.size() - 2)); // the last cell cut short

    TLevelGrid grid;
    ReadLevelGrid(2, grid);
    EXPECT_EQ(grid.At(1, 1), 9);
    EXPECT_EQ(grid.At(7, 4), 11);
    EXPECT_EQ(grid.At(1, 2), 0);
    EXPECT_EQ(grid.At(20, 20), 0) << "a cell the file does not hold whole is free, not the mask";
    ReadLevelGrid(3, grid);
    EXPECT_EQ(grid.At(1, 1), 0);
    ReadLevelGrid(1, grid);
    EXPECT_EQ(grid.At(1, 1), 3);
}

} // namespace
