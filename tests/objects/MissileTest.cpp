/*
 * Checks how the paddle's missiles leave, fly, hit and stop. The fixture puts the paddle in its
 * missile form on a loaded field. The firing tests go through the paddle's Update, which draws on
 * the field's missile count and fills the Shots slots, while the tests of hits and of the top edge
 * launch one shot and update it directly. Each update follows a NextFrame.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"

#include <algorithm>

namespace {

class MissileTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        LoadPaddle();
        LoadPools();
        Field->Balls[1].InPlay = true; // the paddle is not dying
        Paddle().Form = 4;
        Paddle().Effect = TBita::MissileEffect;
        Paddle().EffectTime = 15;
        Paddle().SetForm(4, 1);
    }
    TBita& Paddle() { return Field->Paddle; }
    // The last argument of Update is the trigger: 1 asks for a shot, and the tests pass 0 to let a
    // frame go by without firing.
    void Press() {
        NextFrame();
        Paddle().Update(*Field, 1);
    }
    int InFlight() const {
        return static_cast<int>(
            std::count_if(Field->Paddle.Shots.begin(), Field->Paddle.Shots.end(),
                          [](const TBitaMissile& Shot) { return Shot.Active; }));
    }
};

} // namespace

// Three presses empty a count of 3 through slots 1, 2 and 3. The count is 0 after the third, but
// the shrink waits for the next update, which needs no press.
TEST_F(MissileTest, ShotsAlternateSidesAndTheLastStartsTheShrink) {
    Field->SetMissiles(3);
    Press();
    Press();
    Press();
    EXPECT_EQ(Field->GetMissiles(), 0);
    // Each has flown on since: 0.3 a frame, fired before the flight of its frame.
    EXPECT_EQ(Paddle().Shots[1].X, 1.5L);
    EXPECT_EQ(Paddle().Shots[2].X, -1.5L);
    EXPECT_EQ(Paddle().Shots[3].X, 1.5L);
    EXPECT_FALSE(Paddle().Morphing);
    NextFrame();
    Paddle().Update(*Field, 0);
    EXPECT_TRUE(Paddle().Morphing);
    EXPECT_FALSE(Paddle().Growing);
}

// Ten presses turn 20 missiles into ten shots in flight and 10 left. The eleventh finds no free
// slot and costs nothing, yet it still flips the side.
TEST_F(MissileTest, WithAllTenInFlightNothingLeavesAndTheCounterStays) {
    Field->SetMissiles(20);
    for (int n = 0; n < 10; ++n) {
        Press();
    }
    EXPECT_EQ(InFlight(), 10);
    EXPECT_EQ(Field->GetMissiles(), 10);
    const bool Side = Paddle().ShotSide;
    Press();
    EXPECT_EQ(InFlight(), 10);
    EXPECT_EQ(Field->GetMissiles(), 10);
    EXPECT_NE(Paddle().ShotSide, Side);
}

TEST_F(MissileTest, NoShotOutsideTheMissileFormOrWithoutMissiles) {
    Press();
    EXPECT_EQ(InFlight(), 0);
    Paddle().Effect = TBita::NoEffect;
    Field->SetMissiles(5);
    Press();
    EXPECT_EQ(InFlight(), 0);
    EXPECT_EQ(Field->GetMissiles(), 5);
}

// Brick and creature share one place, so a single Update has to deal with both before the shot is
// spent and its mesh hidden.
TEST_F(MissileTest, OneMissileHitsABrickAndACreatureInTheSameFrame) {
    TBlock& Brick = AddBrick(3, 5, 10);
    Field->ReleaseEnemy(1, Brick.X, Brick.Y);
    TBitaMissile& Shot = Paddle().Shots[1];
    Shot.Launch(Brick.X, Brick.Y - 1.5L);
    NextFrame();
    Shot.Update(*Field);
    EXPECT_FALSE(Brick.Alive);
    EXPECT_EQ(Field->Enemies[0].HitPoints, 1);
    EXPECT_FALSE(Shot.Active);
    EXPECT_FALSE(engine::FindMesh(Shot.Sprite.Mesh)->visible);
}

TEST_F(MissileTest, MissileLeavesAtTheTop) {
    TBitaMissile& Shot = Paddle().Shots[1];
    Shot.Launch(0, 10.8L);
    NextFrame();
    Shot.Update(*Field);
    EXPECT_FALSE(Shot.Active);
}

TEST_F(MissileTest, MissilesInFlightStopWhenThePaddleStartsToExplode) {
    Field->SetMissiles(5);
    Press();
    Press();
    EXPECT_EQ(InFlight(), 2);
    Field->Balls[1].InPlay = false;
    NextFrame();
    Paddle().Update(*Field, 0);
    EXPECT_TRUE(Paddle().Dying);
    EXPECT_EQ(InFlight(), 0);
    // The loop takes in the slots that were never fired too, so no missile mesh may be left
    // showing.
    for (const TBitaMissile& Shot : Paddle().Shots) {
        EXPECT_FALSE(engine::FindMesh(Shot.Sprite.Mesh)->visible);
    }
}
