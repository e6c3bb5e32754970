/*
 * Translates between grid characters and cell codes, and parses the text of one level into a
 * LevelDesign. Parsing checks only the shape of the grid and its characters; whether the level can
 * be played is left to CheckLevel.
 */
#include "Levels.h"

#include <sstream>

int CellCodeOf(char c) {
    if (c == '.')
        return 0;
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c == 'X')
        return 10;
    return -1;
}

// The inverse of CellCodeOf for 0 to 10. The range is not checked, so the caller must keep to it.
char CellCharOf(int code) {
    if (code == 0)
        return '.';
    if (code == 10)
        return 'X';
    return static_cast<char>('0' + code);
}

bool ParseLevel(const std::string& name, const std::string& text, LevelDesign& level,
                std::string& error) {
    // Starts from an empty design so that nothing of an earlier level stays behind. On failure the
    // rows read so far remain in it.
    level = LevelDesign{};
    level.name = name;
    std::istringstream lines(text);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // Stripped before the test for empty lines, so a blank line with a Windows line end is
        // skipped too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // Tested before the row is stored, which keeps the index into level.cell in range. Only
        // grid lines raise row, so messages count grid rows, not lines of the file.
        if (row == LevelGridSize) {
            error = name + ": more than " + std::to_string(LevelGridSize) + " grid rows";
            return false;
        }
        if (line.size() != LevelGridSize) {
            error = name + ": row " + std::to_string(row + 1) + " has " +
                    std::to_string(line.size()) + " cells, not " + std::to_string(LevelGridSize);
            return false;
        }
        for (int column = 0; column < LevelGridSize; ++column) {
            const int code = CellCodeOf(line[column]);
            if (code < 0) {
                error = name + ": row " + std::to_string(row + 1) + ", column " +
                        std::to_string(column + 1) + ": unknown cell code '" + line[column] + "'";
                return false;
            }
            level.cell[row][column] = code;
        }
        ++row;
    }
    if (row != LevelGridSize) {
        error =
            name + ": " + std::to_string(row) + " grid rows, not " + std::to_string(LevelGridSize);
        return false;
    }
    return true;
}
