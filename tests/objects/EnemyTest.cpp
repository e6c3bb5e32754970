/*
 * Releases creatures from the field's pools and checks their hits, points, movement, animation,
 * meetings with the ball and recovery after a reload. SetUp loads the pools on top of the base
 * fixture, since a release needs a loaded creature. Each pool is laid out kind by kind, and the
 * tests rely on this order to find the creature they have just released. Clock steps drive the
 * movement, while wall-clock milliseconds drive the pictures, so tests choose the two separately.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"
#include "objects/FieldGeometry.h"

#include <cmath>

namespace {

class EnemyTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        LoadPools();
    }
    // Returns the first place of the kind, for example index 3 for kind 2 with three per kind.
    // That is the creature just released only if this place was free, so a test that releases a
    // kind again must first deactivate the earlier one. Kinds start at 1.
    TEnemy& Released(std::int32_t Kind, long double X, long double Y) {
        Field->ReleaseEnemy(Kind, X, Y);
        return Field->Enemies[static_cast<std::size_t>(TPlayField::PerKind * (Kind - 1))];
    }
};

struct KindCase {
    std::int32_t Kind, Hits, Points;
};

// Kind n takes n + 1 hits and is worth 25 points for each of them, all paid with the last.
const KindCase KindCases[] = {{1, 2, 50}, {2, 3, 75}, {3, 4, 100}};

} // namespace

TEST_F(EnemyTest, EachKindTakesItsHitsAndScoresItsPointsWithItsLast) {
    for (const KindCase& Case : KindCases) {
        Field->SetScore(0);
        TEnemy& Enemy = Released(Case.Kind, 1, 2);
        for (int Hit = 1; Hit < Case.Hits; ++Hit) {
            Enemy.Hit(*Field);
            EXPECT_TRUE(Enemy.Active) << Case.Kind;
        }
        EXPECT_EQ(Field->GetScore(), 0);
        Enemy.Hit(*Field);
        EXPECT_FALSE(Enemy.Active) << Case.Kind;
        EXPECT_EQ(Field->GetScore(), Case.Points) << Case.Kind;
        EXPECT_TRUE(Enemy.Explosion.Active);
        EXPECT_TRUE(engine::FindMesh(Enemy.Explosion.Sprite.Mesh)->visible);
        EXPECT_FALSE(engine::FindMesh(Enemy.Sprite.Mesh)->visible);
    }
}

TEST_F(EnemyTest, NoReleaseWithoutAFreeCreatureOfTheKind) {
    // Four releases for three places: the creatures get X = 0, 1 and 2, and the fourth is dropped
    // instead of taking a creature of another kind.
    for (int n = 0; n < 4; ++n) {
        Field->ReleaseEnemy(2, n, 0);
    }
    EXPECT_EQ(Field->Enemies[5].X, 2);
    for (const TEnemy& Enemy : Field->Enemies) {
        EXPECT_EQ(Enemy.Active, Enemy.Kind == 2);
    }
}

struct InsideCase {
    // Base is the heading that leads back inside. The last row is beyond two bounds at once and
    // expects the vertical one to decide.
    long double X, Y, Base;
};

// The later test wins when two hold.
const InsideCase InsideCases[] = {
    {12.1L, 0, 3 * Pi / 2}, {-12.1L, 0, Pi / 2}, {0, 10.1L, Pi}, {0, -6.1L, 0}, {12.1L, 10.1L, Pi},
};

TEST_F(EnemyTest, BeyondTheBoundsTheHeadingTurnsBackInTheSameFrame) {
    for (const InsideCase& Case : InsideCases) {
        TEnemy& Enemy = Released(3, Case.X, Case.Y);
        // Long enough that no timed change of heading falls into the one frame under test.
        Enemy.TurnTimer = 100;
        Enemy.Heading = Case.Base + Pi; // outward
        NextFrame();
        Enemy.Update(*Field);
        // The remainder lies between -Pi and Pi, so a heading of 6.2 counts as 0.08 away from a
        // Base of 0 and not as almost a full turn.
        const long double Off = std::remainder(Enemy.Heading - Case.Base, TwoPi);
        EXPECT_LE(std::fabs(Off), 0.4L + 1e-9) << Case.X << " " << Case.Y;
        // Frees the first place, which Released returns again in the next round.
        Enemy.Active = false;
    }
}

TEST_F(EnemyTest, WanderingStaysInTheUpperField) {
    TEnemy& Enemy = Released(1, 0, 5);
    for (int Frame = 0; Frame < 20000; ++Frame) {
        NextFrame(1.5L);
        Enemy.Update(*Field);
        // The limits lie 0.2 beyond the turning-back positions tested above, which leaves room for
        // overshoot within a frame. ASSERT ends the test at the first escape, where EXPECT could
        // report thousands.
        ASSERT_LT(std::fabs(Enemy.X), 12.3L) << Frame;
        ASSERT_LT(Enemy.Y, 10.3L) << Frame;
        ASSERT_GT(Enemy.Y, -6.3L) << Frame;
    }
}

TEST_F(EnemyTest, FramesSwingUpAndDownOneStepEvery51Ms) {
    TEnemy& Enemy = Released(2, 0, 0);
    Enemy.TurnTimer = 1000;
    std::vector<int> Pictures;
    for (int Frame = 0; Frame < 10; ++Frame) {
        NextFrame(1, 51);
        Enemy.Update(*Field);
        // Kind 2 uses textures 606 to 610, so this gives pictures 1 to 5. The end pictures are
        // shown once per swing, not twice.
        Pictures.push_back(MeshTexture(Enemy.Sprite.Mesh) - 605);
    }
    EXPECT_EQ(Pictures, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2, 3}));
    // One millisecond short of the interval, so picture 3 has to stay.
    NextFrame(1, 50);
    Enemy.Update(*Field);
    EXPECT_EQ(MeshTexture(Enemy.Sprite.Mesh), 608); // not yet
}

TEST_F(EnemyTest, BallBouncesOffACreatureAndHitsIt) {
    TEnemy& Enemy = Released(3, 0, 0);
    TBubble& Ball = FlyingBall(0, -1.5L, 0);
    NextFrame();
    Ball.Update(*Field);
    // Kind 3 starts with 4 hit points, so exactly one hit was counted.
    EXPECT_EQ(Enemy.HitPoints, 3);
    EXPECT_LT(std::cos(Ball.Angle), 0);
}

TEST_F(EnemyTest, ArmouredBallFliesThroughACreatureAndStillHitsIt) {
    TEnemy& Enemy = Released(3, 0, 0);
    TBubble& Ball = FlyingBall(0, -1.5L, 0);
    Ball.Mode = TBubble::ModeArmored;
    NextFrame();
    Ball.Update(*Field);
    EXPECT_EQ(Enemy.HitPoints, 3);
    // Exact equality: flying through adds no random deviation either.
    EXPECT_EQ(Ball.Angle, 0);
    EXPECT_GT(Ball.Y, -1.5L);
}

TEST_F(EnemyTest, BreakingBricksReleaseAtTheirPlace) {
    // Plain bricks broken one after another until one lets something out.
    for (int Column = 2; Column <= 19; ++Column) {
        for (int Row = 2; Row <= 12; ++Row) {
            TBlock& Brick = AddBrick(1, Row, Column);
            // Copied before the hit, so the comparison uses the place the brick had when it was
            // struck.
            const long double X = Brick.X, Y = Brick.Y;
            Field->HitBlock(Brick);
            // What comes out depends on the random draws, which the fixed seed makes repeatable.
            // Whichever appears first, capsule or creature, is checked and ends the test.
            for (const TBonus& Capsule : Field->Bonuses) {
                if (Capsule.Active) {
                    EXPECT_EQ(Capsule.X, X);
                    EXPECT_EQ(Capsule.Y, Y);
                    return;
                }
            }
            for (const TEnemy& Enemy : Field->Enemies) {
                if (Enemy.Active) {
                    EXPECT_EQ(Enemy.X, X);
                    EXPECT_EQ(Enemy.Y, Y);
                    EXPECT_EQ(Enemy.HitPoints, Enemy.Kind + 1);
                    return;
                }
            }
        }
    }
    // Reached only after all 198 bricks, 18 columns of 11 rows, released nothing.
    FAIL() << "no brick released anything";
}

// After an engine restart the pools come back where they were, in flight or not.
TEST_F(EnemyTest, ReloadKeepsCreaturesCapsulesAndMissilesWhereTheyWere) {
    TEnemy& Enemy = Released(2, 3, 4);
    Enemy.Hit(*Field);
    Field->ReleaseBonus(7, -2, 1);
    TBitaMissile& Shot = Field->Paddle.Shots[2];
    // LoadPools covers capsules and creatures only, so the missile is loaded here.
    Shot.Load(*Field);
    Shot.Launch(5, -3);
    Enemy.Reload(*Field);
    // Index 18 is the first capsule of kind 7: six kinds of three come before it.
    Field->Bonuses[18].Reload(*Field);
    Shot.Reload(*Field);
    EXPECT_TRUE(Enemy.Active);
    EXPECT_EQ(Enemy.HitPoints, 2);
    EXPECT_EQ(MeshTexture(Enemy.Sprite.Mesh), 606);
    // Layout pixels are 25 to a field unit with the origin at the upper left, field point (-16,
    // 12): X = 3 becomes 475, and Y = 1 below becomes 275.
    EXPECT_FLOAT_EQ(Enemy.Sprite.GetX(), (3 + 16) * 25);
    EXPECT_FLOAT_EQ(Field->Bonuses[18].Sprite.GetY(), (12 - 1) * 25);
    EXPECT_TRUE(Shot.Active);
    EXPECT_FLOAT_EQ(Shot.Sprite.GetX(), (5 + 16) * 25);
    EXPECT_EQ(MeshTexture(Shot.Sprite.Mesh), 328);
}
