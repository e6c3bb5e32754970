/*
 * Checks what a hit does to a brick and how bricks animate. AddBrick takes a kind, a row and a
 * column and puts the brick behind the walls in Field->Blocks; a test then calls Hit or Animate
 * and reads the brick, the score, the level grid and the engine's meshes. Grid and bricks must
 * stay in step, because jumping and bursting bricks find their free cells in the grid.
 */
#include "FieldFixture.h"
#include "engine/Inspect.h"

#include <ostream>

namespace {

struct HitCase {
    const char* Name;
    std::uint8_t Kind;
    std::uint8_t KindAfter;
    bool AliveAfter;
    std::int32_t Points;
    int Picture; // texture of the sprite afterwards; 0: not looked at
};

// GoogleTest finds this by argument lookup, so it has to stay in HitCase's namespace; failures
// then show the case's name instead of its bytes.
void PrintTo(const HitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const HitCase HitCases[] = {
    {"Kind1Breaks", 1, 1, false, 10, 0},
    {"Kind2Breaks", 2, 2, false, 10, 0},
    {"Kind3Breaks", 3, 3, false, 10, 0},
    {"Kind4BecomesKind2", 4, 2, true, 10, 102},
    {"Kind5BecomesKind4", 5, 4, true, 10, 104},
    {"Kind6BecomesKind5", 6, 5, true, 10, 105},
    {"Kind7BecomesKind3AndJumps", 7, 3, true, 10, 103},
    {"Kind8Bursts", 8, 8, false, 10, 0},
    {"Kind9BecomesKind8", 9, 8, true, 10, 108},
    {"FixedBrickOnlyShines", 12, 12, true, 0, 112},
    {"WallOnlyShines", 21, 21, true, 0, 402},
};

class BrickHitTest : public FieldTest, public ::testing::WithParamInterface<HitCase> {};

} // namespace

TEST_P(BrickHitTest, ActsByKind) {
    const HitCase& Case = GetParam();
    AddBrick(Case.Kind, 10, 10);
    // The first brick added stands right behind the walls, at index WallCount. The reference is
    // taken after AddBrick, which may make Blocks grow.
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Hit(*Field);
    EXPECT_EQ(Brick.Kind, Case.KindAfter);
    EXPECT_EQ(Brick.Alive, Case.AliveAfter);
    EXPECT_EQ(Field->GetScore(), Case.Points);
    // Points also decides the effect: a hit that scores shows an explosion, and one worth nothing
    // shows the shine.
    EXPECT_EQ(Brick.Explosion.Active, Case.Points > 0);
    EXPECT_EQ(Brick.Shining, Case.Points == 0);
    if (Case.Picture != 0) {
        EXPECT_EQ(MeshTexture(Brick.Sprite.Mesh), Case.Picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrickHitTest, ::testing::ValuesIn(HitCases),
                         [](const auto& Info) { return Info.param.Name; });

// The kinds go 6, 5, 4, 2 and then broken, which makes four hits and 40 points. The last one must
// also clear the brick's grid cell.
TEST_F(FieldTest, Kind6BrickNeedsFourHitsOfTenPoints) {
    AddBrick(6, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    for (int Hit = 1; Hit <= 4; ++Hit) {
        EXPECT_TRUE(Brick.Alive) << Hit;
        Brick.Hit(*Field);
    }
    EXPECT_FALSE(Brick.Alive);
    EXPECT_EQ(Field->GetScore(), 40);
    EXPECT_EQ(Field->LevelGrid.At(5, 5), 0);
}

TEST_F(FieldTest, JumpingBrickInColumn2SkipsTheLeftMoveAndMovesTheGridWithIt) {
    AddBrick(7, 5, 2);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    const long double X = Brick.X;
    Brick.Hit(*Field);
    EXPECT_EQ(Brick.Column, 3);
    EXPECT_NEAR(Brick.X, X + 1.6L, 1e-12);
    // The old cell is emptied and the new one holds 3, the kind the brick has become, not the 7 it
    // was. One column is 1.6 wide.
    EXPECT_EQ(Field->LevelGrid.At(5, 2), 0);
    EXPECT_EQ(Field->LevelGrid.At(5, 3), 3);
}

TEST_F(FieldTest, JumpingBrickWithNoFreeSideBreaksForTwentyPoints) {
    for (const auto& [Row, Column] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) {
        // Marking the four side cells in the grid is enough to block the jump; no bricks need to
        // stand there.
        Field->LevelGrid.At(Row, Column) = 1;
    }
    AddBrick(7, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Hit(*Field);
    EXPECT_FALSE(Brick.Alive);
    EXPECT_EQ(Field->GetScore(), 20);
    EXPECT_EQ(Field->LevelGrid.At(5, 5), 0);
}

TEST_F(FieldTest, BurstingBrickFillsEveryFreeCellAroundItWithItsReserve) {
    AddBrick(8, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Hit(*Field);
    EXPECT_EQ(Field->GetScore(), 10);
    int Alive = 0;
    // The reserve bricks lie directly behind the bursting one. In the middle of an empty grid all
    // eight are used, so each can be checked. Rows count downwards while Y grows upwards: the
    // brick at row 6, column 4 lies 1.6 to the left and 1.2 below.
    for (std::size_t i = TPlayField::WallCount + 1; i < Field->Blocks.size(); ++i) {
        const TBlock& Small = Field->Blocks[i];
        Alive += Small.Alive;
        EXPECT_EQ(Small.Kind, 7);
        EXPECT_EQ(Field->LevelGrid.At(Small.Row, Small.Column), 7);
        EXPECT_NEAR(Small.X, Brick.X + (Small.Column - 5) * 1.6L, 1e-12);
        EXPECT_NEAR(Small.Y, Brick.Y - (Small.Row - 5) * 1.2L, 1e-12);
    }
    EXPECT_EQ(Alive, 8);
    EXPECT_EQ(Field->Blocks[TPlayField::WallCount + 1].Row, 6); // below left comes first
    EXPECT_EQ(Field->Blocks[TPlayField::WallCount + 1].Column, 4);
}

// A bursting brick on the grid's edge fills only cells inside the grid and keeps the reserve
// bricks it did not need.
TEST_F(FieldTest, BurstingBrickOnTheGridEdgeStaysInsideTheGrid) {
    for (const auto& [Row, Column] : {std::pair{1, 1}, {20, 20}, {1, 10}}) {
        // Drops the bricks of the last round, so that the new one is again at index WallCount and
        // the grid around it is empty.
        Field->Blocks.resize(TPlayField::WallCount);
        Field->LevelGrid = {};
        AddBrick(8, Row, Column);
        const TLevelGrid GridBefore = Field->LevelGrid;
        Field->Blocks[TPlayField::WallCount].Hit(*Field);
        int Alive = 0;
        for (std::size_t i = TPlayField::WallCount + 1; i < Field->Blocks.size(); ++i) {
            const TBlock& Small = Field->Blocks[i];
            if (Small.Alive) {
                ++Alive;
                EXPECT_TRUE(TLevelGrid::Inside(Small.Row, Small.Column));
                EXPECT_EQ(i, TPlayField::WallCount + Alive) << "reserves are taken in order";
            }
        }
        // A corner cell has three neighbours inside the grid; a cell on the edge between corners
        // has five.
        const int Expected = Row == 1 && Column == 10 ? 5 : 3;
        EXPECT_EQ(Alive, Expected) << Row << "," << Column;
        int Changed = 0;
        // Comparing the whole grid also finds a write to a wrong cell, such as one wrapped into
        // the next row, which a look at the neighbours would miss.
        for (std::size_t Cell = 0; Cell < GridBefore.Cells.size(); ++Cell) {
            Changed += GridBefore.Cells[Cell] != Field->LevelGrid.Cells[Cell];
        }
        EXPECT_EQ(Changed, Expected);
    }
}

// A kind-5 brick shows frames 1 ... 4; weakened to kind 4 (frames 1 ... 3) on its fourth, it
// must start over at 1, never step on into pictures that are not its own.
TEST_F(FieldTest, AnimationFrameStartsOverAfterAChangeOfKind) {
    AddBrick(5, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Frame = 4;
    Brick.Hit(*Field);
    // With the counter at 0 the next Animate changes the picture. Kind 4 starts at 115 and kind 5
    // at 118, so stepping on from frame 4 would leave kind 4's pictures.
    Brick.Counter = 0;
    Brick.Animate(*Field);
    EXPECT_EQ(Brick.Frame, 1);
    EXPECT_EQ(MeshTexture(Brick.Sprite.Mesh), 115);
}

TEST_F(FieldTest, AnimatedBrickChangesPictureEvery31Frames) {
    AddBrick(5, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Counter = 0;
    const int Pictures[] = {118, 119, 120, 119, 118};
    for (int Picture : Pictures) {
        Brick.Animate(*Field);
        EXPECT_EQ(MeshTexture(Brick.Sprite.Mesh), Picture);
        // The call above changes the picture and these 30 must hold it, which makes 31 calls to a
        // picture. The order runs up to 120 and back down.
        for (int Frame = 0; Frame < 30; ++Frame) {
            Brick.Animate(*Field);
        }
        EXPECT_EQ(MeshTexture(Brick.Sprite.Mesh), Picture);
    }
}

TEST_F(FieldTest, GlintShowsForExactlyFiveFrames) {
    AddBrick(1, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Counter = 1;
    int Shown = 0;
    for (int Frame = 0; Frame < 20; ++Frame) {
        Brick.Animate(*Field);
        Shown += engine::FindMesh(Brick.Overlay.Mesh)->alpha > 0;
    }
    EXPECT_EQ(Shown, 5);
    // Of the 20 frames, one ends the wait and five show the glint, so at most 14 have been taken
    // off a new wait of at least 75.
    EXPECT_GE(Brick.Counter, 75 - 14);
}

TEST_F(FieldTest, ShineRisesHoldsAndFadesOver23Frames) {
    AddBrick(11, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    Brick.Hit(*Field);
    float Brightest = 0;
    int Frames = 0;
    // Shining ends the loop; the limit of 100 ends it too if the shine does not fade.
    while (Brick.Shining && Frames < 100) {
        Brick.Animate(*Field);
        Brightest = std::max(Brightest, engine::FindMesh(Brick.Overlay.Mesh)->alpha);
        ++Frames;
    }
    EXPECT_EQ(Frames, 23);
    EXPECT_FLOAT_EQ(Brightest, 1);
    EXPECT_EQ(engine::FindMesh(Brick.Overlay.Mesh)->alpha, 0);
}

// After an engine restart the glint covers the whole brick, as before it.
TEST_F(FieldTest, ReloadKeepsTheGlintTheBricksSize) {
    AddBrick(1, 5, 5);
    TBlock& Brick = Field->Blocks[TPlayField::WallCount];
    // Copies the values, because Reload may remake the mesh; the overlay is looked up afresh
    // afterwards.
    const engine::MeshInfo before = *engine::FindMesh(Brick.Overlay.Mesh);
    Brick.Reload(*Field);
    const engine::MeshInfo after = *engine::FindMesh(Brick.Overlay.Mesh);
    EXPECT_EQ(after.sx, before.sx);
    EXPECT_EQ(after.sy, before.sy);
}
