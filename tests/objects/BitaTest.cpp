/*
 * Runs the paddle through simulated frames on a test field and checks its size, picture, hit box,
 * movement, morphs, flash, explosion, serve and reload. A test puts TBita into a state by writing
 * its fields or calling its methods; Frame then lets NextFrame move time on and calls Update,
 * which returns the paddle's event. Results are read from the paddle, the balls and the engine's
 * meshes and particles. A test that starts in a form sets Form and Effect beside calling SetForm,
 * so that the paddle's state agrees with what it shows.
 */
#include "FieldFixture.h"
#include "engine/Coordinates.h"
#include "engine/Inspect.h"
#include "kit/EngineTest.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

class PaddleTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        LoadPaddle();
        Ball().InPlay = true; // resting on the paddle, so the paddle is not dying
        Ball().X = 0;
    }
    TBubble& Ball() { return Field->Balls[1]; }
    TBita& Paddle() { return Field->Paddle; }
    // One frame without a serve: time moves on first, then Update runs with 0 as its second
    // argument. Step scales the movement and Milliseconds drives the timed changes, so a test can
    // vary one and hold the other.
    TPaddleEvent Frame(long double Step = 1, std::uint32_t Milliseconds = 13) {
        NextFrame(Step, Milliseconds);
        return Paddle().Update(*Field, 0);
    }
};

struct FormCase {
    std::int32_t Form;
    float Width, Height, FlashHeight;
    long double HalfWidth, HalfHeight;
};

// Half sizes are about 0.02 of the picture's: 164 wide gives 3.28 and 48 high gives 0.96. The box
// does not follow the picture everywhere, since form 4 is 67 high but keeps 0.96, so the values
// are listed in full.
const FormCase FormCases[] = {
    {1, 164, 48, 45, 3.28L, 0.96L}, {2, 99, 48, 45, 1.96L, 0.96L}, {3, 296, 48, 46, 5.92L, 0.96L},
    {4, 164, 67, 63, 3.28L, 0.96L}, {5, 164, 51, 48, 3.28L, 1.0L},
};

// Turns the mesh's height back into the units of the table: 3.75 * 256 / 20 is 48. The mesh must
// exist, as the result of FindMesh is dereferenced at once.
float MeshHeight(int Mesh) {
    return engine::FindMesh(Mesh)->sy * 256 / 20;
}

} // namespace

TEST_F(PaddleTest, EveryFormHasItsSizeAndHitBox) {
    for (const FormCase& Case : FormCases) {
        Paddle().SetForm(Case.Form, 1);
        EXPECT_FLOAT_EQ(MeshWidth(Paddle().Sprite.Mesh), Case.Width) << Case.Form;
        EXPECT_FLOAT_EQ(MeshHeight(Paddle().Sprite.Mesh), Case.Height) << Case.Form;
        EXPECT_EQ(Paddle().HalfWidth, Case.HalfWidth) << Case.Form;
        EXPECT_EQ(Paddle().HalfHeight, Case.HalfHeight) << Case.Form;
        Paddle().SetForm(Case.Form, 2);
        EXPECT_FLOAT_EQ(MeshHeight(Paddle().Sprite.Mesh), Case.FlashHeight) << Case.Form;
    }
}

TEST_F(PaddleTest, ShrinkingFromTheWideFormShowsTwoMorphFramesOf100Ms) {
    Paddle().SetForm(3, 1);
    Paddle().Form = 3;
    Paddle().Effect = TBita::WideEffect;
    Paddle().EffectTime = 0.01L;
    Frame(1, 13); // the effect runs out: the shrink starts
    EXPECT_TRUE(Paddle().Morphing);
    EXPECT_EQ(Paddle().Form, 2);
    // Starts the wait at the present tick, so that the next frame comes exactly 100 ms later and
    // the one after it 101.
    Paddle().AnimStamp = platform::TickCount();
    Frame(1, 100);
    EXPECT_EQ(Paddle().AnimFrame, 3); // not yet: more than 100 ms must pass
    // Shrinking counts AnimFrame down from 3: frame 2 has a half width of 4.84, frame 1 has 4.0,
    // and the step after that ends in form 1 with 3.28.
    Frame(1, 1);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 315);
    EXPECT_EQ(Paddle().HalfWidth, 4.84L);
    Frame(1, 101);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 314);
    EXPECT_EQ(Paddle().HalfWidth, 4.0L);
    Frame(1, 101);
    EXPECT_FALSE(Paddle().Morphing);
    EXPECT_EQ(Paddle().Form, 1);
    EXPECT_EQ(Paddle().Effect, TBita::NoEffect);
    EXPECT_EQ(Paddle().HalfWidth, 3.28L);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 301);
}

TEST_F(PaddleTest, FlashLasts30MsAndShowsTheFlashPicture) {
    Paddle().Flash(*Field);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 302);
    Frame(1, 30);
    EXPECT_TRUE(Paddle().Flashing);
    Frame(1, 1);
    EXPECT_FALSE(Paddle().Flashing);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 301);
}

// During a morph Form holds the morph group: the end of a flash must not show that number's
// form, picture or hit box.
TEST_F(PaddleTest, FlashEndingDuringAMorphLeavesTheMorphAlone) {
    // The flash has to come first, because Flash does not start one once Morphing is set.
    Paddle().Flash(*Field);
    Paddle().Morphing = true; // growing toward the wide form, first frame
    Paddle().Growing = true;
    Paddle().Form = 2;
    Paddle().AnimFrame = 1;
    Paddle().ShowTexture(Field->PaddleTex[14]);
    Paddle().SetMorphFrame(2, 1);
    Frame(1, 31);
    EXPECT_FALSE(Paddle().Flashing);
    EXPECT_TRUE(Paddle().Morphing);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 314);
    EXPECT_EQ(Paddle().HalfWidth, 4.0L);
}

TEST_F(PaddleTest, BallHittingDuringAMorphDoesNotFlashIt) {
    Paddle().Morphing = true;
    Paddle().Flash(*Field);
    EXPECT_FALSE(Paddle().Flashing);
}

TEST_F(PaddleTest, LastBallLostExplodesInFiveFramesAndFallsOutAfter62Frames) {
    Ball().InPlay = false;
    EXPECT_EQ(Frame(), TPaddleEvent::None);
    EXPECT_TRUE(Paddle().Dying);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 324); // frame 2 follows at once
    EXPECT_EQ(std::count_if(Paddle().Explosions.begin(), Paddle().Explosions.end(),
                            [](const TExplo& E) { return E.Active; }),
              30);
    // The frame that started the explosion counts as the first. Pictures takes a number just when
    // it changes, and the limit of 200 ends the loop if LeftField does not come.
    int Frames = 1;
    std::vector<int> Pictures{324};
    TPaddleEvent Event = TPaddleEvent::None;
    while (Event == TPaddleEvent::None && Frames < 200) {
        Event = Frame(1, 26);
        ++Frames;
        const int Picture = MeshTexture(Paddle().Sprite.Mesh);
        if (Picture != Pictures.back()) {
            Pictures.push_back(Picture);
        }
    }
    EXPECT_EQ(Event, TPaddleEvent::LeftField);
    EXPECT_EQ(Frames, 62);
    EXPECT_EQ(Pictures, (std::vector<int>{324, 325, 326, 327}));
    EXPECT_FALSE(engine::FindMesh(Paddle().Sprite.Mesh)->visible);
}

TEST_F(PaddleTest, ArrowKeysMoveUpToOneStepBeyondTheLimit) {
    Paddle().X = -11.9L;
    Ball().X = -11.9L;
    engine::PressKey(key::Left);
    Frame();
    EXPECT_NEAR(Paddle().X, -12.2L, 1e-9);
    EXPECT_NEAR(Ball().X, -12.2L, 1e-9); // the resting ball goes along
    Frame();
    EXPECT_NEAR(Paddle().X, -12.2L, 1e-9);
    engine::ReleaseKey(key::Left);
}

TEST_F(PaddleTest, LongFrameCannotCarryThePaddleOutOfTheField) {
    Paddle().X = 11.9L;
    Ball().X = 11.9L;
    engine::PressKey(key::Right);
    // At 0.3 for a step of 1, this frame would carry the paddle 21 units, from 11.9 to 32.9, if
    // Update did not hold it back.
    Frame(70);
    EXPECT_LE(Paddle().X, TBita::Reach);
    EXPECT_EQ(Ball().X, Paddle().X);
    engine::ReleaseKey(key::Right);
}

// However far it is steered, the wide paddle's caps stay on the picture (x -16 ... 16): its
// limit takes its half width into account. A paddle that grows at the edge is pulled in.
TEST_F(PaddleTest, TheWidePaddleNeverLeavesThePicture) {
    Paddle().SetForm(3, 1);
    Paddle().Form = 3;
    Paddle().Effect = TBita::WideEffect;
    Paddle().EffectTime = 100;
    for (const int Key : {key::Left, key::Right}) {
        engine::PressKey(Key);
        // 120 steps of 0.45 are 54 units, more than the picture's width of 32, so the paddle gets
        // to the edge from either side.
        for (int Step = 0; Step < 120; ++Step) {
            Frame(1.5L);
            EXPECT_LE(Paddle().X + Paddle().HalfWidth, coords::CursorLeft + coords::CursorWidth);
            EXPECT_GE(Paddle().X - Paddle().HalfWidth, coords::CursorLeft);
        }
        EXPECT_EQ(Ball().X, Paddle().X); // the resting ball went along
        engine::ReleaseKey(Key);
    }
    Paddle().SetForm(1, 1);
    Paddle().Form = 1;
    Paddle().Effect = TBita::NoEffect;
    // Growing at this place would push the left cap over the edge unless the centre moves in. The
    // 30 frames of 60 ms below, 1.8 s, cover the whole morph, so each width on the way is checked.
    Paddle().X = Ball().X = -TBita::Reach;
    Paddle().ApplyBonus(*Field, TBita::WideEffect);
    for (int Step = 0; Step < 30; ++Step) {
        Frame(1, 60);
        EXPECT_GE(Paddle().X - Paddle().HalfWidth, coords::CursorLeft - 1e-9L);
    }
    EXPECT_EQ(Paddle().Form, 3);
    EXPECT_EQ(Ball().X, Paddle().X);
}

// Left is applied before right, so the two steps cancel and MoveDir keeps the 2 of the later one.
TEST_F(PaddleTest, BothArrowKeysMoveLeftThenRight) {
    engine::PressKey(key::Left);
    engine::PressKey(key::Right);
    Frame();
    EXPECT_NEAR(Paddle().X, 0, 1e-9);
    EXPECT_EQ(Paddle().MoveDir, 2);
    engine::ReleaseKey(key::Left);
    engine::ReleaseKey(key::Right);
}

int ParticlesAlive(int System) {
    for (const engine::ParticleInfo& Particles : engine::Particles()) {
        if (Particles.system == System) {
            return Particles.alive;
        }
    }
    return 0;
}

// The thruster on the far side blows while the paddle moves (7 going left, 4 going right), but
// the missile launcher has none.
TEST_F(PaddleTest, OnlyThePaddleWithoutMissilesFiresItsThrusters) {
    const Bytes Picture = DdsBytes(4, 4, 0xffffff00);
    // The temporary stream closes at the end of this statement, so the file is complete when
    // Reload makes the exhausts.
    std::ofstream("data/particle_clot.dds", std::ios::binary)
        .write(reinterpret_cast<const char*>(Picture.data()),
               static_cast<std::streamsize>(Picture.size()));
    Paddle().Reload(*Field); // the exhausts made with their picture
    for (const std::int32_t Effect : {TBita::MissileEffect, TBita::NoEffect}) {
        Paddle().Effect = Effect;
        for (const auto& [Key, Thruster] : {std::pair{key::Left, 7}, std::pair{key::Right, 4}}) {
            // Particles from an earlier pass may still be alive, so the test looks for growth
            // during one frame and not for a count above zero.
            const int Before = ParticlesAlive(Paddle().Exhausts[Thruster].System);
            engine::PressKey(Key);
            Frame();
            engine::ReleaseKey(Key);
            EXPECT_EQ(ParticlesAlive(Paddle().Exhausts[Thruster].System) > Before,
                      Effect == TBita::NoEffect)
                << "effect " << Effect << ", thruster " << Thruster;
        }
    }
}

TEST_F(PaddleTest, ServeLaunchesEveryRestingBallWithItsOwnDirection) {
    Field->Balls[2].InPlay = true;
    NextFrame();
    // The 1 asks for the serve, where Frame passes 0. Balls 1 and 2 are in play and must leave;
    // ball 3 is not and must stay.
    Paddle().Update(*Field, 1);
    for (int Number : {1, 2}) {
        const TBubble& Served = Field->Balls[Number];
        EXPECT_TRUE(Served.Launched);
        EXPECT_EQ(Served.Speed, TBubble::NormalSpeed);
        EXPECT_GE(std::fabs(Served.Angle), 0.1L - 1e-12);
        EXPECT_LE(std::fabs(Served.Angle), 1.0L + 1e-12);
    }
    EXPECT_FALSE(Field->Balls[3].Launched);
}

// After an engine restart the paddle shows the picture and size of the form it is in.
TEST_F(PaddleTest, ReloadShowsTheCurrentForm) {
    Paddle().SetForm(3, 1);
    Paddle().Form = 3;
    Paddle().Effect = TBita::WideEffect;
    Paddle().Reload(*Field);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 305);
    EXPECT_FLOAT_EQ(MeshWidth(Paddle().Sprite.Mesh), 296);
    EXPECT_EQ(Paddle().HalfWidth, 5.92L);

    // Form 2 is the morph group here, not the small paddle. Reload has to take Morphing into
    // account: read as a form, 2 would give a picture 99 wide and a half width of 1.96 instead of
    // 243 and 4.84.
    Paddle().Morphing = true; // shrinking back, second-last frame
    Paddle().Growing = false;
    Paddle().Form = 2;
    Paddle().AnimFrame = 2;
    Paddle().Reload(*Field);
    EXPECT_EQ(MeshTexture(Paddle().Sprite.Mesh), 315);
    EXPECT_FLOAT_EQ(MeshWidth(Paddle().Sprite.Mesh), 243);
    EXPECT_EQ(Paddle().HalfWidth, 4.84L);
}
