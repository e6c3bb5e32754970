// The level check on small grids that each show one fault.
#include "Levels.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

// Rows and columns count from 1, as in the checker's own "rows 2 to 15".
struct Edit {
    int row, column;
    char cell;
};

// The error is a fragment to be found in the checker's message, not the whole text.
struct Case {
    const char* what;
    std::vector<Edit> edits;
    const char* error; // nullptr: the level passes
};

// A valid level with one plain brick, changed by the case's edits.
std::string Grid(const std::vector<Edit>& edits) {
    std::vector<std::string> rows(20, std::string(20, '.'));
    // Row 10, column 10 when counted from 1. It keeps a fixture from failing for want of a brick,
    // unless an edit replaces it, as the "only fixed bricks" case does.
    rows[9][9] = '1';
    // Edits are applied in order, so a later one wins on the same cell; positions must lie within
    // 1 to 20.
    for (const auto& edit : edits)
        rows[edit.row - 1][edit.column - 1] = edit.cell;
    std::string text = "# fixture\n";
    for (const auto& row : rows)
        text += row + "\n";
    return text;
}

const Case Cases[] = {
    {"plain brick in the open", {}, nullptr},
    {"brick behind fixed bricks but reachable round them",
     {{4, 4, '2'}, {5, 3, 'X'}, {5, 4, 'X'}, {5, 5, 'X'}},
     nullptr},
    {"brick in every corner of the brick area",
     {{2, 2, '1'}, {2, 19, '1'}, {15, 2, '1'}, {15, 19, '1'}},
     nullptr},
    {"brick walled in by fixed bricks",
     {{4, 5, 'X'}, {6, 5, 'X'}, {5, 4, 'X'}, {5, 6, 'X'}, {5, 5, '3'}},
     "shut in"},
    {"brick walled in against the top bar",
     {{2, 9, 'X'}, {3, 10, 'X'}, {2, 11, 'X'}, {2, 10, '6'}},
     "shut in"},
    {"a diagonal of fixed bricks touching at corners shuts bricks in",
     {{2, 2, '1'}, {2, 3, '1'}, {3, 2, '1'}, {2, 4, 'X'}, {3, 3, 'X'}, {4, 2, 'X'}},
     "shut in"},
    {"brick under the top bar", {{1, 10, '1'}}, "rows 2 to 15"},
    {"brick under the left wall", {{8, 1, '1'}}, "rows 2 to 15"},
    {"brick under the right wall", {{8, 20, 'X'}}, "rows 2 to 15"},
    {"brick in the paddle's zone", {{16, 10, '1'}}, "rows 2 to 15"},
    {"jumping brick boxed in",
     {{5, 9, '7'}, {5, 8, '1'}, {5, 10, '1'}, {4, 9, '1'}, {6, 9, '1'}},
     "jump"},
    {"jumping brick that may only jump beyond its limits",
     {{2, 19, '7'}, {3, 19, '1'}, {2, 18, '1'}},
     "jump"},
    {"bursting brick on the top row", {{2, 10, '8'}}, "edge"},
    {"double bursting brick on the last column", {{9, 19, '9'}}, "edge"},
    {"bursting brick one cell inside the edges", {{3, 3, '8'}, {14, 18, '9'}}, nullptr},
    {"only fixed bricks", {{10, 10, 'X'}}, "no brick"},
};

} // namespace

class LevelCheck : public testing::TestWithParam<Case> {};

TEST_P(LevelCheck, JudgesTheFixture) {
    const Case& c = GetParam();
    LevelDesign level;
    std::string error;
    // The fixtures are well-formed text whose faults lie in the layout, so a parse failure here
    // means a broken fixture, not a verdict.
    ASSERT_TRUE(ParseLevel("fixture", Grid(c.edits), level, error)) << error;
    const bool ok = CheckLevel(level, error);
    if (c.error == nullptr) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelCheck, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite. Other characters are dropped and the next
                             // letter is raised, so "brick under the top bar" becomes
                             // BrickUnderTheTopBar.
                             std::string name;
                             bool capital = true;
                             for (const char* c = param.param.what; *c != '\0'; ++c) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(*c))) {
                                     capital = true;
                                     continue;
                                 }
                                 name += capital ? static_cast<char>(std::toupper(*c)) : *c;
                                 capital = false;
                             }
                             return name;
                         });

TEST(LevelParse, RejectsMalformedText) {
    const std::string row(20, '.');
    std::string nineteenRows;
    for (int i = 0; i < 19; ++i)
        nineteenRows += row + "\n";
    // Each text has one fault. The first swaps the tenth cell of the last row for 'q' and keeps 20
    // cells, so the code alone is wrong; the others have 19 rows, 21 rows, and a last row of 21
    // cells.
    const std::string table[][2] = {
        {nineteenRows + row.substr(0, 9) + "q" + row.substr(10) + "\n", "unknown cell code 'q'"},
        {nineteenRows, "19 grid rows"},
        {nineteenRows + row + "\n" + row + "\n", "more than 20"},
        {nineteenRows + row + ".\n", "21 cells"},
    };
    for (const auto& [text, message] : table) {
        // A new level and message for each text, so nothing from the previous one can satisfy the
        // search.
        LevelDesign level;
        std::string error;
        EXPECT_FALSE(ParseLevel("bad", text, level, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
