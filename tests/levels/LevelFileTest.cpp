// The repository's levels and the "Levels.dat" the data tool compiles from them.
#include "Levels.h"
#include "gameplay/LevelFileFormat.h"
#include "kit/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Empty lines and lines starting with '#' are dropped, so what is left is the grid, one string per
// row. A file that can't be opened gives no lines, which the caller's check for 20 rows then
// reports.
std::vector<std::string> GridLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    return lines;
}

std::int32_t Int32At(const std::string& bytes, long offset) {
    std::uint32_t value = 0;
    // The bytes are little-endian, so the highest one goes in first: 2C 01 00 00 gives 300. The
    // cast to an unsigned byte keeps values from 80 hex up from sign-extending into the higher
    // bits.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return static_cast<std::int32_t>(value);
}

} // namespace

TEST(LevelFile, RepositoryLevelsPassTheCheck) {
    std::vector<LevelDesign> levels;
    std::string error;
    ASSERT_TRUE(LoadLevels(BRELLO_LEVELS_DIR, levels, error)) << error;
    EXPECT_GE(levels.size(), 30u);
}

TEST(LevelFile, EveryLevelDecodesBackToItsText) {
    const ScratchFolder folder;
    const auto datPath = folder.Path() / "Levels.dat";
    std::string error;
    ASSERT_TRUE(WriteLevelFile(BRELLO_LEVELS_DIR, datPath.string(), error)) << error;
    const std::string bytes = ReadFile(datPath);

    const int count = Int32At(bytes, 0);
    ASSERT_GE(count, 30);
    // The size must match the count exactly, and is checked before the loop uses that count to
    // compute offsets into the bytes.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(LevelCountBytes + count * LevelBytes));
    for (int level = 1; level <= count; ++level) {
        std::ostringstream name;
        // File names carry two digits: level 7 is level07.txt, level 12 is level12.txt.
        name << BRELLO_LEVELS_DIR << "/level" << (level < 10 ? "0" : "") << level << ".txt";
        const auto text = GridLines(name.str());
        ASSERT_EQ(text.size(), 20u) << name.str();
        for (int row = 1; row <= 20; ++row) {
            std::string decoded;
            for (int column = 1; column <= 20; ++column) {
                const int stored = Int32At(bytes, LevelCellOffset(level, row, column));
                const int code = DecodeLevelCell(stored);
                ASSERT_TRUE(code >= 0 && code <= 10) << name.str() << " row " << row;
                decoded += CellCharOf(code);
            }
            EXPECT_EQ(decoded, text[row - 1]) << name.str() << " row " << row;
        }
    }
}
