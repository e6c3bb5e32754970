// Whole levels played by the sessions' autopilot: the ball stays in the field and never passes
// through a brick or a wall, and the levels end as the rules say.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "kit/Cases.h"
#include "session/PlayDump.h"
#include "state/ScreenState.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A ball whose centre is inside a live brick's contact box has gone through its side, unless
// it is armoured and the brick is one it flies through.
std::string Inside(const TBubble& ball) {
    for (const TBlock& block : Game.Blocks) {
        const bool flownThrough =
            ball.Mode == TBubble::ModeArmored && block.Kind <= TBlock::LastCountingKind;
        if (block.Alive && !flownThrough && std::fabs(ball.X - block.X) < block.HalfWidth &&
            std::fabs(ball.Y - block.Y) < block.HalfHeight) {
            return "kind " + std::to_string(block.Kind) + " at row " + std::to_string(block.Row) +
                   " column " + std::to_string(block.Column);
        }
    }
    // The side walls end at y = -7.8, above the paddle's row.
    if ((std::fabs(ball.X) > 14.4L && ball.Y > -7.8L) || ball.Y > 10.6L) {
        return "the wall";
    }
    return "";
}

struct FrameCase {
    std::string Name;
    double Seconds;
    int Levels; // the autopilot clears at least these (none when the frames are too slow)
};

// Cases are listed by their name, not their bytes.
void PrintTo(const FrameCase& test, std::ostream* out) {
    *out << test.Name;
}

class AutopilotAtFrameLength : public testing::TestWithParam<FrameCase> {};

// Up to frames of nearly a second (the longest step the frame clock gives), in which a ball
// moves over ten units. How many lives the autopilot loses is the luck of the draw: every case
// plays from the same seed (most seeds clear the levels asked; some lose the lives at 50 ms).
TEST_P(AutopilotAtFrameLength, PlaysTheFirstLevelsWithoutABallGoingThroughBricksOrWalls) {
    GameFolder folder;
    Autopilot pilot;
    int levelsDone = 0, failures = 0;
    PlayFromLevel(
        1,
        [&](long frame, InputPlayer&) {
            pilot.Frame();
            for (const TBubble& ball : Game.Balls) {
                if (ball.InPlay && ball.Launched && failures < 5) {
                    const std::string where = Inside(ball);
                    failures += where.empty() ? 0 : 1;
                    EXPECT_EQ(where, "")
                        << "frame " << frame << " ball at " << double(ball.X) << ", "
                        << double(ball.Y) << " angle " << double(ball.Angle);
                }
            }
            levelsDone = std::max(levelsDone, Game.GetLevel() - 1);
            return frame < 60000 && levelsDone < 4; // a level also waits for its creatures
        },
        GetParam().Seconds, 1);
    pilot.Stop();
    EXPECT_GE(levelsDone, GetParam().Levels);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotAtFrameLength,
                         testing::Values(FrameCase{"Frames13ms", 0.013, 3},
                                         FrameCase{"Frames50ms", 0.05, 2},
                                         FrameCase{"Frames100ms", 0.1, 0},
                                         FrameCase{"Frames200ms", 0.2, 0},
                                         FrameCase{"Frames900ms", 0.9, 0}),
                         CaseName);
