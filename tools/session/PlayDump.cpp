/*
 * Looks at the running game for two purposes: to list its state as named fields, and to play it
 * automatically. The autopilot picks one ball, works out the arrow key that suits it, lets a
 * harmful capsule overrule that choice, and sends key changes to the engine. Both sides read the
 * global Game directly, so they see it as it stands at the moment of the call. Between frames the
 * autopilot remembers only the arrow it holds and whether it has just pressed the serve key.
 */
#include "PlayDump.h"

#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "platform/KeyCodes.h"
#include "state/ScreenState.h"

#include <cmath>
#include <string>

namespace {

int LiveCountingBricks() {
    int count = 0;
    for (const TBlock& block : Game.Blocks) {
        count += block.Alive && block.Kind <= TBlock::LastCountingKind ? 1 : 0;
    }
    return count;
}

// The ball the paddle must reach first: the lowest of those in flight, else one at rest.
const TBubble* LowestBall() {
    // Stays null when no ball is in play, which callers must check.
    const TBubble* lowest = nullptr;
    for (const TBubble& ball : Game.Balls) {
        if (!ball.InPlay) {
            continue;
        }
        // A launched ball beats a resting one at any height; between two of the same sort the
        // smaller Y wins. With one resting at Y 1 and others flying at Y 9 and Y 5, the one at 5
        // is chosen.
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
        // The lower bound on Y drops a capsule that has already fallen past the paddle's
        // underside. Sideways, two paddle steps are added to the touching distance, so the dodge
        // starts before the two overlap.
        if (bonus.Active && bonus.Kind == LifeLostKind && bonus.Y < paddle.Y + DodgeHeight &&
            bonus.Y > paddle.Y - paddle.HalfHeight - bonus.HalfHeight &&
            std::fabs(bonus.X - paddle.X) <
                paddle.HalfWidth + bonus.HalfWidth + 2 * TBita::StepLength) {
            return &bonus;
        }
    }
    return nullptr;
}

// Nearest by horizontal distance alone; on a tie the earlier brick stays. Null once no counting
// brick is left.
const TBlock* NearestCountingBrick(long double x) {
    const TBlock* nearest = nullptr;
    for (const TBlock& block : Game.Blocks) {
        if (block.Alive && block.Kind <= TBlock::LastCountingKind &&
            (nearest == nullptr || std::fabs(block.X - x) < std::fabs(nearest->X - x))) {
            nearest = &block;
        }
    }
    return nearest;
}

} // namespace

std::vector<std::vector<DumpField>> GameFieldLines() {
    const TBita& paddle = Game.Paddle;
    std::vector<std::vector<DumpField>> lines{
        {Field("Game.TimeLeft", Game.TimeLeft), Field("Game.GameOver", Game.GameOver),
         Field("Game.GameOverDelay", Game.GameOverDelay)},
        {Field("Game.IntroActive", Game.IntroActive),
         Field("Game.TimeOverActive", Game.TimeOverActive),
         Field("Game.CompleteActive", Game.CompleteActive),
         Field("Game.PaddleEntering", Game.PaddleEntering)},
        {Field("Paddle.X", paddle.X), Field("Paddle.Y", paddle.Y),
         Field("Paddle.Form", paddle.Form), Field("Paddle.Effect", paddle.Effect),
         Field("Paddle.Dying", paddle.Dying), Field("Paddle.Morphing", paddle.Morphing)},
        {Field("Game.Blocks", Game.Blocks.size()),
         Field("Game.CountingBricks", LiveCountingBricks())},
    };
    // Balls and Shots are walked from 1 to size() inclusive, Bonuses and Enemies from 0. Idle
    // slots are left out but the others keep their index, so Balls[3] can appear without Balls[2].
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n) {
        const TBubble& ball = Game.Balls[n];
        if (!ball.InPlay) {
            continue;
        }
        const std::string name = "Balls[" + std::to_string(n) + "].";
        const auto named = [&name](const char* field, auto value) {
            return Field((name + field).c_str(), value);
        };
        lines.push_back({named("X", ball.X), named("Y", ball.Y), named("Angle", ball.Angle),
                         named("Speed", ball.Speed), named("Mode", ball.Mode),
                         named("Launched", ball.Launched)});
    }
    for (std::size_t n = 0; n < Game.Bonuses.size(); ++n) {
        const TBonus& bonus = Game.Bonuses[n];
        if (bonus.Active) {
            const std::string name = "Bonuses[" + std::to_string(n) + "].";
            lines.push_back({Field((name + "Kind").c_str(), bonus.Kind),
                             Field((name + "X").c_str(), bonus.X),
                             Field((name + "Y").c_str(), bonus.Y)});
        }
    }
    for (std::size_t n = 1; n <= paddle.Shots.size(); ++n) {
        const TBitaMissile& shot = paddle.Shots[n];
        if (shot.Active) {
            const std::string name = "Shots[" + std::to_string(n) + "].";
            lines.push_back(
                {Field((name + "X").c_str(), shot.X), Field((name + "Y").c_str(), shot.Y)});
        }
    }
    for (std::size_t n = 0; n < Game.Enemies.size(); ++n) {
        const TEnemy& enemy = Game.Enemies[n];
        if (enemy.Active) {
            const std::string name = "Enemies[" + std::to_string(n) + "].";
            lines.push_back({Field((name + "Kind").c_str(), enemy.Kind),
                             Field((name + "X").c_str(), enemy.X),
                             Field((name + "Y").c_str(), enemy.Y),
                             Field((name + "HitPoints").c_str(), enemy.HitPoints)});
        }
    }
    return lines;
}

namespace {

// Under the ball; as it comes down on the paddle, moving toward the nearest brick still to be
// cleared, so that the bounce turns that way and no last brick is missed for ever.
int SteeringKey(const TBubble& ball) {
    const TBita& paddle = Game.Paddle;
    // Positive when the ball is to the right of the paddle's centre.
    const long double off = ball.X - paddle.X;
    const TBlock* target = NearestCountingBrick(ball.X);
    // Heights grow upward and the angle is measured from straight up, so a negative cosine means
    // the ball is coming down.
    const bool landing = ball.Launched && std::cos(ball.Angle) < 0 && ball.Y < paddle.Y + 2.5L;
    // Turning toward the brick is tried only while the ball is more than one unit inside the
    // paddle's end; nearer the edge, following the ball comes first.
    if (landing && target != nullptr && std::fabs(off) < paddle.HalfWidth - 1) {
        return target->X > ball.X ? key::Right : key::Left;
    }
    // Within one step of the ball no key is wanted; without this dead zone the paddle would keep
    // stepping back and forth across it.
    if (off < -TBita::StepLength) {
        return key::Left;
    }
    return off > TBita::StepLength ? key::Right : 0;
}

} // namespace

void Autopilot::Frame() {
    // Outside play there is no ball, so the wanted key becomes 0 and a held arrow is let go below.
    const TBubble* ball = Screen.AppState == StatePlay ? LowestBall() : nullptr;
    int wanted = ball != nullptr ? SteeringKey(*ball) : 0;
    if (const TBonus* dodged = ball != nullptr ? LandingLifeTaker() : nullptr) {
        // True means go left. With a capsule at X 3 and the paddle at X 1 the paddle goes left,
        // unless it already stands at the left limit; then it runs right, under the capsule,
        // instead of being stuck. A capsule to the left, or at the same X, is handled the mirrored
        // way.
        const bool away = dodged->X > Game.Paddle.X ? Game.Paddle.X > -TBita::Limit
                                                    : Game.Paddle.X >= TBita::Limit;
        wanted = away ? key::Left : key::Right;
    }
    // Keys are sent only when the choice changes. The old arrow is released before the new one is
    // pressed, so the autopilot doesn't hold both at once.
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
