/*
 * Steps explosions through their sixteen pictures with a hand-set clock and checks timing, the end
 * state, a second hit on the same brick and stopping one that never ran.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"

TEST_F(FieldTest, ExplosionShowsSixteenFramesAtLeast16MsApartThenHides) {
    TExplo Explosion;
    Explosion.Load(*Field);
    Explosion.Active = true;
    Explosion.Sprite.Show();
    int Steps = 0;
    // The cap of 100 keeps an explosion that never ends from hanging the test.
    while (Explosion.Active && Steps < 100) {
        NextFrame(1, 10); // frames shorter than 16 ms: not every one advances
        Explosion.Step(*Field);
        ++Steps;
    }
    EXPECT_EQ(Explosion.Frame, 1);
    EXPECT_FALSE(engine::FindMesh(Explosion.Sprite.Mesh)->visible);
    EXPECT_EQ(MeshTexture(Explosion.Sprite.Mesh), 201);
    // Sixteen advances are needed, the last one returning to frame 1 and hiding the sprite: 1 + 15
    // * 2 = 31.
    EXPECT_EQ(Steps, 31); // the first step at once, then one every second 10 ms frame
}

TEST_F(FieldTest, BrickHitTwiceShowsOneContinuousExplosion) {
    AddBrick(6, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Hit(*Field);
    // Frames of 20 ms are longer than the 16 ms minimum, so each one advances: 1 to 4. The second
    // hit must not restart from 1.
    for (int Frame = 0; Frame < 3; ++Frame) {
        NextFrame(1, 20);
        Brick.Explosion.Step(*Field);
    }
    Brick.Hit(*Field);
    EXPECT_EQ(Brick.Explosion.Frame, 4);
    EXPECT_EQ(MeshTexture(Brick.Explosion.Sprite.Mesh), 204);
}

TEST_F(FieldTest, StoppingAnIdleExplosionLeavesItIdleAndHidden) {
    TExplo Explosion;
    Explosion.Load(*Field);
    Explosion.Stop(*Field);
    EXPECT_FALSE(Explosion.Active);
    EXPECT_EQ(Explosion.Frame, 1);
    EXPECT_FALSE(engine::FindMesh(Explosion.Sprite.Mesh)->visible);
}
