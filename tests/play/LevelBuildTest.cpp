// Building a level from the level file: walls, bricks by cell code, the clock, paddle and ball.
#include "PlayFixture.h"
#include "gameplay/Game.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

// Runs into `level` of a file of six copies of `grid` and checks the built level.
void BuildLevel(int level, const TLevelGrid& grid, const std::function<void()>& check) {
    // Six levels because the clock test asks for levels up to 6. Since the grids are identical,
    // whatever differs between levels comes from the level number and not from the cells.
    const std::string file = LevelFile(6, std::vector<TLevelGrid>(6, grid));
    PlayFolder folder(&file);
    bool checked = false;
    PlayFromLevel(level, [&](long, InputPlayer&) {
        check();
        checked = true;
        // One frame is enough: the level is already built when the hook first runs, so the checks
        // see it before any frame of play has changed it.
        return false;
    });
    // Without this a run that never reached the hook would pass with none of its checks made.
    EXPECT_TRUE(checked);
}

// The first ten entries of Blocks are the walls, the left side at 0 to 4 and the right at 5 to 9,
// each side from top to bottom in steps of 3.65. The grid's bricks start at entry 10, which the
// other tests here rely on.
TEST(StartLevel, BuildsTheTenWallsFirstInTheThemesLook) {
    BuildLevel(1, Grid({{3, 3, 1}}), [] {
        ASSERT_EQ(Game.Blocks.size(), 11u);
        const long double wallY[] = {8.6L, 4.95L, 1.3L, -2.35L, -6.0L};
        for (int k = 0; k < 10; ++k) {
            const TBlock& wall = Game.Blocks[static_cast<std::size_t>(k)];
            EXPECT_EQ(wall.Kind, Game.Theme + 19);
            EXPECT_TRUE(wall.Alive);
            EXPECT_DOUBLE_EQ(static_cast<double>(wall.X), k < 5 ? -15.18 : 15.18);
            EXPECT_NEAR(static_cast<double>(wall.Y), static_cast<double>(wallY[k % 5]), 1e-12);
            EXPECT_EQ(wall.Row, 0);
            EXPECT_EQ(wall.Column, 0);
            // Walls keep Index 0 wherever they stand in the list; only the grid's bricks carry
            // their own position, as the brick at entry 10 does below.
            EXPECT_EQ(wall.Index, 0);
        }
        const TBlock& brick = Game.Blocks[10];
        EXPECT_EQ(brick.Kind, 1);
        EXPECT_EQ(brick.Index, 10);
        // Cells count from 1, so column 3 lies two widths of 1.6 from the first: 3.2 - 15.2 = -12.
        // Row 3 lies two heights of 1.2 down: 11.4 - 2.4 = 9.
        EXPECT_NEAR(static_cast<double>(brick.X), 2 * 1.6 - 15.2, 1e-12);
        EXPECT_NEAR(static_cast<double>(brick.Y), 11.4 - 2 * 1.2, 1e-12);
    });
}

// A bursting brick brings the eight small bricks it will throw, out of play until then.
TEST(StartLevel, BurstingBricksComeWithEightReserveBricks) {
    for (const std::int32_t code : {8, 9}) {
        BuildLevel(1, Grid({{5, 6, code}, {5, 7, 2}}), [code] {
            // Ten walls, then the bursting brick with its eight reserves, then the plain brick of
            // the next cell.
            ASSERT_EQ(Game.Blocks.size(), 10u + 9 + 1);
            const TBlock& burst = Game.Blocks[10];
            EXPECT_EQ(burst.Kind, code);
            EXPECT_TRUE(burst.Alive);
            for (std::size_t n = 11; n <= 18; ++n) {
                const TBlock& reserve = Game.Blocks[n];
                EXPECT_EQ(reserve.Kind, 7);
                EXPECT_FALSE(reserve.Alive);
                EXPECT_EQ(reserve.Index, static_cast<std::int32_t>(n));
                EXPECT_EQ(reserve.Row, 5);
                EXPECT_EQ(reserve.Column, 6);
                EXPECT_EQ(reserve.X, burst.X);
                EXPECT_EQ(reserve.Y, burst.Y);
            }
            // The reserves sit directly behind their brick, so the neighbour in column 7 lands at
            // 19 and not at 11.
            EXPECT_EQ(Game.Blocks[19].Kind, 2);
            EXPECT_EQ(Game.Blocks[19].Index, 19);
        });
    }
}

TEST(StartLevel, FixedBricksFollowTheThemeAndOtherCodesOnlyOccupyTheirCell) {
    BuildLevel(1, Grid({{4, 4, 10}, {4, 5, 11}, {4, 6, -7}, {4, 7, 3}}), [] {
        // Four cells but only two bricks: codes 11 and -7 add nothing to Blocks, yet stay readable
        // in LevelGrid.
        ASSERT_EQ(Game.Blocks.size(), 12u);
        EXPECT_EQ(Game.Blocks[10].Kind, Game.Theme + 10);
        EXPECT_EQ(Game.Blocks[11].Kind, 3);
        EXPECT_EQ(Game.LevelGrid.At(4, 5), 11);
        EXPECT_EQ(Game.LevelGrid.At(4, 6), -7);
    });
}

TEST(StartLevel, TheClockStartsFromTheLevelsTimeLimit) {
    const std::pair<int, long double> limits[] = {{1, 290}, {4, 267.5L}, {5, 330}, {6, 265}};
    for (const auto& [level, seconds] : limits) {
        BuildLevel(level, Grid({{3, 3, 1}}), [level, seconds] {
            EXPECT_EQ(Game.GetLevel(), level);
            EXPECT_NEAR(static_cast<double>(Game.TimeLeft), static_cast<double>(seconds), 1e-9);
        });
    }
}

TEST(StartLevel, PutsThePaddleInTheMiddleWithBallOneOnItAndStartsTheBanner) {
    BuildLevel(2, Grid({{3, 3, 1}}), [] {
        EXPECT_EQ(Screen.AppState, StatePlay);
        EXPECT_FALSE(Game.GameOver);
        EXPECT_TRUE(Game.IntroActive);
        EXPECT_EQ(Game.Paddle.X, 0);
        EXPECT_EQ(Game.Paddle.Y, -10);
        EXPECT_EQ(Game.Paddle.Form, 1);
        EXPECT_TRUE(Game.Balls[1].InPlay);
        EXPECT_FALSE(Game.Balls[1].Launched);
        EXPECT_EQ(Game.Balls[1].X, 0);
        // The waiting ball's centre is 1.36 above the paddle's, at -10 + 1.36.
        EXPECT_NEAR(static_cast<double>(Game.Balls[1].Y), -8.64, 1e-12);
        for (std::size_t n = 2; n <= 20; ++n) {
            EXPECT_FALSE(Game.Balls[n].InPlay);
        }
        EXPECT_EQ(Game.GetMissiles(), 0);
        EXPECT_EQ(Game.GetLives(), 3);
    });
}

// A file without levels, or a missing one, ends the game at once instead of playing empty
// levels for ever.
TEST(StartLevel, WithoutALevelInTheFileTheGameIsOverAtOnce) {
    const std::string noLevels = LevelFile(7, {});
    // The cast gives both list entries the same type; a bare nullptr beside a string pointer would
    // not compile in this loop.
    for (const std::string* file : {&noLevels, static_cast<const std::string*>(nullptr)}) {
        PlayFolder folder(file);
        PlayFromLevel(1, [](long frame, InputPlayer&) {
            if (frame == 0) {
                EXPECT_TRUE(Game.GameOver);
                // The walls are built even when there is no level to read, so ten blocks and no
                // brick.
                EXPECT_EQ(Game.Blocks.size(), 10u);
            }
            // Runs on until the game leaves the play state by itself; the 400 frames are a bound,
            // so a game that never ends fails the check below instead of hanging.
            return Screen.AppState == StatePlay && frame < 400;
        });
        EXPECT_EQ(Screen.AppState, StateMainMenu);
    }
}

} // namespace
