/*
 * Checks what each kind of bonus does to lives, time, score, balls and the paddle's form, and how
 * capsules fall. Most tests call ApplyBonus directly through Apply; the capsule tests instead
 * release a TBonus and update it until it is caught or lost. Form bonuses take several frames, so
 * Frame and FinishMorph run the paddle on between the checks. One bonus can wait in PendingEffect
 * until the paddle is back in its normal form.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"
#include "objects/FieldPlace.h"

#include <cmath>

namespace {

class BonusTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        LoadPaddle();
        LoadPools();
        // The balls need their meshes before a test can set or read their pictures, including
        // those not in play.
        for (TBubble& Each : Field->Balls) {
            Each.Load(*Field);
        }
        Ball().InPlay = true; // resting on the paddle, so the paddle is not dying
        // The starting values leave room both ways: a life can be won or lost, and a penalty of
        // 100 does not take the score to zero.
        Field->SetScore(1000);
        Field->SetLives(2);
        Field->TimeLeft = 100;
    }
    TBubble& Ball() { return Field->Balls[1]; }
    TBita& Paddle() { return Field->Paddle; }
    TPaddleEvent Apply(std::int32_t Kind) { return Paddle().ApplyBonus(*Field, Kind); }
    void Frame(std::uint32_t Milliseconds = 13) {
        NextFrame(1, Milliseconds);
        Paddle().Update(*Field, 0);
    }
    // Morph frames of 101 ms until the paddle stands in a form.
    void FinishMorph() {
        // A morph picture lasts until more than 100 ms have passed, so each frame of 101 ms moves
        // it one on. Five frames are the limit, so a paddle that kept morphing would not hang the
        // test.
        for (int n = 0; n < 5 && Paddle().Morphing; ++n) {
            Frame(101);
        }
    }
};

struct CounterCase {
    std::int32_t Kind, LivesBefore;
    long double TimeBefore;
    std::int32_t LivesAfter;
    long double TimeAfter;
    std::int32_t ScoreAfter;
    TPaddleEvent Event;
};

// Kinds 1 and 2 earn 100 points, kinds 3 and 4 cost 100, even where the counter is already at its
// bound. Time changes by 15, so 10 would become -5 and is held at 0.01.
const CounterCase CounterCases[] = {
    {1, 2, 100, 3, 100, 1100, TPaddleEvent::None},
    {1, 3, 100, 3, 100, 1100, TPaddleEvent::None}, // never more than three lives
    {2, 2, 100, 2, 115, 1100, TPaddleEvent::None},
    {3, 2, 100, 1, 100, 900, TPaddleEvent::None},
    {3, 1, 100, 1, 100, 900, TPaddleEvent::LastLifeLost}, // the game decides the end
    {4, 2, 100, 2, 85, 900, TPaddleEvent::None},
    {4, 2, 10, 2, 0.01L, 900, TPaddleEvent::None}, // never below 0.01
};

struct BallCase {
    std::int32_t Kind, ModeBefore;
    long double SpeedBefore;
    std::int32_t ModeAfter;
    long double SpeedAfter;
    int Texture;
    std::int32_t ScoreAfter;
};

// The new speed depends on the mode as well as on the old speed: from 0.2, kind 7 gives 0.225 to a
// normal ball but 0.25 to an armoured one, and kind 10 gives 0.1 or 0.15.
const BallCase BallCases[] = {
    {5, TBubble::ModeNormal, 0.2L, TBubble::ModeArmored, 0.2L, 501, 1100},
    {5, TBubble::ModeSpeed, 0.225L, TBubble::ModeArmored, 0.225L, 501, 1100}, // speed stays
    {7, TBubble::ModeNormal, 0.2L, TBubble::ModeSpeed, 0.225L, 500, 1100},
    {7, TBubble::ModeArmored, 0.2L, TBubble::ModeSpeed, 0.25L, 500, 1100}, // armour ends
    {10, TBubble::ModeNormal, 0.2L, TBubble::ModeSpeed, 0.1L, 500, 900},
    {10, TBubble::ModeArmored, 0.2L, TBubble::ModeSpeed, 0.15L, 500, 900},
};

} // namespace

TEST_F(BonusTest, CounterBonusesChangeLivesTimeAndScore) {
    for (const CounterCase& Case : CounterCases) {
        Field->SetScore(1000);
        Field->SetLives(Case.LivesBefore);
        Field->TimeLeft = Case.TimeBefore;
        EXPECT_EQ(Apply(Case.Kind), Case.Event) << Case.Kind;
        EXPECT_EQ(Field->GetLives(), Case.LivesAfter) << Case.Kind;
        EXPECT_EQ(Field->TimeLeft, Case.TimeAfter) << Case.Kind;
        EXPECT_EQ(Field->GetScore(), Case.ScoreAfter) << Case.Kind;
    }
}

TEST_F(BonusTest, BallBonusesSetModeSpeedPictureAndTimeOfEveryBall) {
    for (const BallCase& Case : BallCases) {
        Field->SetScore(1000);
        for (TBubble& Each : Field->Balls) {
            Each.Mode = Case.ModeBefore;
            Each.Speed = Case.SpeedBefore;
            Each.EffectTime = 0;
            // The picture must match the starting mode, or the rows where armour ends could not
            // show that the texture goes back to the plain one.
            SetMeshTexture(Each.Sprite.Mesh, Case.ModeBefore == TBubble::ModeArmored
                                                 ? Field->ArmoredBubbleTex
                                                 : Field->BubbleTex);
        }
        Apply(Case.Kind);
        for (const TBubble& Each : Field->Balls) {
            EXPECT_EQ(Each.Mode, Case.ModeAfter) << Case.Kind;
            EXPECT_EQ(Each.Speed, Case.SpeedAfter) << Case.Kind;
            EXPECT_EQ(Each.EffectTime, 15) << Case.Kind;
        }
        // Ball 20 is not in play here, so this also shows that waiting balls get the picture.
        EXPECT_EQ(MeshTexture(Field->Balls[20].Sprite.Mesh), Case.Texture) << Case.Kind;
        EXPECT_EQ(Field->GetScore(), Case.ScoreAfter) << Case.Kind;
    }
}

TEST_F(BonusTest, SpeedBonusesProlongThePaddlesForm) {
    Paddle().EffectTime = 3;
    Apply(7);
    EXPECT_EQ(Paddle().EffectTime, 15);
}

TEST_F(BonusTest, TwoMoreBallsJoinAtTheFirstBallInPlay) {
    Ball().X = 2;
    Ball().Y = -3;
    Apply(11);
    // Balls 2 and 3 are the first free ones; they start where ball 1 is and are already launched,
    // so they need no serve.
    for (int Number : {2, 3}) {
        const TBubble& Joined = Field->Balls[Number];
        EXPECT_TRUE(Joined.InPlay && Joined.Launched) << Number;
        EXPECT_EQ(Joined.X, 2);
        EXPECT_EQ(Joined.Y, -3);
        EXPECT_GE(Joined.Angle, 0);
        EXPECT_LE(Joined.Angle, 2.9L + 1e-12);
        EXPECT_TRUE(engine::FindMesh(Joined.Sprite.Mesh)->visible);
    }
    EXPECT_FALSE(Field->Balls[4].InPlay);
    EXPECT_EQ(Field->GetScore(), 1100);
}

TEST_F(BonusTest, TwoMoreBallsWithAllTwentyInPlayOnlyScore) {
    for (TBubble& Each : Field->Balls) {
        Each.InPlay = true;
        Each.X = 5;
    }
    // Ball 1 stands apart from the rest at 5, so a ball wrongly placed on it would show an X of 1.
    Ball().X = 1;
    Apply(11);
    EXPECT_EQ(Field->Balls[2].X, 5);
    EXPECT_EQ(Field->GetScore(), 1100);
}

TEST_F(BonusTest, FormBonusMorphsTheNormalPaddleAndScoresAtOnce) {
    Apply(6);
    EXPECT_TRUE(Paddle().Morphing && Paddle().Growing);
    // While Morphing is set, 2 is the morph group. It becomes the form, 3, when the morph ends.
    EXPECT_EQ(Paddle().Form, 2);
    EXPECT_EQ(Paddle().Effect, TBita::WideEffect);
    EXPECT_EQ(Paddle().EffectTime, 15);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 314);
    EXPECT_EQ(Paddle().HalfWidth, 4.0L);
    EXPECT_EQ(Field->GetScore(), 1100);
    FinishMorph();
    EXPECT_EQ(Paddle().Form, 3);
    EXPECT_EQ(Paddle().HalfWidth, 5.92L);
}

TEST_F(BonusTest, SameFormAgainNeitherScoresNorRenewsTheTime) {
    Apply(6);
    FinishMorph();
    // A value other than the full 15 shows whether the second bonus renews the time. The score
    // stays at 1100, the 100 of the first bonus.
    Paddle().EffectTime = 4;
    Apply(6);
    EXPECT_EQ(Paddle().EffectTime, 4);
    EXPECT_EQ(Field->GetScore(), 1100);
    EXPECT_EQ(Paddle().PendingEffect, TBita::NoEffect);
}

TEST_F(BonusTest, OtherFormWaitsForTheShrinkAndScoresWhenItStarts) {
    Apply(6);
    FinishMorph();
    Apply(9);
    EXPECT_EQ(Paddle().PendingEffect, TBita::SmallEffect);
    EXPECT_TRUE(Paddle().Morphing && !Paddle().Growing); // shrinking back
    EXPECT_EQ(Field->GetScore(), 1100);
    FinishMorph(); // back in form 1, the waiting bonus starts its own morph
    EXPECT_EQ(Paddle().PendingEffect, TBita::NoEffect);
    EXPECT_EQ(Paddle().Effect, TBita::SmallEffect);
    // Kind 9 costs 100 points, but they are taken when its own form starts, not when it is caught:
    // 1100 until then, 1000 after.
    EXPECT_EQ(Field->GetScore(), 1000);
    FinishMorph();
    EXPECT_EQ(Paddle().Form, 2);
    EXPECT_EQ(Paddle().HalfWidth, 1.96L);
}

TEST_F(BonusTest, MissilesWhileWideAddSixNowAndSixAndFiveHundredWhenTheFormStarts) {
    Apply(6);
    FinishMorph();
    Apply(12);
    // The first six missiles come at once, although the launcher has to wait for the shrink. Its
    // start brings six more and 500 points, from 1100 to 1600.
    EXPECT_EQ(Field->GetMissiles(), 6);
    EXPECT_EQ(Field->GetScore(), 1100);
    FinishMorph();
    EXPECT_EQ(Field->GetMissiles(), 12);
    EXPECT_EQ(Field->GetScore(), 1600);
    FinishMorph();
    EXPECT_EQ(Paddle().Form, 4);
}

TEST_F(BonusTest, NewerWaitingFormReplacesTheOlder) {
    Apply(6);
    Apply(9); // during the growing morph: waits, no shrink yet
    EXPECT_TRUE(Paddle().Growing);
    Apply(8);
    // There is one waiting place, so the small form of kind 9 is forgotten.
    EXPECT_EQ(Paddle().PendingEffect, TBita::CatchEffect);
}

TEST_F(BonusTest, CapsuleIsAppliedOnceAtThePaddlesBoxAndDisappears) {
    TBonus& Capsule = Field->Bonuses[0]; // kind 1
    Capsule.Release(1, -7.8L);
    int Frames = 0;
    while (Capsule.Active && Frames < 100) {
        NextFrame();
        Capsule.Update(*Field);
        ++Frames;
    }
    EXPECT_FALSE(Capsule.Active);
    EXPECT_FALSE(engine::FindMesh(Capsule.Sprite.Mesh)->visible);
    EXPECT_EQ(Field->GetLives(), 3);
    EXPECT_EQ(Field->GetScore(), 1100);
    // Caught when its box first touches the paddle's (top at -9.04): at Y - 0.92 <= -9.04.
    EXPECT_NEAR(Capsule.Y, -7.8L - 0.15L * (Frames - 1), 1e-9);
    // With a half height of 0.92, Y goes -7.95, -8.10, -8.25. The box's lower edge is then at
    // -9.17, past the paddle's top, while one step earlier it was at -9.02 and still clear.
    EXPECT_LE(Capsule.Y - Capsule.HalfHeight, -9.04L);
    EXPECT_GT(Capsule.Y - Capsule.HalfHeight + 0.15L, -9.04L);
}

TEST_F(BonusTest, CapsuleBesideThePaddleIsLostBelowTheField) {
    TBonus& Capsule = Field->Bonuses[3]; // kind 2
    Capsule.Release(8, -5);
    while (Capsule.Active) {
        NextFrame();
        Capsule.Update(*Field);
    }
    EXPECT_LT(Capsule.Y, TBonus::LostBelow);
    // The capsule falls 0.15 a frame, so it ends less than a step below the limit; 0.16 leaves
    // room for rounding.
    EXPECT_GT(Capsule.Y, TBonus::LostBelow - 0.16L);
    // Kind 2 would have made this 115, so a lost capsule has no effect.
    EXPECT_EQ(Field->TimeLeft, 100);
}

TEST_F(BonusTest, ReleaseTakesTheFirstFreeCapsuleOfItsKindAndNoneWhenAllFall) {
    for (int n = 0; n < 4; ++n) {
        Field->ReleaseBonus(5, n, 2);
    }
    // Each kind has three capsules in a row, so kind 5 starts at index 12, and X tells which call
    // took which. The fourth call finds none free and must not take index 15, which belongs to the
    // next kind.
    EXPECT_EQ(Field->Bonuses[12].X, 0);
    EXPECT_EQ(Field->Bonuses[13].X, 1);
    EXPECT_EQ(Field->Bonuses[14].X, 2);
    EXPECT_FALSE(Field->Bonuses[15].Active);
    for (const TBonus& Capsule : Field->Bonuses) {
        EXPECT_EQ(Capsule.Active, Capsule.Kind == 5);
    }
}
