// The mouse in play: the paddle goes as far as the hand, slow moves and fast swipes alike.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "objects/Bita.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct THandRun {
    const char* Name;
    int Moves;
    double Pixels; // each move, layout pixels
};

// One move a frame, then time for the paddle to arrive; its travel against the hand's.
double TravelRatio(const THandRun& Run) {
    const TPaddleRun paddle = RunPaddle(Run.Moves + 60, [&](long frame, InputPlayer& player) {
        if (frame == 0) {
            Game.Paddle.X = Game.Balls[1].X = -8;
        } else if (frame <= Run.Moves) {
            player.MoveBy(Run.Pixels, 0);
        }
    });
    return static_cast<double>(paddle.End - paddle.Start) * 25 / (Run.Moves * Run.Pixels);
}

TEST(MouseSteering, ThePaddleTravelsAsFarAsTheHand) {
    for (const THandRun& Run :
         {THandRun{"twenty moves of +2 px", 20, 2}, THandRun{"five moves of +80 px", 5, 80},
          THandRun{"seven moves of -1 px", 7, -1}}) {
        const double Ratio = TravelRatio(Run);
        RecordProperty(Run.Name, std::to_string(Ratio));
        EXPECT_NEAR(Ratio, 1, 0.1) << Run.Name;
    }
}

// However fast the hand, the paddle moves at most MouseStepLength a frame step: twice the keys'.
TEST(MouseSteering, ASwipeIsFollowedAtTheMostTwiceTheKeysSpeed) {
    long double Before = 0;
    long double Fastest = 0;
    const TPaddleRun paddle = RunPaddle(40, [&](long frame, InputPlayer& player) {
        if (frame == 0) {
            player.MoveBy(-300, 0);
        } else {
            Fastest = std::max(Fastest, std::fabs(Game.Paddle.X - Before));
        }
        Before = Game.Paddle.X;
    });
    EXPECT_NEAR(paddle.End, -TBita::Limit, 1e-9) << "the swipe ends at the limit";
    EXPECT_NEAR(Fastest, TBita::MouseStepLength, 1e-9);
    EXPECT_EQ(TBita::MouseStepLength, 2 * TBita::StepLength);
}

} // namespace
