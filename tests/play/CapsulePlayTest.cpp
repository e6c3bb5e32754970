// What the play frame makes of capsules and creatures: the end of a game by the capsule that
// takes the last life, and a level that waits for its creatures.
#include "PlayFixture.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "state/SceneHandles.h"

#include <gtest/gtest.h>

namespace {

const TLevelGrid OneBrick = Grid({{3, 3, 1}});

TEST(CapsulePlay, TheCapsuleThatTakesTheLastLifeEndsTheGameWithBallsInPlay) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    bool caught = false;
    PlayFromLevel(1, [&](long frame, InputPlayer&) {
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

bool GameOverDecodedAhead() {
    for (const engine::TextureInfo& texture : engine::Textures()) {
        if (texture.handle == Scene.GameOverPicture.Texture) {
            return texture.decodedAhead;
        }
    }
    return false;
}

// The game-over picture is decoded ahead once the game can end, and not before.
TEST(CapsulePlay, TheGameOverPictureIsDecodedAheadOnTheLastLife) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    PlayFromLevel(1, [&](long frame, InputPlayer&) {
        if (frame == 0) {
            SkipToPlay();
            Game.SetLives(2);
        } else if (frame == 5) {
            EXPECT_FALSE(GameOverDecodedAhead());
            Game.SetLives(1);
        } else if (frame == 6) {
            EXPECT_TRUE(GameOverDecodedAhead());
        }
        return frame < 6;
    });
}

TEST(CapsulePlay, ALevelWithoutBricksIsNotCompleteWhileACreatureIsActive) {
    const std::string file = LevelFile(2, {OneBrick, OneBrick});
    PlayFolder folder(&file);
    long completeAt = -1;
    PlayFromLevel(1, [&](long frame, InputPlayer&) {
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

namespace {

bool Shown(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = engine::FindMesh(sprite.Mesh);
    return mesh != nullptr && mesh->visible;
}

// The time-out's retry builds the level again without hiding the play field first.
TEST(CapsulePlay, NoCapsuleOrBurstStaysOnTheScreenWhenTheLevelIsPlayedAgain) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    bool retried = false;
    PlayFromLevel(1, [&](long frame, InputPlayer&) {
        if (frame == 0) {
            SkipToPlay();
            Game.TimeLeft = 0.001L;
            return true;
        }
        // Up to the last frame of the time-out banner, a capsule falls and a creature bursts.
        if (Game.TimeOverActive) {
            if (!Game.Bonuses[12].Active) {
                Game.ReleaseBonus(5, 8, 10);
            }
            TEnemy& enemy = Game.Enemies[3];
            if (!enemy.Active && !enemy.Explosion.Active) {
                Game.ReleaseEnemy(2, -5, 5);
                for (int hit = 0; hit < 3; ++hit) {
                    enemy.Hit(Game);
                }
            }
            return true;
        }
        if (Game.IntroActive) {
            retried = true;
            EXPECT_FALSE(Shown(Game.Bonuses[12].Sprite));
            EXPECT_FALSE(Shown(Game.Enemies[3].Explosion.Sprite));
            return false;
        }
        return frame < 400;
    });
    EXPECT_TRUE(retried);
}

} // namespace
