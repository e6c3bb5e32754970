// The mouse in play: the paddle goes as far as the hand, slow moves and fast swipes alike.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "objects/Bita.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const TLevelGrid Bricks = Grid({{3, 3, 1}});

struct THandRun {
    const char* Name;
    int Moves;
    double Pixels; // each move, layout pixels
};

// One move a frame, then time for the paddle to arrive; its travel against the hand's.
double TravelRatio(const THandRun& Run) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    long double Start = 0, End = 0;
    PlayFromLevel(1, [&](long frame, InputPlayer& player) {
        if (frame == 0) {
            SkipToPlay();
            Game.Paddle.X = Game.Balls[1].X = -8;
            Start = Game.Paddle.X;
        } else if (frame <= Run.Moves) {
            player.MoveBy(Run.Pixels, 0);
        } else if (frame == Run.Moves + 60) {
            End = Game.Paddle.X;
            return false;
        }
        return true;
    });
    return static_cast<double>(End - Start) * 25 / (Run.Moves * Run.Pixels);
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
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    long double Before = 0;
    long double Fastest = 0;
    PlayFromLevel(1, [&](long frame, InputPlayer& player) {
        if (frame == 0) {
            SkipToPlay();
            player.MoveBy(-300, 0);
        } else if (frame < 40) {
            Fastest = std::max(Fastest, std::fabs(Game.Paddle.X - Before));
        } else {
            EXPECT_NEAR(Game.Paddle.X, -TBita::Limit, 1e-9) << "the swipe ends at the limit";
            return false;
        }
        Before = Game.Paddle.X;
        return true;
    });
    EXPECT_NEAR(Fastest, TBita::MouseStepLength, 1e-9);
    EXPECT_EQ(TBita::MouseStepLength, 2 * TBita::StepLength);
}

} // namespace
