#include "gameplay/Game.h"

#include <gtest/gtest.h>

TEST(GameCounters, AreMaskedAndNegativeScoresIgnored) {
    TGame game;
    game.SetScore(1234);
    EXPECT_NE(game.Score, 1234);
    EXPECT_EQ(game.GetScore(), 1234);
    game.SetScore(-1);
    EXPECT_EQ(game.GetScore(), 1234);
    game.SetScore(0);
    EXPECT_EQ(game.GetScore(), 0);
    game.SetLives(3);
    game.SetLevel(7);
    game.SetMissiles(-2);
    EXPECT_EQ(game.GetLives(), 3);
    EXPECT_EQ(game.GetLevel(), 7);
    EXPECT_EQ(game.GetMissiles(), -2);
    EXPECT_EQ(TGame{}.GetScore(), TGame::CounterMask); // never written
}
