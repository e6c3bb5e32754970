/*
 * Moves a single ball through one frame of a headless play field at a time and checks where it
 * goes and at what angle it leaves. Angles run clockwise from straight up: 0 is up, Pi / 2 right,
 * Pi down, 3 * Pi / 2 left. A table drives the wall, paddle and brick bounces through one
 * parameterized test; the remaining tests cover catching, losing the ball, long frames, timed
 * effects and sounds. They all take their ball from FlyingBall, which reuses one ball of the
 * field, so a second call overwrites the first.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"
#include "state/StoredFiles.h"

#include <cmath>
#include <ostream>

namespace {

enum class Obstacle { Open, Paddle, Brick };

struct BounceCase {
    const char* Name;
    long double X, Y, Angle;
    Obstacle Against;
    std::uint8_t MoveDir; // of the paddle
    std::uint8_t Kind;    // of the brick in cell (10, 10), centred at (-0.8, 0.6)
    bool NeighbourLeft;   // cell (10, 9) occupied
    std::int32_t Mode;    // of the ball
    // A function and not a number, because the random deviation is known only at run time. The
    // lambdas capture nothing, which lets them convert to this plain pointer.
    long double (*Expected)(long double Deviation);
    bool Moved; // the ball took its free step: it did not bounce
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BounceCase.
void PrintTo(const BounceCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A corner case starts this far back on both axes, so a free step at 3 * Pi / 4 would end at
// (-1.9, 1.6).
constexpr long double Diagonal = 0.1414213562373095L; // 0.2 along a diagonal, per axis

// Expected angles follow from the mirror rule. At the right paddle end, 3 * Pi / 4 mirrors to Pi /
// 4; a paddle moving left takes off Pi / 6, leaving Pi / 12 plus the deviation. Moving right gives
// 5 * Pi / 12, which is too flat and is replaced by exactly Pi / 4, so the deviation drops out of
// that row.
const BounceCase BounceCases[] = {
    {"TopWall", 0, 10.3L, 0, Obstacle::Open, 0, 0, false, 0, [](long double D) { return Pi + D; },
     false},
    {"LeftWall", -13.8L, 0, 3 * Pi / 2, Obstacle::Open, 0, 0, false, 0,
     [](long double D) { return Pi / 2 + D; }, false},
    {"RightWall", 13.8L, 0, Pi / 2, Obstacle::Open, 0, 0, false, 0,
     [](long double D) { return 3 * Pi / 2 + D; }, false},
    {"PaddleMiddleStill", 0, -8.7L, Pi, Obstacle::Paddle, 0, 0, false, 0,
     [](long double D) { return WrapAngle(D); }, false},
    {"PaddleRightEndMovingLeft", 3, -8.7L, 3 * Pi / 4, Obstacle::Paddle, 1, 0, false, 0,
     [](long double D) { return Pi / 12 + D; }, false},
    {"PaddleRightEndMovingRight", 3, -8.7L, 3 * Pi / 4, Obstacle::Paddle, 2, 0, false, 0,
     [](long double) { return Pi / 4; }, false},
    {"PaddleLeftEndMovingLeftLeavesAt45Degrees", -3, -8.7L, 5 * Pi / 4, Obstacle::Paddle, 1, 0,
     false, 0, [](long double) { return 7 * Pi / 4; }, false},
    {"BrickFaceFromBelow", -0.8L, -0.7L, 0, Obstacle::Brick, 0, 3, false, 0,
     [](long double D) { return Pi + D; }, false},
    {"BrickLeftFace", -1.9L, 0.6L, Pi / 2, Obstacle::Brick, 0, 3, false, 0,
     [](long double D) { return 3 * Pi / 2 + D; }, false},
    {"BrickOpenUpperLeftCornerSendsBack", -1.9L - Diagonal, 1.6L + Diagonal, 3 * Pi / 4,
     Obstacle::Brick, 0, 3, false, 0, [](long double D) { return 7 * Pi / 4 + D; }, false},
    {"BrickUpperLeftCornerWithNeighbourBesideBouncesVertically", -1.9L - Diagonal, 1.6L + Diagonal,
     3 * Pi / 4, Obstacle::Brick, 0, 3, true, 0, [](long double D) { return Pi / 4 + D; }, false},
    {"ArmouredBallFliesThroughKind5", -0.8L, -0.7L, 0, Obstacle::Brick, 0, 5, false, 3,
     [](long double) { return 0.0L; }, true},
    {"ArmouredBallBouncesOffKind11", -0.8L, -0.7L, 0, Obstacle::Brick, 0, 11, false, 3,
     [](long double D) { return Pi + D; }, false},
};

class BallBounceTest : public FieldTest, public ::testing::WithParamInterface<BounceCase> {};

} // namespace

TEST_P(BallBounceTest, LeavesAtTheRuleAngle) {
    const BounceCase& Case = GetParam();
    LoadPaddle();
    // Has to follow LoadPaddle, which puts the paddle back at X = 0.
    Field->Paddle.X = Case.Against == Obstacle::Paddle ? 0 : 100; // out of the way otherwise
    Field->Paddle.MoveDir = Case.MoveDir;
    if (Case.Against == Obstacle::Brick) {
        AddBrick(Case.Kind, 10, 10);
        if (Case.NeighbourLeft) {
            // Only the grid entry is set and no brick is added, so the neighbour affects the
            // corner rule without being something the ball can hit.
            Field->LevelGrid.At(10, 9) = 1;
        }
    }
    TBubble& Ball = FlyingBall(Case.X, Case.Y, Case.Angle);
    Ball.Mode = Case.Mode;
    // Read before Update, which uses up the draws. The prediction holds only while the bounce
    // draws its deviation before anything else in Update takes a random number.
    const long double Deviation = NextDeviation();
    Ball.Update(*Field);
    // The expected value is wrapped too, and the next two checks pin the range to 0 up to but not
    // including TwoPi.
    EXPECT_NEAR(Ball.Angle, WrapAngle(Case.Expected(Deviation)), 1e-9);
    EXPECT_GE(Ball.Angle, 0);
    EXPECT_LT(Ball.Angle, TwoPi);
    if (Case.Moved) {
        EXPECT_NEAR(Ball.Y, Case.Y + 0.2L, 1e-9);
    }
    if (Case.Against == Obstacle::Brick) {
        // A kind 5 brick scores its 10 points even though the armoured ball flies on through it;
        // kind 11 scores nothing.
        EXPECT_EQ(Field->GetScore(), Case.Kind <= 9 ? 10 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BallBounceTest, ::testing::ValuesIn(BounceCases),
                         [](const auto& Info) { return Info.param.Name; });

TEST_F(FieldTest, BallFlyingUpIsNotDeflectedByThePaddle) {
    LoadPaddle();
    // The same height at which a falling ball bounces in the table, so only the upward direction
    // can make the difference.
    TBubble& Ball = FlyingBall(0, -8.7L, 0.3L);
    Ball.Update(*Field);
    EXPECT_NEAR(Ball.Angle, 0.3L, 1e-12);
    EXPECT_FALSE(Field->Paddle.Flashing);
}

TEST_F(FieldTest, CatchingPaddleStopsTheBallOnIt) {
    LoadPaddle();
    Field->Paddle.Effect = TBita::CatchEffect;
    TBubble& Ball = FlyingBall(1, -8.7L, Pi);
    Ball.Update(*Field);
    EXPECT_FALSE(Ball.Launched);
    // The ball rests at -8.74, a little below the -8.7 where it started.
    EXPECT_NEAR(Ball.Y, -10 + 0.96L + 0.4L - 0.1L, 1e-12);
}

TEST_F(FieldTest, BallLeavingTheFieldIsLost) {
    TBubble& Below = FlyingBall(0, -14.9L, Pi);
    Below.Update(*Field);
    EXPECT_FALSE(Below.InPlay);
    EXPECT_FALSE(Below.Launched);
    // The same ball object as Below, loaded afresh, so the checks on Below have to come before
    // this call.
    TBubble& Beside = FlyingBall(16.9L, -11, Pi / 2);
    Beside.Update(*Field);
    EXPECT_FALSE(Beside.InPlay);
}

// A frame of nearly a second moves a ball 15 units: it must still meet the brick in its way.
TEST_F(FieldTest, LongFrameDoesNotTunnelThroughABrick) {
    AddBrick(3, 10, 10); // centred at (-0.8, 0.6)
    TBubble& Ball = FlyingBall(-0.8L, -9, 0);
    // 75 steps at 0.2 per step are 15 units: unchecked, the ball would go from -9 to 6 and pass
    // the brick.
    NextFrame(75);
    Ball.Update(*Field);
    // The first brick added comes right after the ten wall places, at index 10.
    EXPECT_FALSE(Field->Blocks[10].Alive);
    EXPECT_LT(Ball.Y, 0);
    EXPECT_LT(std::cos(Ball.Angle), 0);
}

TEST_F(FieldTest, LongFrameDoesNotCarryABallThroughTheTopWall) {
    TBubble& Ball = FlyingBall(0, 5, 0);
    NextFrame(75);
    Ball.Update(*Field);
    EXPECT_LE(Ball.Y, 10.6L);
    EXPECT_LT(std::cos(Ball.Angle), 0);
}

TEST_F(FieldTest, BallFoundAboveTheTopWallIsPutBackMovingDown) {
    TBubble& Ball = FlyingBall(0, 13, 0.1L);
    Ball.Update(*Field);
    // Exactly 10, so no part of the frame's movement is added after the ball is put back.
    EXPECT_EQ(Ball.Y, 10);
    EXPECT_LT(std::cos(Ball.Angle), 0);
}

TEST_F(FieldTest, BallEffectEndsAfter1154FramesWhateverTheFrameRate) {
    TBubble& Ball = FlyingBall(0, 0, 0);
    Ball.Launched = false;
    Ball.Mode = TBubble::ModeSpeed;
    Ball.Speed = 0.25L;
    Ball.EffectTime = 15;
    // Each update sees a frame five steps long. An effect counted in elapsed steps would end well
    // before update 1154, so this shows that updates are counted.
    NextFrame(5);
    for (int Frame = 1; Frame <= 1153; ++Frame) {
        Ball.Update(*Field);
    }
    EXPECT_EQ(Ball.Mode, TBubble::ModeSpeed);
    Ball.Update(*Field);
    EXPECT_EQ(Ball.Mode, TBubble::ModeNormal);
    EXPECT_EQ(Ball.Speed, TBubble::NormalSpeed);
}

TEST_F(FieldTest, HitSoundsFollowTheSoundSetting) {
    const auto WallSoundStarts = [](const TBubble& Ball) {
        for (const auto& Sound : engine::Sounds()) {
            if (Sound.handle == Ball.HitSounds[10]) {
                return Sound.starts;
            }
        }
        // Tells a sound that was not found apart from one that was loaded but not started, which
        // gives 0.
        return -1;
    };
    TBubble& Ball = FlyingBall(0, 10.3L, 0);
    Settings.SoundOn = 0;
    Ball.Update(*Field);
    EXPECT_EQ(WallSoundStarts(Ball), 0);
    Settings.SoundOn = 1;
    // The first bounce changed position and angle, so both are restored to hit the wall a second
    // time.
    Ball.Y = 10.3L;
    Ball.Angle = 0;
    Ball.Update(*Field);
    EXPECT_EQ(WallSoundStarts(Ball), 1);
}

// A bounce elsewhere can leave a ball inside a brick's contact band with its next move reaching
// past the band: that move enters the brick by its side and bounces back.
TEST_F(FieldTest, BallLeftInAContactBandBouncesOffTheSideItEnters) {
    TBlock& Brick = AddBrick(3, 10, 10); // centred at (-0.8, 0.6), its right side at -0.2
    // One step of 0.2 to the left leads from -0.05 to -0.25, just past the side at -0.2.
    TBubble& Ball = FlyingBall(-0.05L, 0.6L, 3 * Pi / 2);
    NextFrame();
    Ball.Update(*Field);
    EXPECT_FALSE(Brick.Alive);
    EXPECT_GT(std::sin(Ball.Angle), 0); // back to the right
    EXPECT_GT(Ball.X, -0.2L);
}
