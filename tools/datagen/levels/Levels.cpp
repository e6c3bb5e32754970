/*
 * Compiles a folder of level texts into one binary file. WriteLevelFile drives the steps:
 * LoadLevels reads, parses and checks every level, EncodeLevelFile turns the result into bytes,
 * and only then is the output opened. A bad level therefore leaves an existing output file
 * untouched.
 */
#include "Levels.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Pads to at least two digits: 1 gives "level01.txt", 100 gives "level100.txt".
std::string LevelFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", number);
    return name;
}

// Little-endian on any host. The shift works on the unsigned copy, so a negative value keeps its
// two's complement bits.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

} // namespace

bool LoadLevels(const std::string& levelsSourceDir, std::vector<LevelDesign>& levels,
                std::string& error) {
    namespace fs = std::filesystem;
    // On failure the levels read before the bad one stay in the list, so it is complete only when
    // the result is true.
    levels.clear();
    // The count of matching files tells the loop below when to stop. With only level01 and level03
    // it is 2, so number 2 is asked for and reported missing. A name like "level1.txt" counts as
    // well but is never opened, which also ends in that error.
    std::size_t levelFiles = 0;
    std::error_code listError;
    for (const auto& entry : fs::directory_iterator(levelsSourceDir, listError)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("level") && name.ends_with(".txt"))
            ++levelFiles;
    }
    // A folder that cannot be opened gives an end iterator, so the loop above is simply skipped
    // and the error shows here.
    if (listError) {
        error = levelsSourceDir + ": " + listError.message();
        return false;
    }
    for (int number = 1; levels.size() < levelFiles; ++number) {
        const std::string name = LevelFileName(number);
        std::ifstream in(fs::path(levelsSourceDir) / name, std::ios::binary);
        if (!in) {
            error = levelsSourceDir + ": " + name +
                    " is missing (levels are numbered from 01 "
                    "without gaps)";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        LevelDesign level;
        // CheckLevel runs only on a fully parsed grid; both fill in error themselves.
        if (!ParseLevel(name, text.str(), level, error) || !CheckLevel(level, error))
            return false;
        levels.push_back(level);
    }
    if (levels.empty()) {
        error = levelsSourceDir + ": no level files";
        return false;
    }
    return true;
}

// Layout: the number of levels, then for each level its cells row by row, each value a 32-bit
// integer. Names are not stored, so a level is known by its position alone.
std::vector<std::uint8_t> EncodeLevelFile(const std::vector<LevelDesign>& levels) {
    std::vector<std::uint8_t> out;
    out.reserve(LevelCountBytes + levels.size() * LevelBytes);
    PutInt32(out, static_cast<std::int32_t>(levels.size()));
    for (const auto& level : levels)
        for (const auto& row : level.cell)
            for (const int code : row)
                PutInt32(out, EncodeLevelCell(code));
    return out;
}

bool WriteLevelFile(const std::string& levelsSourceDir, const std::string& levelsDatPath,
                    std::string& error) {
    std::vector<LevelDesign> levels;
    if (!LoadLevels(levelsSourceDir, levels, error))
        return false;
    const auto bytes = EncodeLevelFile(levels);
    std::ofstream out(levelsDatPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = levelsDatPath + ": cannot write";
        return false;
    }
    return true;
}
