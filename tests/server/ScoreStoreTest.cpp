#include "ScoreStore.h"

#include <gtest/gtest.h>

namespace {

using scoreserver::ScoreStore;
using scoreserver::SubmitOutcome;

constexpr std::int64_t Start = 1'700'000'000;
constexpr std::string_view Player = "192.0.2.1";

Submission Record(std::string name, std::int32_t score, std::string p) {
    return {std::move(name), score, std::move(p), "Peru"};
}

TEST(ScoreStore, PExpiresAfterTenMinutes) {
    ScoreStore store(":memory:");
    std::string early = store.IssueP(Player, Start).value();
    std::string late = store.IssueP(Player, Start).value();
    EXPECT_EQ(store.Submit(Record("Ann", 1, late), "a", Start + PLifetimeSeconds - 1),
              SubmitOutcome::Stored);
    EXPECT_EQ(store.Submit(Record("Bob", 2, early), "b", Start + PLifetimeSeconds),
              SubmitOutcome::UnknownP);
}

TEST(ScoreStore, UsedPTellsARepeatFromAReplay) {
    ScoreStore store(":memory:");
    std::string p = store.IssueP(Player, Start).value();
    EXPECT_EQ(store.Submit(Record("Ann", 1, p), "text of Ann", Start), SubmitOutcome::Stored);
    EXPECT_EQ(store.Submit(Record("Ann", 1, p), "text of Ann", Start),
              SubmitOutcome::AlreadyStored);
    EXPECT_EQ(store.Submit(Record("Eve", 9, p), "text of Eve", Start), SubmitOutcome::UsedP);
    EXPECT_EQ(store.Best(10).size(), 1u);
}

TEST(ScoreStore, OutstandingPAreCappedUntilUsedOrExpired) {
    ScoreStore store(":memory:");
    std::string first;
    for (int i = 0; i < scoreserver::MaxOutstandingP; ++i) {
        std::string address =
            "10.0.0." + std::to_string(i / scoreserver::MaxOutstandingPPerAddress);
        std::optional<std::string> p = store.IssueP(address, Start);
        ASSERT_TRUE(p) << i;
        if (i == 0)
            first = *p;
    }
    EXPECT_FALSE(store.IssueP(Player, Start + 1));
    store.Submit(Record("Ann", 1, first), "a", Start + 1);
    EXPECT_TRUE(store.IssueP(Player, Start + 1));
    EXPECT_FALSE(store.IssueP(Player, Start + 1));
    EXPECT_TRUE(store.IssueP(Player, Start + PLifetimeSeconds));
}

TEST(ScoreStore, OneAddressCannotTakeAllP) {
    ScoreStore store(":memory:");
    for (int i = 0; i < scoreserver::MaxOutstandingPPerAddress; ++i)
        ASSERT_TRUE(store.IssueP(Player, Start)) << i;
    EXPECT_FALSE(store.IssueP(Player, Start));
    EXPECT_TRUE(store.IssueP("192.0.2.2", Start));
}

TEST(ScoreStore, BestAreHighestFirstAndEarlierOfEqualScores) {
    ScoreStore store(":memory:");
    const Submission records[] = {Record("Low", 5, ""), Record("First", 70, ""),
                                  Record("Second", 70, ""), Record("Top", 900, "")};
    std::int64_t now = Start;
    for (Submission record : records) {
        record.p = store.IssueP(Player, now).value();
        store.Submit(record, record.name, now++);
    }
    std::vector<scoreserver::StoredScore> best = store.Best(3);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].name, "Top");
    EXPECT_EQ(best[1].name, "First");
    EXPECT_EQ(best[2].name, "Second");
    EXPECT_EQ(best[1].received, Start + 1);
}

} // namespace
