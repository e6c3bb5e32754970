// The same places on the screen in each of the four units: every conversion takes a place from
// one unit to the others.
#include "engine/Coordinates.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Layout and fraction start at the top left with y downwards; world and cursor start at the centre
// with y upwards.
struct TPlace {
    const char* Name;
    double LayoutX, LayoutY;
    double WorldX, WorldY;
    double CursorX, CursorY;
    double FractionX, FractionY;
};

// For LeftAndLow, x is 100 / 8 - 50 = -37.5 in the world and 100 / 25 - 16 = -12 for the cursor; y
// is 37.5 - 450 / 8 = -18.75 and 12 - 450 / 25 = -6. The rows off the centre reveal a lost sign or
// swapped axes, which the centre's zeros would hide.
constexpr TPlace Places[] = {
    {"TopLeft", 0, 0, -50, 37.5, -16, 12, 0, 0},
    {"Centre", 400, 300, 0, 0, 0, 0, 0.5, 0.5},
    {"BottomRight", 800, 600, 50, -37.5, 16, -12, 1, 1},
    {"LeftAndLow", 100, 450, -37.5, -18.75, -12, -6, 0.125, 0.75},
    {"RightAndHigh", 725, 75, 40.625, 28.125, 13, 9, 0.90625, 0.125},
};

class Coordinates : public testing::TestWithParam<TPlace> {};

TEST_P(Coordinates, ConvertBetweenLayoutWorldCursorAndPointerFraction) {
    const TPlace& p = GetParam();
    using namespace coords;
    // Each result is compared with the table instead of being converted back, so two errors that
    // cancel out still show.
    EXPECT_DOUBLE_EQ(WorldXFromLayout(p.LayoutX), p.WorldX);
    EXPECT_DOUBLE_EQ(WorldYFromLayout(p.LayoutY), p.WorldY);
    EXPECT_DOUBLE_EQ(LayoutXFromWorld(p.WorldX), p.LayoutX);
    EXPECT_DOUBLE_EQ(LayoutYFromWorld(p.WorldY), p.LayoutY);
    EXPECT_DOUBLE_EQ(LayoutXFromCursor(p.CursorX), p.LayoutX);
    EXPECT_DOUBLE_EQ(LayoutYFromCursor(p.CursorY), p.LayoutY);
    EXPECT_DOUBLE_EQ(CursorXFromFraction(p.FractionX), p.CursorX);
    EXPECT_DOUBLE_EQ(CursorYFromFraction(p.FractionY), p.CursorY);
    EXPECT_DOUBLE_EQ(FractionXFromCursor(p.CursorX), p.FractionX);
    EXPECT_DOUBLE_EQ(FractionYFromCursor(p.CursorY), p.FractionY);
    EXPECT_DOUBLE_EQ(LayoutXFromFraction(p.FractionX), p.LayoutX);
    EXPECT_DOUBLE_EQ(LayoutYFromFraction(p.FractionY), p.LayoutY);
    EXPECT_DOUBLE_EQ(FractionXFromLayout(p.LayoutX), p.FractionX);
    EXPECT_DOUBLE_EQ(FractionYFromLayout(p.LayoutY), p.FractionY);
}

// The test framework accepts only letters, digits and underscores here and needs each name to be
// unique.
std::string PlaceName(const testing::TestParamInfo<TPlace>& place) {
    return place.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Places, Coordinates, testing::ValuesIn(Places), PlaceName);

TEST(CoordinateLengths, AreEightLayoutPixelsToTheWorldUnitAndTwentyFiveToTheCursorUnit) {
    using namespace coords;
    // A length has no origin and no flipped axis: 100 pixels are 12.5 units, while the place x =
    // 100 is -37.5.
    EXPECT_DOUBLE_EQ(WorldLengthFromLayout(100.0), 12.5);
    EXPECT_DOUBLE_EQ(LayoutLengthFromWorld(12.5), 100.0);
    EXPECT_DOUBLE_EQ(CursorLengthFromLayout(100.0), 4.0);
    EXPECT_DOUBLE_EQ(LayoutLengthFromCursor(4.0), 100.0);
}

} // namespace
