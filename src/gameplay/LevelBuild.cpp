#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "gameplay/LevelFile.h"
#include "state/Random.h"
#include "state/SceneHandles.h"

namespace {

constexpr std::int32_t FixedCell = 10; // a fixed brick of the level's theme
constexpr std::uint8_t ReserveKind = 7;
constexpr int ReservesPerBurst = 8;
constexpr long double PaddleEntryX = 19;
constexpr long double PaddleY = -10;

void ShowTexture(int Mesh, int Texture) {
    iMeshTextureReset(Mesh);
    iMeshTextureSet(Mesh, Texture);
}

} // namespace

// 290 s for level 1 down toward 260; level 5 has 330.
long double TGame::TimeLimit(int Level) {
    return Level == 5 ? 330.0L : 20.0L / Level * 1.5L + 260;
}

void TGame::StartLevel() {
    Paddle.Sprite.Show();
    PauseSprite.Hide();
    SetMissiles(0);
    BackdropLook = static_cast<std::uint8_t>(1 + Random(3));
    ShowTexture(Backdrop.Mesh, BackTex[BackdropLook]);
    PaddleEntering = false;
    Scene.LoadingPicture.Show();
    iRender();

    SetLevel(GetLevel() + 1);
    const int level = GetLevel();
    ReadLevelGrid(level, LevelGrid);
    // A retry after a time-out comes here without the play field hidden first: what was
    // falling or bursting must not stay on the screen, frozen.
    for (TEnemy& enemy : Enemies) {
        enemy.Active = false;
        enemy.Explosion.Active = false;
        enemy.Sprite.Hide();
        enemy.Explosion.Sprite.Hide();
    }
    Theme = static_cast<std::uint8_t>(1 + Random(3));
    ShowTexture(TopBar.Mesh, PanelTex[Theme]);
    for (TBonus& bonus : Bonuses) {
        bonus.Active = false;
        bonus.Sprite.Hide();
    }
    Paddle.Dying = false;
    BuildBlocks();
    ResetPaddle();
    Paddle.X = 0;
    Paddle.Y = PaddleY;
    Paddle.Place();
    Paddle.Flashing = false;
    Paddle.Dying = false;
    Paddle.Morphing = false;
    Paddle.Growing = true;
    Paddle.PendingEffect = TBita::NoEffect;
    Paddle.Effect = TBita::NoEffect;
    Paddle.SetForm(1, 1);
    for (std::size_t n = 2; n <= Balls.size(); ++n) {
        Balls[n].Launched = false;
        Balls[n].InPlay = false;
        Balls[n].Sprite.Hide();
    }
    PutBallOnPaddle(Balls[1]);

    Scene.LoadingPicture.Hide();
    ShowPlayfield();
    TimeLeft = TimeLimit(level);
    GameOver = false;
    TimeOverActive = false;
    TimeOver.Running = -1.0L;
    CompleteActive = false;
    Complete.Running = -1.0L;
    IntroActive = true;
    Intro.Start();
    PlayMusic("2");
    // A level the file does not hold ends the game as the last level does: a file without
    // levels gives a game that is over at once instead of empty levels without end.
    if (level > LevelsInFile()) {
        EndGame();
    }
}

TBlock& TGame::AppendBlock(std::uint8_t Kind, long double X, long double Y) {
    TBlock& block = Blocks.emplace_back();
    block.Load(*this, Kind);
    block.X = X;
    block.Y = Y;
    block.Place();
    return block;
}

// A brick of the grid knows its cell and its place in Blocks; the walls have neither.
void TGame::AppendGridBlock(std::uint8_t Kind, int Row, int Column) {
    TBlock& block = AppendBlock(Kind, (Column - 1) * 1.6L - 15.2L, 11.4L - (Row - 1) * 1.2L);
    block.Index = static_cast<std::int32_t>(Blocks.size() - 1);
    block.Column = Column;
    block.Row = Row;
}

// The ten wall bricks first, then the grid's bricks row by row from the top, each row from the
// left. A bursting brick brings the eight small bricks it will throw, out of play until then.
void TGame::BuildBlocks() {
    for (int k = 0; k < WallCount; ++k) {
        const long double x = k < WallCount / 2 ? -15.18L : 15.18L;
        AppendBlock(static_cast<std::uint8_t>(Theme + 19), x, 8.6L - (k % 5) * 3.65L);
    }
    for (int row = 1; row <= TLevelGrid::Size; ++row) {
        for (int column = 1; column <= TLevelGrid::Size; ++column) {
            const std::int32_t code = LevelGrid.At(row, column);
            if (code >= 1 && code <= 9) {
                AppendGridBlock(static_cast<std::uint8_t>(code), row, column);
            }
            if (code == 8 || code == 9) {
                for (int n = 0; n < ReservesPerBurst; ++n) {
                    AppendGridBlock(ReserveKind, row, column);
                    Blocks.back().Alive = false;
                }
            }
            if (code == FixedCell) {
                AppendGridBlock(static_cast<std::uint8_t>(Theme + 10), row, column);
            }
        }
    }
}

void TGame::PutBallOnPaddle(TBubble& Ball) const {
    Ball.InPlay = true;
    Ball.Launched = false;
    Ball.X = Paddle.X;
    Ball.Y = Paddle.Y + Paddle.HalfHeight + Ball.Radius;
    Ball.Place();
}

// Also after a lost life: the paddle comes back in its normal form and slides in from the right.
void TGame::ResetPaddle() {
    Paddle.FallSpeed = 0;
    Paddle.Sprite.Show();
    for (TBitaMissile& shot : Paddle.Shots) {
        shot.Stop();
    }
    for (const TExplo& explosion : Paddle.Explosions) {
        explosion.Sprite.Hide();
    }
    Paddle.ShowTexture(PaddleTex[1]);
    Paddle.Form = 1;
    Paddle.X = PaddleEntryX;
    Paddle.Y = PaddleY;
    Paddle.Place();
    Paddle.Dying = false;
    Paddle.Flashing = false;
    Paddle.Effect = TBita::NoEffect;
    Paddle.Morphing = false;
    Paddle.PendingEffect = TBita::NoEffect;
    Paddle.MouseAhead = 0;
    Paddle.SetForm(1, 1);
    PaddleEntering = true;
    PutBallOnPaddle(Balls[1]);
    for (std::size_t n = 1; n <= Balls.size(); ++n) {
        TBubble& ball = Balls[n];
        ball.Speed = TBubble::NormalSpeed;
        ball.Mode = TBubble::ModeNormal;
        ShowTexture(ball.Sprite.Mesh, BubbleTex);
        if (n > 1) {
            ball.EffectTime = 0;
            ball.InPlay = false;
            ball.Launched = false;
        }
    }
}
