// The controller's steering as a part of the keys' speed: the stick by its deflection past the
// dead zone, the d-pad at full speed, never beyond the keys.
#include "objects/PadSteering.h"

#include <gtest/gtest.h>

namespace {

struct TStickCase {
    float Deflection;
    long double Speed;
};

TEST(PadSteering, TheSticksSpeedGrowsInAStraightLineFromTheDeadZone) {
    // Midway between the two limits a straight line gives exactly half speed, whatever the limits
    // are: (Halfway - dead zone) / (full - dead zone) = 1/2. The negative case checks that the
    // sign survives.
    const float Halfway = (StickDeadZone + StickFullDeflection) / 2;
    const TStickCase cases[] = {{0, 0},
                                {0.1f, 0},
                                {StickDeadZone, 0},
                                {Halfway, 0.5L},
                                {-Halfway, -0.5L},
                                {StickFullDeflection, 1},
                                {0.97f, 1},
                                {1, 1},
                                {-1, -1}};
    for (const TStickCase& c : cases) {
        // EXPECT_NEAR compares doubles, hence the casts from long double. The tolerance absorbs
        // the rounding of Halfway, which is a float.
        EXPECT_NEAR(static_cast<double>(StickSpeed(c.Deflection)), static_cast<double>(c.Speed),
                    1e-6)
            << "deflection " << c.Deflection;
    }
}

struct TSteerCase {
    bool Left, Right;
    float Stick;
    long double Steering;
};

TEST(PadSteering, DPadAndStickTogetherAreNeverFasterThanTheKeys) {
    // The parts add up and are then held within -1 to 1: right with the stick at 1 stays 1 instead
    // of 2, left with the stick at 1 cancels to 0, and a stick at 0.1 is still in the dead zone.
    const TSteerCase cases[] = {{true, false, 0, -1},   {false, true, 0, 1},   {true, true, 0, 0},
                                {false, true, 1, 1},    {true, false, -1, -1}, {true, false, 1, 0},
                                {false, false, 0.1f, 0}};
    for (const TSteerCase& c : cases) {
        EXPECT_NEAR(static_cast<double>(PadSteering(c.Left, c.Right, c.Stick)),
                    static_cast<double>(c.Steering), 1e-6)
            << c.Left << c.Right << " stick " << c.Stick;
    }
}

} // namespace
