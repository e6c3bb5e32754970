/*
 * Checks the pure geometry behind the bounces, without a field or an engine. The functions tested
 * cover the stages of a bounce: splitting a long move, finding the side or corner touched,
 * choosing the kind of bounce and computing the new angle, with extra steering on the paddle.
 * Tables hold the cases with many variants, and their names become the test names, so they must be
 * unique and contain only letters and digits. Angles are clockwise from straight up.
 */
#include "objects/FieldGeometry.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct OverlapCase {
    const char* Name;
    TFieldRect A, B;
    bool Overlap;
};

void PrintTo(const OverlapCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A rectangle is given as top, left, bottom, right. Touching edges count as overlap. In the last
// row the two form a plus sign: each has edges inside the other on one axis only, and that counts
// as no overlap.
const OverlapCase OverlapCases[] = {
    {"CornerInside", {1, 0, 0, 1}, {1.5, 0.5, 0.5, 1.5}, true},
    {"Contained", {10, -10, -10, 10}, {1, -1, -1, 1}, true},
    {"EdgesTouch", {1, 0, 0, 1}, {2, 1, 1, 2}, true},
    {"Apart", {1, 0, 0, 1}, {3, 2, 2, 3}, false},
    {"CrossWithoutEdgeInside", {10, -1, -10, 1}, {1, -10, -1, 10}, false},
};

class RectsOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

} // namespace

TEST_P(RectsOverlapTest, NeedsAnEdgeInsideOnBothAxes) {
    const OverlapCase& Case = GetParam();
    EXPECT_EQ(RectsOverlap(Case.A, Case.B), Case.Overlap);
    // Swapped arguments must give the same answer, which matters for Contained, where only one of
    // the two has its edges inside the other.
    EXPECT_EQ(RectsOverlap(Case.B, Case.A), Case.Overlap);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectsOverlapTest, ::testing::ValuesIn(OverlapCases),
                         [](const auto& Info) { return Info.param.Name; });

TEST(WrapAngle, BringsEveryAngleIntoOneTurn) {
    EXPECT_NEAR(WrapAngle(-0.5L), TwoPi - 0.5L, 1e-12);
    EXPECT_NEAR(WrapAngle(4 * Pi + 1), 1, 1e-12);
    EXPECT_NEAR(WrapAngle(-5 * Pi), Pi, 1e-12);
    // A full turn is exactly 0: the range includes 0 but not TwoPi.
    EXPECT_EQ(WrapAngle(TwoPi), 0);
    EXPECT_NEAR(WrapAngle(1), 1, 1e-15);
}

// Vertical gives Pi - Angle, Horizontal TwoPi - Angle and Back Angle + Pi, each plus the deviation
// and then wrapped. Back from 3 * Pi / 2 reaches 5 * Pi / 2, which wraps to Pi / 2.
TEST(Bounced, VerticalHorizontalAndBackStayInOneTurn) {
    EXPECT_NEAR(Bounced(TBounce::Vertical, 0.1L, 0.02L), Pi - 0.08L, 1e-12);
    EXPECT_NEAR(Bounced(TBounce::Vertical, Pi + 0.5L, 0), TwoPi - 0.5L, 1e-12); // not -0.5
    EXPECT_NEAR(Bounced(TBounce::Horizontal, Pi / 2, -0.04L), 3 * Pi / 2 - 0.04L, 1e-12);
    EXPECT_NEAR(Bounced(TBounce::Back, 3 * Pi / 2, 0.2L), Pi / 2 + 0.2L, 1e-12);
}

namespace {

struct ExitCase {
    const char* Name;
    long double Angle;
    std::uint8_t MoveDir;
    long double Exit;
};

void PrintTo(const ExitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A moving paddle turns the ball by Pi / 6, and only the result is judged. The angle set for a
// ball that is too flat is steeper than the limit itself: 0.5 + Pi / 6 = 1.02 is kept although it
// exceeds Pi / 4 = 0.79, while 0.9 + Pi / 6 = 1.42 is replaced by Pi / 4.
const ExitCase ExitCases[] = {
    {"StillKeepsSteepAngle", 0.3L, 0, 0.3L},
    {"LeftTurnsLeft", 0.9L, 1, 0.9L - Pi / 6},
    {"RightTurnsRight", 0.5L, 2, 0.5L + Pi / 6},
    {"TooFlatOnTheRight", 0.9L, 2, Pi / 4},
    {"TooFlatOnTheLeft", TwoPi - 0.9L, 1, 7 * Pi / 4},
    // Left of straight up and turned further left: wrapped first, so the limit applies.
    {"NegativeAfterSteeringWrapsToTheLeftLimit", -Pi / 4, 1, 7 * Pi / 4},
    {"BelowZeroButSteepWraps", -0.1L, 0, TwoPi - 0.1L},
};

class PaddleExitTest : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(PaddleExitTest, SteersThenLimits) {
    const ExitCase& Case = GetParam();
    EXPECT_NEAR(PaddleExitAngle(Case.Angle, Case.MoveDir), Case.Exit, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaddleExitTest, ::testing::ValuesIn(ExitCases),
                         [](const auto& Info) { return Info.param.Name; });

namespace {

struct CornerCase {
    const char* Name;
    TContact Corner;
    long double Angle;
    TNeighbours Neighbours;
    TBounce Bounce;
};

void PrintTo(const CornerCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Of the neighbour flags, the first is the cell above, the third the one below and the fourth the
// one to the left. A neighbour hides the face it adjoins, so the ball bounces off the other one:
// with a brick to the left, the upper left corner acts as a flat top. With both faces open or both
// covered, a ball flying into the corner goes straight back. The angle 4 lies between Pi and 3 *
// Pi / 2, down and to the left.
const CornerCase CornerCases[] = {
    {"UpperLeftIntoTheCorner", TContact::UpperLeft, 3 * Pi / 4, {}, TBounce::Back},
    {"UpperLeftFlyingUp", TContact::UpperLeft, 0.3L, {}, TBounce::Vertical},
    {"UpperLeftStraightRight", TContact::UpperLeft, Pi / 2, {}, TBounce::Horizontal},
    {"UpperLeftBothCovered",
     TContact::UpperLeft,
     3 * Pi / 4,
     {true, false, false, true},
     TBounce::Back},
    {"UpperLeftNeighbourBeside",
     TContact::UpperLeft,
     3 * Pi / 4,
     {false, false, false, true},
     TBounce::Vertical},
    {"UpperLeftNeighbourAbove",
     TContact::UpperLeft,
     3 * Pi / 4,
     {true, false, false, false},
     TBounce::Horizontal},
    {"UpperRightIntoTheCorner", TContact::UpperRight, 5 * Pi / 4, {}, TBounce::Back},
    {"UpperRightStraightLeft", TContact::UpperRight, 3 * Pi / 2, {}, TBounce::Horizontal},
    {"LowerRightIntoTheCorner", TContact::LowerRight, 7 * Pi / 4, {}, TBounce::Back},
    {"LowerRightFlyingDown", TContact::LowerRight, 4, {}, TBounce::Vertical},
    {"LowerLeftIntoTheCorner", TContact::LowerLeft, Pi / 4, {}, TBounce::Back},
    {"LowerLeftStraightUp", TContact::LowerLeft, 0, {}, TBounce::Vertical},
    {"LowerLeftFlyingLeft", TContact::LowerLeft, 4, {}, TBounce::Horizontal},
    {"LowerRightNeighbourBelow",
     TContact::LowerRight,
     7 * Pi / 4,
     {false, false, true, false},
     TBounce::Horizontal},
    {"Below", TContact::Below, 0.2L, {}, TBounce::Vertical},
    {"Right", TContact::Right, 4, {}, TBounce::Horizontal},
};

class CornerRuleTest : public ::testing::TestWithParam<CornerCase> {};

} // namespace

TEST_P(CornerRuleTest, PicksTheBounce) {
    const CornerCase& Case = GetParam();
    EXPECT_EQ(BounceFor(Case.Corner, Case.Angle, Case.Neighbours), Case.Bounce);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerRuleTest, ::testing::ValuesIn(CornerCases),
                         [](const auto& Info) { return Info.param.Name; });

TEST(FindContact, TestsTheRegionsInOrderAndTheShortUpperLeftCorner) {
    // A square 0.002 wide stands in for a point.
    const auto Probe = [](double X, double Y) {
        return TFieldRect{Y + 0.001, X - 0.001, Y - 0.001, X + 0.001};
    };
    // A brick at the origin: half sizes 0.6 x 0.8, bands 0.4 wide.
    EXPECT_EQ(FindContact(Probe(0, -1.0), 0, 0, 0.6L, 0.8L, 0.4L), TContact::Below);
    // X = 0.65 is past the half size of 0.6 and still counts as Above, just as Y = 0.85 below
    // still counts as Right: the side regions reach beyond the brick's own edges.
    EXPECT_EQ(FindContact(Probe(0.65, 1.0), 0, 0, 0.6L, 0.8L, 0.4L), TContact::Above);
    EXPECT_EQ(FindContact(Probe(-0.9, 0), 0, 0, 0.6L, 0.8L, 0.4L), TContact::Left);
    EXPECT_EQ(FindContact(Probe(0.9, 0.85), 0, 0, 0.6L, 0.8L, 0.4L), TContact::Right);
    EXPECT_EQ(FindContact(Probe(0.9, 1.3), 0, 0, 0.6L, 0.8L, 0.4L), TContact::UpperRight);
    // At this height the upper right corner still answers, but the upper left one does not; it
    // does at 1.2.
    EXPECT_EQ(FindContact(Probe(-0.9, 1.3), 0, 0, 0.6L, 0.8L, 0.4L), TContact::None);
    EXPECT_EQ(FindContact(Probe(-0.9, 1.2), 0, 0, 0.6L, 0.8L, 0.4L), TContact::UpperLeft);
    EXPECT_EQ(FindContact(Probe(0, 0), 0, 0, 0.6L, 0.8L, 0.4L), TContact::None); // inside
}

TEST(SubSteps, NoPieceLongerThanAContactBandAllows) {
    EXPECT_EQ(SubSteps(0.2L), 1); // a normal frame moves in one piece
    EXPECT_EQ(SubSteps(0.3L), 1);
    EXPECT_EQ(SubSteps(0.31L), 2);
    EXPECT_EQ(SubSteps(0.25L * 76), 64); // a frame of nearly a second at high speed
    EXPECT_EQ(SubSteps(0), 1);
}

TEST(EnteredSide, NamesTheSideAMoveEntersByAndNothingElse) {
    struct Case {
        long double X, Y, NextX, NextY;
        TContact Side;
    };
    // The half size is 0.6 along X and 0.8 along Y: moving from X = -0.7 to -0.5 crosses the left
    // side at -0.6, and from Y = -1.0 to -0.7 the lower side at -0.8. Ending at Y = -0.9 crosses
    // nothing.
    const Case Cases[] = {
        {0, -1.0L, 0, -0.7L, TContact::Below}, {0.1L, 1.0L, 0.1L, 0.7L, TContact::Above},
        {-0.7L, 0, -0.5L, 0, TContact::Left},  {0.7L, 0.2L, 0.5L, 0.2L, TContact::Right},
        {0, -1.2L, 0, -0.9L, TContact::None}, // stays outside
        {0, -0.5L, 0, -0.3L, TContact::None}, // already inside
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(EnteredSide(C.X, C.Y, C.NextX, C.NextY, 0, 0, 0.6L, 0.8L), C.Side)
            << C.X << " " << C.Y;
    }
}
