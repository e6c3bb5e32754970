// What the play frame makes of capsules and creatures: the end of a game by the capsule that
// takes the last life, and a level that waits for its creatures.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "scene/SceneHandles.h"

#include <gtest/gtest.h>

namespace {

const TLevelGrid OneBrick = Grid({{3, 3, 1}});

TEST(CapsulePlay, TheCapsuleThatTakesTheLastLifeEndsTheGameWithBallsInPlay) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    bool caught = false;
    PlayFromLevel(1, [&](long frame) {
        if (frame == 0) {
            SkipToPlay();
            Game.SetLives(1);
            Game.ReleaseBonus(3, Game.Paddle.X, Game.Paddle.Y + 2);
            return true;
        }
        if (Game.GameOver) {
            caught = true;
            EXPECT_TRUE(Game.Balls[1].InPlay);
            EXPECT_EQ(Game.Paddle.X, 19); // put back at its entry point
            EXPECT_EQ(Game.GetLives(), 1);
            return false;
        }
        return frame < 40;
    });
    EXPECT_TRUE(caught);
}

TEST(CapsulePlay, ALevelWithoutBricksIsNotCompleteWhileACreatureIsActive) {
    const std::string file = LevelFile(2, {OneBrick, OneBrick});
    PlayFolder folder(&file);
    long completeAt = -1;
    PlayFromLevel(1, [&](long frame) {
        if (frame == 0) {
            SkipToPlay();
            for (TBlock& block : Game.Blocks) {
                block.Alive = block.Kind > TBlock::LastCountingKind && block.Alive;
            }
            Game.ReleaseEnemy(1, 0, 5);
        }
        if (frame == 20) {
            EXPECT_FALSE(Game.CompleteActive);
            Game.Enemies[0].Hit(Game);
            Game.Enemies[0].Hit(Game);
        }
        if (Game.CompleteActive && completeAt < 0) {
            completeAt = frame;
        }
        return frame < 25;
    });
    EXPECT_EQ(completeAt, 21);
}

} // namespace
