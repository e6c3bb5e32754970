#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "gameplay/LevelFile.h"
#include "state/FrameClock.h"
#include "state/SceneHandles.h"

#include <array>
#include <cstdio>

namespace {

constexpr long double ClockRate = 0.01333L;         // seconds of the level clock per frame step
constexpr long double BonusSecondsPerPoint = 0.25L; // of the time left, counted at the end
constexpr long double EntrySpeed = 0.2L;

// The paddle's exhausts that fire while it slides in, and where they sit on it.
struct TEntryExhaust {
    int Source;
    long double DX, DY;
};
constexpr std::array<TEntryExhaust, 5> EntryExhausts{
    {{2, -1.8L, -1.4L}, {3, -2.2L, -1.1L}, {5, 1.8L, -1.4L}, {6, 2.2L, -1.1L}, {7, 3, 0.1L}}};

} // namespace

// Branches in order of precedence: the game-over delay, the level banner, the time-out, the
// level complete, the paddle's entrance, and otherwise play. While a banner shows, paddle and
// balls stand still but the bricks go on.
TPlayOutcome TGame::Update(std::uint8_t MouseClick) {
    if (GameOver) {
        return GameOverFrame();
    }
    DecodeGameOverAhead();
    if (IntroActive) {
        Intro.Advance(IntroStyle);
        if (Intro.OnScreen()) {
            std::array<char, 24> text{};
            std::snprintf(text.data(), text.size(), "LEVEL %d", GetLevel());
            Intro.Print(text.data(), IntroStyle);
        } else {
            IntroActive = false;
        }
    } else if (TimeOverActive) {
        TimeOver.Advance(TimeOverStyle);
        if (!TimeOver.OnScreen()) {
            return TimeOverEnded();
        }
        TimeOver.Print("TIME IS OVER!", TimeOverStyle);
    } else if (CompleteActive) {
        Complete.Advance(CompleteStyle, TimeLeft > 0);
        if (TimeLeft > 0) {
            TimeLeft -= BonusSecondsPerPoint;
            SetScore(GetScore() + 1);
        }
        if (!Complete.OnScreen()) {
            return CompleteEnded();
        }
        Complete.Print("LEVEL COMPLETE!", CompleteStyle);
    } else if (PaddleEntering) {
        EnterFrame();
    } else {
        PlayFrame(MouseClick);
    }
    CommonStep();
    return TPlayOutcome::Playing;
}

TPlayOutcome TGame::GameOverFrame() {
    GameOverDelay -= FrameStep() * 0.013L;
    if (GameOverDelay >= 0) {
        return TPlayOutcome::Playing;
    }
    Scene.GameOverPicture.Hide();
    GameOver = false;
    GameOverDelay = GameOverSeconds;
    return TPlayOutcome::GameEnded;
}

// With a life to spare the level starts again from the beginning, one life less.
TPlayOutcome TGame::TimeOverEnded() {
    TimeOverActive = false;
    if (GetLives() <= 1) {
        EndGame();
        return TPlayOutcome::Playing;
    }
    ClearLevel();
    SetLevel(GetLevel() - 1);
    SetLives(GetLives() - 1);
    return TPlayOutcome::Retry;
}

TPlayOutcome TGame::CompleteEnded() {
    CompleteActive = false;
    if (GetLevel() >= LevelsInFile()) {
        EndGame();
        return TPlayOutcome::Playing;
    }
    return TPlayOutcome::NextLevel;
}

// The game-over picture is large and comes all of a sudden: decoding it in the frame it showed
// took that frame 67 ms. Once the game can end (the last life, or the last level cleared), it is
// decoded on a thread of its own.
void TGame::DecodeGameOverAhead() {
    const bool canEnd = GetLives() <= 1 || (CompleteActive && GetLevel() >= LevelsInFile());
    if (canEnd && !GameOverDecodedAhead) {
        GameOverDecodedAhead = true;
        iTextureDecodeAhead(Scene.GameOverPicture.Texture);
    }
}

void TGame::EndGame() {
    Scene.GameOverPicture.Show();
    GameOver = true;
}

// The paddle slides in from the right with ball 1 on it, trailing its exhausts.
void TGame::EnterFrame() {
    Paddle.X -= FrameStep() * EntrySpeed;
    Paddle.Place();
    Balls[1].X -= FrameStep() * EntrySpeed;
    Balls[1].Place();
    if (Paddle.X < 0) {
        PaddleEntering = false;
    }
    for (const TEntryExhaust& exhaust : EntryExhausts) {
        const int emitter = Paddle.Exhausts[exhaust.Source].Emitter;
        iParticleEmitterLocationSet(emitter,
                                    Vec3(static_cast<float>((Paddle.X + exhaust.DX) * 3.12L),
                                         static_cast<float>((Paddle.Y + exhaust.DY) * 3), 1.5f));
        iParticleEmitterEmit(emitter, 100, 1);
    }
}

void TGame::PlayFrame(std::uint8_t MouseClick) {
    if (Paddle.Update(*this, MouseClick) == TPaddleEvent::LeftField) {
        LoseLife();
    }
    for (TBubble& ball : Balls) {
        ball.Update(*this);
    }
    TimeLeft -= FrameStep() * ClockRate;
    if (!LevelLeftToClear()) {
        CompleteActive = true;
        Complete.Start();
    }
    // A level cleared in the frame its clock runs out is won: the time-out only ends a level
    // still to be cleared.
    if (TimeLeft < 0 && !CompleteActive) {
        TimeOverActive = true;
        TimeOver.Start();
    }
}

// The exploded paddle has fallen out of the field: it comes back with a new ball, or the game
// is over.
void TGame::LoseLife() {
    ResetPaddle();
    if (GetLives() > 1) {
        SetLives(GetLives() - 1);
    } else {
        EndGame();
    }
}

// Walls and fixed bricks need not be cleared; every creature must be shot down.
bool TGame::LevelLeftToClear() const {
    for (const TBlock& block : Blocks) {
        if (block.Alive && block.Kind <= TBlock::LastCountingKind) {
            return true;
        }
    }
    for (const TEnemy& enemy : Enemies) {
        if (enemy.Active) {
            return true;
        }
    }
    return false;
}

void TGame::CommonStep() {
    for (TBlock& block : Blocks) {
        if (block.Alive) {
            block.Animate(*this);
        }
        if (block.Explosion.Active) {
            block.Explosion.Step(*this);
        }
    }
    for (TEnemy& enemy : Enemies) {
        if (enemy.Active) {
            enemy.Update(*this);
        }
        if (enemy.Explosion.Active) {
            enemy.Explosion.Step(*this);
        }
    }
    // The capsule that takes the last life ends the game, even with balls still in play.
    for (TBonus& bonus : Bonuses) {
        if (bonus.Active && bonus.Update(*this) == TPaddleEvent::LastLifeLost) {
            ResetPaddle();
            EndGame();
        }
    }
}
