/*
 * Runs the life of a brick: its pictures, its reaction to hits and its idle animation. Hit
 * switches on Kind and may change it, and with it the picture and the way Animate treats the brick
 * from then on. Jump and Burst also use the level grid, where 0 marks a free cell, to find room
 * for bricks. Counter is shared by glint, picture change and shine, so its meaning follows Kind.
 */
#include "objects/Block.h"

#include "engine/dll3impact.h"
#include "objects/FieldPlace.h"
#include "objects/PlayField.h"
#include "state/Random.h"

namespace {

constexpr long double CellWidth = 1.6L, CellHeight = 1.2L;

bool IsWall(std::uint8_t Kind) {
    return Kind >= TBlock::FirstWallKind;
}

// The second range lies within the wall kinds, the first among the bricks.
bool IsUnbreakable(std::uint8_t Kind) {
    return (Kind >= 11 && Kind <= 13) || (Kind >= 20 && Kind <= 22);
}

int PictureOf(const TPlayField& Field, std::uint8_t Kind) {
    if (IsWall(Kind)) {
        // Wall kinds 20 to 23 map to WallTex 1 to 4; a higher kind gets no picture, which also
        // keeps the index in range.
        return Kind - 19 <= 4 ? Field.WallTex[Kind - 19] : 0;
    }
    return Kind >= 1 ? Field.BlockTex[Kind] : 0;
}

int OverlayPictureOf(const TPlayField& Field, std::uint8_t Kind) {
    if (IsWall(Kind)) {
        return Field.WallTex[4];
    }
    return Kind < 9 ? Field.BlockTex[10] : Field.BlockTex[14];
}

// The picture of frame f of an animated kind, and its number of frames.
int AnimationPicture(const TPlayField& Field, std::uint8_t Kind, std::int32_t Frame) {
    // Frames count from 1. Kind 5 swings back through its middle picture, while kind 4 runs
    // through BlockTex 15 to 17 and kind 7 through 21 to 23.
    if (Kind == 5) {
        static constexpr int Pictures[] = {18, 19, 20, 19};
        return Field.BlockTex[Pictures[Frame - 1]];
    }
    return Field.BlockTex[(Kind == 4 ? 14 : 20) + Frame];
}

std::int32_t AnimationFrames(std::uint8_t Kind) {
    return Kind == 5 ? 4 : 3;
}

void AddTen(TPlayField& Field) {
    Field.SetScore(Field.GetScore() + 10);
}

} // namespace

TRelease RollRelease() {
    if (Random(6) == 3) {
        const std::int32_t Kind = Random(13) + 1;
        // A 13 counts as kind 1, which therefore comes up twice as often as any other kind.
        return {TRelease::TWhat::Bonus, Kind == 13 ? 1 : Kind};
    }
    if (Random(4) == 1) {
        return {TRelease::TWhat::Enemy, Random(3) + 1};
    }
    return {};
}

// The brick's picture and its glint over it, both the brick's size.
void TBlock::MakeSprites() {
    const float Width = IsWall(Kind) ? 50 : 40, Height = IsWall(Kind) ? 100 : 30;
    Sprite = TMeshSprite::CreateEmpty(13);
    SetMeshScreenSize(Sprite.Mesh, Width, Height);
    iMeshTextureModeSet(Sprite.Mesh, 4);
    Overlay = TMeshSprite::CreateEmpty(13);
    SetMeshScreenSize(Overlay.Mesh, Width, Height);
    iMeshTextureModeSet(Overlay.Mesh, 4);
}

void TBlock::Load(const TPlayField& Field, std::uint8_t NewKind) {
    Explosion.Load(Field);
    Kind = NewKind;
    MakeSprites();
    HalfHeight = IsWall(NewKind) ? 1.6L : 0.8L;
    HalfWidth = IsWall(NewKind) ? 0.8L : 0.6L;
    iMeshTextureSet(Sprite.Mesh, PictureOf(Field, Kind));
    iMeshTextureSet(Overlay.Mesh, OverlayPictureOf(Field, Kind));
    Alive = true;
    Shining = false;
    Overlay.SetAlpha(0);
    Overlay.Show();
    // A random start from 20 to 169 keeps the bricks from glinting all at once.
    Counter = Random(150) + 20;
}

// The glint is made as in Load, the brick's size: a quarter-size glint after a restart would
// shine on one corner of the brick only.
void TBlock::Reload(const TPlayField& Field) {
    MakeSprites();
    Explosion.Reload(Field);
    iMeshTextureSet(Sprite.Mesh, PictureOf(Field, Kind));
    iMeshTextureSet(Overlay.Mesh, OverlayPictureOf(Field, Kind));
    Place();
}

void TBlock::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
    PlaceMesh(Overlay.Mesh, X, Y);
    PlaceMesh(Explosion.Sprite.Mesh, X, Y);
}

TRelease TBlock::Hit(TPlayField& Field) {
    const auto Flash = [this] {
        Explosion.Active = true;
        Explosion.Sprite.Show();
    };
    // The grid is left alone here; the cases that free the cell do so themselves.
    const auto Break = [&] {
        Alive = false;
        AddTen(Field);
        Sprite.Hide();
        Overlay.Hide();
        Flash();
    };
    // Each step down scores ten. Kind 6 goes to 5, 4 and 2 and then breaks, so it takes four hits
    // and gives 40 points.
    const auto Weaken = [&](std::uint8_t Weaker) {
        Kind = Weaker;
        AddTen(Field);
        SetMeshTexture(Sprite.Mesh, Field.BlockTex[Weaker]);
        Flash();
    };
    switch (Kind) {
    case 1:
    case 2:
    case 3:
        Break();
        Field.LevelGrid.At(Row, Column) = 0;
        return RollRelease();
    case 4:
        Weaken(2);
        break;
    case 5:
        Weaken(4);
        break;
    case 6:
        Weaken(5);
        break;
    case 9:
        Weaken(8);
        break;
    case 7:
        Weaken(3);
        // The old cell must be cleared before Jump, which overwrites Row and Column. If no cell
        // beside is free, the brick breaks in the same hit and scores a second ten.
        Field.LevelGrid.At(Row, Column) = 0;
        if (!Jump(Field)) {
            Break();
            Field.LevelGrid.At(Row, Column) = 0;
        }
        break;
    case 8:
        Break();
        Burst(Field);
        break;
    default:
        if (IsUnbreakable(Kind)) {
            Shining = true;
            // A hit during a shine starts it again from dark.
            Counter = 0;
            ShineRising = true;
        }
        break;
    }
    return {};
}

bool TBlock::Jump(TPlayField& Field) {
    const TLevelGrid& Grid = Field.LevelGrid;
    int DRow = 0, DColumn = 0;
    // Left is tried first, then right, below and above. The limits keep a jump within rows and
    // columns 2 to 18 and are tested before the grid is read: from column 2 the left cell is not
    // looked at.
    if (Column > 2 && Grid.At(Row, Column - 1) == 0) {
        DColumn = -1;
    } else if (Column < 18 && Grid.At(Row, Column + 1) == 0) {
        DColumn = 1;
    } else if (Row < 18 && Grid.At(Row + 1, Column) == 0) {
        DRow = 1;
    } else if (Row > 2 && Grid.At(Row - 1, Column) == 0) {
        DRow = -1;
    } else {
        return false;
    }
    Column += DColumn;
    Row += DRow;
    X += DColumn * CellWidth;
    // Rows count downwards while Y grows upwards, hence the minus.
    Y -= DRow * CellHeight;
    Place();
    Field.LevelGrid.At(Row, Column) = 3;
    return true;
}

void TBlock::Burst(TPlayField& Field) {
    // Below left, below, below right, right, above right, above, above left, left.
    static constexpr int Around[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                         {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    // Counting starts after this brick's own place: at Index 40 the first two free cells get
    // bricks 41 and 42. Occupied cells use up none.
    std::size_t Reserve = static_cast<std::size_t>(Index);
    for (const auto& [DRow, DColumn] : Around) {
        const int CellRow = Row + DRow, CellColumn = Column + DColumn;
        if (!TLevelGrid::Inside(CellRow, CellColumn) ||
            Field.LevelGrid.At(CellRow, CellColumn) != 0) {
            continue;
        }
        if (++Reserve >= Field.Blocks.size()) {
            return;
        }
        // Only place, visibility and Alive are set, so the reserve brick must already have its
        // kind and sprites from Load.
        TBlock& Small = Field.Blocks[Reserve];
        Small.Column = CellColumn;
        Small.Row = CellRow;
        Small.X = X + DColumn * CellWidth;
        Small.Y = Y - DRow * CellHeight;
        Small.Place();
        Small.Sprite.Show();
        Small.Alive = true;
        Field.LevelGrid.At(CellRow, CellColumn) = 7;
    }
}

void TBlock::Animate(const TPlayField& Field) {
    switch (Kind) {
    case 1:
    case 2:
        Counter -= 1;
        // The glint lasts from 0 to -5, five calls. A brick weakened to kind 2 with Counter
        // already at 0 skips it and rolls a new wait at -5.
        if (Counter == 0) {
            const int SignX = 1 - 2 * Random(2);
            const int SignY = 1 - 2 * Random(2);
            PlaceMesh(Overlay.Mesh, X + SignX * 0.2L, Y + SignY * 0.2L);
            Overlay.SetAlpha(1);
        } else if (Counter == -5) {
            Overlay.SetAlpha(0);
            Counter = Random(150) + 75;
        }
        break;
    case 4:
    case 5:
    case 7:
        if (Counter > 0) {
            Counter -= 1;
            break;
        }
        // A brick that changed kind keeps its frame number; past its kind's last it starts over.
        Frame = Frame >= AnimationFrames(Kind) ? 1 : Frame + 1;
        // Frame is within the kind's range here: a kind 5 brick weakened to 4 at frame 4 goes on
        // with frame 1.
        SetMeshTexture(Sprite.Mesh, AnimationPicture(Field, Kind, Frame));
        Counter = 30;
        break;
    default:
        if (IsUnbreakable(Kind) && Shining) {
            Shine();
        }
        break;
    }
}

// Counter climbs from 0 to 10 as tenths of alpha, turns at 11 and falls back to 0. A full shine
// takes 23 calls.
void TBlock::Shine() {
    if (ShineRising) {
        if (Counter < 11) {
            Overlay.SetAlpha(static_cast<float>(Counter) / 10);
            Counter += 1;
        } else {
            ShineRising = false;
            Counter -= 1;
        }
    } else if (Counter > 0) {
        Overlay.SetAlpha(static_cast<float>(Counter) / 10);
        Counter -= 1;
    } else {
        Overlay.SetAlpha(static_cast<float>(Counter) / 10);
        Shining = false;
    }
}

void TBlock::Destroy() {
    Sprite.Destroy();
    Overlay.Destroy();
    Explosion.Destroy();
}
