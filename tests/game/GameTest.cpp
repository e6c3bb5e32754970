/*
 * Checks that the game's counters read back what was set while their plain value appears nowhere
 * in the object's memory.
 */
#include "gameplay/Game.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

bool HoldsInPlain(const TGame& game, std::int32_t value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&game);
    // Tries every byte offset, aligned or not, and stops where a whole value no longer fits.
    for (std::size_t at = 0; at + sizeof value <= sizeof game; ++at) {
        if (std::memcmp(bytes + at, &value, sizeof value) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(GameCounters, AreMaskedAndNegativeScoresIgnored) {
    TGame game;
    game.SetScore(1234);
    EXPECT_FALSE(HoldsInPlain(game, 1234));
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
    // Reading takes the mask off, so a counter without a stored value shows the mask itself.
    EXPECT_EQ(TGame{}.GetScore(), TGame::CounterMask); // never written
}
