#include "PlayDump.h"

#include "engine/Inspect.h"
#include "engine/KeyCodes.h"
#include "gameplay/Game.h"
#include "scene/ScreenState.h"

#include <cmath>
#include <ostream>

namespace {

int LiveCountingBricks() {
    int count = 0;
    for (const TBlock& block : Game.Blocks) {
        count += block.Alive && block.Kind <= TBlock::LastCountingKind ? 1 : 0;
    }
    return count;
}

double D(long double value) {
    return static_cast<double>(value);
}

// The ball the paddle must reach first: the lowest of those in flight, else one at rest.
const TBubble* LowestBall() {
    const TBubble* lowest = nullptr;
    for (const TBubble& ball : Game.Balls) {
        if (!ball.InPlay) {
            continue;
        }
        if (lowest == nullptr || (ball.Launched && !lowest->Launched) ||
            (ball.Launched == lowest->Launched && ball.Y < lowest->Y)) {
            lowest = &ball;
        }
    }
    return lowest;
}

constexpr std::int32_t LifeLostKind = 3;
constexpr long double DodgeHeight = 4; // a capsule this far above the paddle is about to land

// A capsule that would take a life and is about to land on the paddle.
const TBonus* LandingLifeTaker() {
    const TBita& paddle = Game.Paddle;
    for (const TBonus& bonus : Game.Bonuses) {
        if (bonus.Active && bonus.Kind == LifeLostKind && bonus.Y < paddle.Y + DodgeHeight &&
            bonus.Y > paddle.Y - paddle.HalfHeight - bonus.HalfHeight &&
            std::fabs(bonus.X - paddle.X) <
                paddle.HalfWidth + bonus.HalfWidth + 2 * TBita::StepLength) {
            return &bonus;
        }
    }
    return nullptr;
}

} // namespace

void PrintGame(std::ostream& out) {
    out << "  game: TimeLeft " << D(Game.TimeLeft) << "  GameOver " << Game.GameOver
        << "  GameOverDelay " << D(Game.GameOverDelay) << "  IntroActive " << Game.IntroActive
        << "  TimeOverActive " << Game.TimeOverActive << "  CompleteActive " << Game.CompleteActive
        << "  PaddleEntering " << Game.PaddleEntering << "\n";
    const TBita& paddle = Game.Paddle;
    out << "  paddle: X " << D(paddle.X) << "  Y " << D(paddle.Y) << "  Form " << paddle.Form
        << "  Effect " << paddle.Effect << "  Dying " << paddle.Dying << "  Morphing "
        << paddle.Morphing << "\n";
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n) {
        const TBubble& ball = Game.Balls[n];
        if (ball.InPlay) {
            out << "  ball " << n << ": X " << D(ball.X) << "  Y " << D(ball.Y) << "  Angle "
                << D(ball.Angle) << "  Speed " << D(ball.Speed) << "  Mode " << ball.Mode
                << "  Launched " << ball.Launched << "\n";
        }
    }
    out << "  bricks: Blocks " << Game.Blocks.size() << "  counting " << LiveCountingBricks()
        << "\n";
    for (const TBonus& bonus : Game.Bonuses) {
        if (bonus.Active) {
            out << "  capsule: Kind " << bonus.Kind << "  X " << D(bonus.X) << "  Y " << D(bonus.Y)
                << "\n";
        }
    }
    for (const TBitaMissile& shot : paddle.Shots) {
        if (shot.Active) {
            out << "  missile: X " << D(shot.X) << "  Y " << D(shot.Y) << "\n";
        }
    }
    for (const TEnemy& enemy : Game.Enemies) {
        if (enemy.Active) {
            out << "  enemy: Kind " << enemy.Kind << "  X " << D(enemy.X) << "  Y " << D(enemy.Y)
                << "  HitPoints " << enemy.HitPoints << "\n";
        }
    }
}

void Autopilot::Frame() {
    const TBubble* ball = Screen.AppState == StatePlay ? LowestBall() : nullptr;
    int wanted = 0;
    const TBonus* dodged = ball != nullptr ? LandingLifeTaker() : nullptr;
    if (dodged != nullptr) {
        const bool away = dodged->X > Game.Paddle.X ? Game.Paddle.X > -TBita::Limit
                                                    : Game.Paddle.X >= TBita::Limit;
        wanted = away ? key::Left : key::Right;
    } else if (ball != nullptr) {
        const long double off = ball->X - Game.Paddle.X;
        if (off < -TBita::StepLength) {
            wanted = key::Left;
        } else if (off > TBita::StepLength) {
            wanted = key::Right;
        }
    }
    if (wanted != Held) {
        Stop();
        if (wanted != 0) {
            engine::PressKey(wanted);
        }
        Held = wanted;
    }
    // A press shows as a click for one frame: release the serve the frame after.
    if (Served) {
        engine::ReleaseKey(key::Space);
        Served = false;
    } else if (ball != nullptr && !ball->Launched && !Game.IntroActive && !Game.PaddleEntering) {
        engine::PressKey(key::Space);
        Served = true;
    }
}

void Autopilot::Stop() {
    if (Held != 0) {
        engine::ReleaseKey(Held);
        Held = 0;
    }
}
