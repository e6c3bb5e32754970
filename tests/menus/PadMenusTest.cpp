// A controller in the menus: a held direction repeats as a held key does, and the name entry's
// letters are picked one by one.
#include "kit/Cases.h"
#include "menus/LetterPicker.h"
#include "menus/PadKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Held for 60 frames of 13 ms (0.78 s): a press at once, one at 0.5 s, then every 0.04 s.
TEST(PadRepeat, PressesAtOnceThenAfterTheDelayThenAtTheKeyRepeatRate) {
    TPadRepeat repeat;
    std::vector<int> pressedAt;
    for (int frame = 0; frame < 60; ++frame) {
        if (repeat.Step(true, 0.013L)) {
            pressedAt.push_back(frame);
        }
    }
    // 0.5 s is passed at frame 39 (0.507 s); then 0.04 s is three frames of 13 ms.
    const std::vector<int> expected{0, 39, 42, 45, 48, 51, 54, 57};
    EXPECT_EQ(pressedAt, expected);
    EXPECT_FALSE(repeat.Step(false, 0.013L)) << "let go";
    EXPECT_TRUE(repeat.Step(true, 0.013L)) << "held again: a press at once";
    EXPECT_FALSE(repeat.Step(true, 0.013L));
}

TEST(PadRepeat, ADirectionHeldInPlayActsOnlyOnceLetGo) {
    TPadRepeat repeat;
    repeat.Spend();
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_FALSE(repeat.Step(true, 0.013L)) << frame;
    }
    EXPECT_FALSE(repeat.Step(false, 0.013L));
    EXPECT_TRUE(repeat.Step(true, 0.013L));
}

struct TPickCase {
    const char* Name;
    std::string Text;
    int Cursor;
    TPick Pick;
    std::string Becomes;
    int CursorAfter;
};

class LetterPicker : public ::testing::TestWithParam<TPickCase> {};

TEST_P(LetterPicker, ChangesTheTextAndMovesTheCursor) {
    const TPickCase& c = GetParam();
    std::string text = c.Text;
    int cursor = c.Cursor;
    PickLetter(text, cursor, c.Pick);
    EXPECT_EQ(text, c.Becomes);
    EXPECT_EQ(cursor, c.CursorAfter);
}

const TPickCase PickCases[] = {
    {"NextOnTheFreePlacePutsDownA", "", 0, TPick::Next, "A", 0},
    {"PreviousOnTheFreePlacePutsDownz", "Bo", 2, TPick::Previous, "Boz", 2},
    {"NextGoesFromZToa", "Z", 0, TPick::Next, "a", 0},
    {"NextGoesFromzToA", "az", 1, TPick::Next, "aA", 1},
    {"PreviousGoesFromAToz", "Ann", 0, TPick::Previous, "znn", 0},
    {"ANonLetterBecomesA", "R2", 1, TPick::Next, "RA", 1},
    {"RightStopsAtTheFreePlace", "Bo", 2, TPick::Right, "Bo", 2},
    {"RightGoesOntoTheFreePlace", "Bo", 1, TPick::Right, "Bo", 2},
    {"LeftStopsAtTheFirstLetter", "Bo", 0, TPick::Left, "Bo", 0},
    {"AFullTextHasNoFreePlace", "ABCDEFGHIJ", 9, TPick::Right, "ABCDEFGHIJ", 9},
    {"AFullTextChangesItsLastLetter", "ABCDEFGHIJ", 9, TPick::Next, "ABCDEFGHIK", 9},
    {"EraseTakesTheLetterUnderTheCursor", "Bob", 1, TPick::Erase, "Bb", 1},
    {"EraseOnTheFreePlaceTakesTheLast", "Bob", 3, TPick::Erase, "Bo", 2},
    {"EraseOnNothingDoesNothing", "", 0, TPick::Erase, "", 0},
    {"ACursorBeyondTheTextComesBack", "Bo", 7, TPick::Next, "BoA", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, LetterPicker, ::testing::ValuesIn(PickCases), CaseName);

} // namespace
