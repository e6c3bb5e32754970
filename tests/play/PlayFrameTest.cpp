// The play frame: banners, the level clock and the ends of a level and of a game.
#include "PlayFixture.h"
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "platform/KeyCodes.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

const TLevelGrid OneBrick = Grid({{3, 3, 1}});

bool Shown(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = engine::FindMesh(sprite.Mesh);
    return mesh != nullptr && mesh->visible;
}

// At steps of 13 ms the level banner grows for 20 frames, pulses to 4 pi (126 frames) and
// shrinks for 20; the frame after, play begins. A Space pressed meanwhile does not serve.
TEST(PlayFrame, TheLevelBannerShowsForAbout166FramesAndUsesUpTheKeys) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    long bannerFrames = 0;
    PlayFromLevel(1, [&](long frame, InputPlayer& player) {
        if (frame == 50) {
            player.Press(key::Space);
        } else if (frame == 51) {
            player.Release(key::Space);
        }
        if (Game.IntroActive) {
            bannerFrames = frame + 1;
            return true;
        }
        EXPECT_FALSE(Game.Balls[1].Launched);
        return frame < bannerFrames + 5;
    });
    EXPECT_GE(bannerFrames, 166);
    EXPECT_LE(bannerFrames, 168);
}

// One point for every quarter second left, one point a frame, while the banner holds its pulse.
TEST(PlayFrame, TheTimeBonusCounts41PointsFor10Point1SecondsLeft) {
    const std::string file = LevelFile(2, {OneBrick, OneBrick});
    PlayFolder folder(&file);
    int scoreAtStart = 0, score = 0;
    long double timeLeft = 0;
    PlayFromLevel(1, [&](long frame, InputPlayer&) {
        if (frame == 0) {
            SkipToPlay();
            for (TBlock& block : Game.Blocks) {
                if (block.Kind <= TBlock::LastCountingKind) {
                    block.Alive = false;
                }
            }
            Game.TimeLeft = 10.1L + 0.01333L; // one play frame's clock before the test
            scoreAtStart = Game.GetScore();
            return true;
        }
        if (frame == 1) {
            EXPECT_TRUE(Game.CompleteActive);
        }
        if (Game.CompleteActive) {
            score = Game.GetScore();
            timeLeft = Game.TimeLeft;
        }
        return Game.CompleteActive;
    });
    EXPECT_EQ(score, scoreAtStart + 41);
    EXPECT_NEAR(static_cast<double>(timeLeft), -0.15, 1e-6);
    EXPECT_EQ(Screen.AppState, StatePlay) << "level 2 is built in the frame level 1 ends";
    EXPECT_EQ(Game.GetLevel(), 2);
}

struct OutcomeCase {
    const char* name;
    int levels;       // in the file
    int lives;        // when the level ends
    bool timeRunsOut; // else the level is cleared
    int level;        // played next, 0 when the game is over
    int livesAfter;
};

TEST(PlayFrame, TheEndOfALevelLeadsToTheNextOrARetryOrTheEndOfTheGame) {
    const OutcomeCase cases[] = {
        {"time out, two lives", 2, 2, true, 1, 1},
        {"time out, last life", 2, 1, true, 0, 1},
        {"cleared, more levels", 2, 3, false, 2, 3},
        {"cleared, last level", 1, 3, false, 0, 3},
    };
    for (const OutcomeCase& test : cases) {
        const std::string file =
            LevelFile(test.levels, std::vector<TLevelGrid>(test.levels, OneBrick));
        PlayFolder folder(&file);
        bool gameOverShown = false;
        PlayFromLevel(1, [&](long frame, InputPlayer&) {
            if (frame == 0) {
                SkipToPlay();
                Game.SetLives(test.lives);
                Game.SetScore(120);
                for (TRecordEntry& entry : Records) {
                    entry.Score = 1000000; // no score of this test enters the table
                }
                if (test.timeRunsOut) {
                    Game.TimeLeft = 0.001L;
                } else {
                    Game.Blocks.back().Alive = false;
                }
                return true;
            }
            gameOverShown = gameOverShown || (Game.GameOver && Shown(Scene.GameOverPicture));
            const bool levelEnding = Game.TimeOverActive || Game.CompleteActive;
            return frame < 2000 && (levelEnding || Game.GameOver || frame < 3);
        });
        SCOPED_TRACE(test.name);
        if (test.level == 0) {
            EXPECT_TRUE(gameOverShown);
            EXPECT_EQ(Screen.AppState, StateMainMenu);
            EXPECT_TRUE(Screen.MenuActive);
            EXPECT_EQ(Game.GetLevel(), 0) << "the game is reset";
        } else {
            EXPECT_EQ(Screen.AppState, StatePlay);
            EXPECT_FALSE(Game.GameOver);
            EXPECT_EQ(Game.GetLevel(), test.level);
            EXPECT_EQ(Game.GetLives(), test.livesAfter);
            EXPECT_EQ(Game.Blocks.size(), 11u) << "the field is built anew";
            EXPECT_TRUE(Game.Blocks.back().Alive);
            EXPECT_GE(Game.GetScore(), 120) << "the score stays";
            EXPECT_TRUE(Game.IntroActive);
        }
    }
}

} // namespace

// The last frame of a banner's shrink can print it at a scale just below zero: nothing shows.
TEST(PlayFrame, ABannerAtAScaleBelowZeroDrawsNothing) {
    const std::string file = LevelFile(1, {OneBrick});
    PlayFolder folder(&file);
    PlayFromLevel(1, [](long, InputPlayer&) {
        iPrintsHide();
        const auto drawn = engine::DrawFrame();
        const std::vector<std::uint32_t> without(drawn.begin(), drawn.end());
        TBanner banner;
        banner.Alpha = 1;
        for (const long double grow : {-0.0001L, 0.5L}) {
            banner.Grow = grow;
            banner.Print("LEVEL 1", IntroStyle);
            const auto with = engine::DrawFrame();
            EXPECT_EQ(std::equal(with.begin(), with.end(), without.begin()), grow < 0)
                << static_cast<double>(grow);
            iPrintsHide();
        }
        return false;
    });
}

// The last ball lost: the paddle explodes and falls out of the field, then comes back from the
// right with a new ball and a life less; with the last life the game is over.
TEST(PlayFrame, LosingTheLastBallCostsALifeOrTheGame) {
    for (const int lives : {2, 1}) {
        const std::string file = LevelFile(1, {OneBrick});
        PlayFolder folder(&file);
        bool returned = false, over = false;
        PlayFromLevel(1, [&](long frame, InputPlayer&) {
            if (frame == 0) {
                SkipToPlay();
                Game.SetLives(lives);
                Game.Balls[1].InPlay = false;
                return true;
            }
            returned = returned || (!Game.GameOver && Game.PaddleEntering && Game.Balls[1].InPlay &&
                                    !Game.Balls[1].Launched && Game.Paddle.X > 10);
            over = over || Game.GameOver;
            return frame < 300 && !returned && !over;
        });
        SCOPED_TRACE(lives);
        EXPECT_EQ(returned, lives == 2);
        EXPECT_EQ(over, lives == 1);
        EXPECT_EQ(Game.GetLives(), 1);
        EXPECT_EQ(Game.GetLevel(), 1);
        EXPECT_EQ(Game.Blocks.size(), 11u) << "the level goes on as it was";
    }
}
