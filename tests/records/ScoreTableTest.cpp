/*
 * Checks the ten-place record table kept in the global Records: ranking a score, inserting it,
 * clearing the table, formatting a line and the round trip through the stored file. The tests
 * share that global, so each one that depends on its content first reloads it from a folder
 * without game data. The line formatting tests build their own entry and need no table.
 */
#include "records/ScoreTable.h"

#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "session/HeadlessGame.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>

namespace {

void DefaultTable() {
    // The folder lasts only for the load; the tests then work on the table in memory.
    GameFolder folder(GameFolder::NoGameData);
    LoadStoredFiles(); // no files: the default table, 10000 down to 1000
}

TShortString Short(const std::string& text) {
    TShortString s;
    s.Assign(text);
    return s;
}

struct TRankCase {
    std::string Name;
    std::int32_t Score;
    // Counted from 1; 0 means the score gets no place.
    std::int32_t Rank;
};

class RecordRank : public testing::TestWithParam<TRankCase> {};

TEST_P(RecordRank, IsTheBestPlaceTheScoreBeats) {
    DefaultTable();
    EXPECT_EQ(RecordRankFor(GetParam().Score), GetParam().Rank);
}

// A tie ranks below the entry it equals: 10000 fails to beat the first but beats 9000, so it gets
// place 2, while 1000 beats nothing and gets 0.
INSTANTIATE_TEST_SUITE_P(DefaultTable, RecordRank,
                         testing::Values(TRankCase{"BetweenFirstAndSecond", 9500, 2},
                                         TRankCase{"EqualToTheBestBeatsOnlyTheSecond", 10000, 2},
                                         TRankCase{"AboveTheBest", 10001, 1},
                                         TRankCase{"EqualToTheLastDoesNotEnter", 1000, 0},
                                         TRankCase{"OnePointMoreThanTheLast", 1001, 10},
                                         TRankCase{"Zero", 0, 0}),
                         CaseName);

TEST(InsertRecord, MovesTheEntriesBelowDownAndDropsTheLast) {
    DefaultTable();
    // Place 2 is index 1: 9000 moves to index 2, and the old last score, 1000, falls out.
    ASSERT_TRUE(InsertRecord(2, Short("Ada"), 9500));
    const std::int32_t scores[] = {10000, 9500, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000};
    for (int i = 0; i < RecordCount; ++i) {
        EXPECT_EQ(Records[i].Score, scores[i]) << "entry " << i + 1;
    }
    EXPECT_EQ(Records[1].Name.Text(), "Ada");
    // The name travels with its score: this was the second default entry.
    EXPECT_EQ(Records[2].Name.Text(), "Anonymous1");
}

TEST(InsertRecord, AtTheLastPlaceReplacesOnlyIt) {
    DefaultTable();
    ASSERT_TRUE(InsertRecord(10, Short("Bo"), 1001));
    EXPECT_EQ(Records[8].Score, 2000);
    EXPECT_EQ(Records[9].Score, 1001);
    EXPECT_EQ(Records[9].Name.Text(), "Bo");
}

// A rank that is no place of the table is never used as an index.
TEST(InsertRecord, ARankOutsideTheTableChangesNothing) {
    DefaultTable();
    const auto before = Records;
    // The score would beat every entry, so only the rank can be the reason for refusal. 0 is also
    // what RecordRankFor gives for a score that does not enter.
    for (const std::int32_t rank : {0, 11, -1, 1 << 30}) {
        EXPECT_FALSE(InsertRecord(rank, Short("Eve"), 99999)) << rank;
    }
    for (int i = 0; i < RecordCount; ++i) {
        EXPECT_EQ(Records[i].Name, before[i].Name);
        EXPECT_EQ(Records[i].Score, before[i].Score);
    }
}

TEST(RecordLine, RightAlignsTheNameAndTheScore) {
    TRecordEntry entry;
    entry.Name = Short("Bob");
    entry.Score = 1234;
    // The name fills 10 columns, then come two spaces and the score in at least 6, so 1234 gets
    // two more spaces and the eight digits below widen the line.
    EXPECT_EQ(RecordLine(entry), "       Bob    1234");
    entry.Score = 12345678;
    EXPECT_EQ(RecordLine(entry), "       Bob  12345678");
}

// A name from the file is its length's worth of bytes: no terminator is looked for, a length
// over 10 reads 10, and "%" is only a character.
TEST(RecordLine, TakesANameFromTheFileAsBytes) {
    TRecordEntry entry;
    entry.Name.Length = 200;
    entry.Name.Chars = {'%', 's', '%', 'n', 'a', 'b', 'c', 'd', 'e', 'f'};
    entry.Score = 7;
    EXPECT_EQ(RecordLine(entry), "%s%nabcdef       7");
}

TEST(ClearRecords, WritesAnonymousAndKeepsTheUnusedBytes) {
    DefaultTable();
    Records[3].Filler = 0x5A;
    ClearRecords();
    for (int i = 0; i < RecordCount; ++i) {
        EXPECT_EQ(Records[i].Name.Text(), "Anonymous");
        // "Anonymous" has nine letters, so index 9 lies past the name's length and still holds the
        // end of the default "Anonymous1".
        EXPECT_EQ(Records[i].Name.Chars[9], '1') << "the tenth slot keeps its byte";
        EXPECT_EQ(Records[i].Score, (10 - i) * 1000);
    }
    EXPECT_EQ(Records[3].Filler, 0x5A);
}

TEST(RecordsFile, IsReadBackAsItWasWritten) {
    // DefaultTable would not do here: its folder is gone on return, and this one must last through
    // both the write and the second load.
    GameFolder folder(GameFolder::NoGameData);
    LoadStoredFiles();
    InsertRecord(1, Short("Zoe"), 123456);
    // This byte and the negative score are values ordinary play need not produce, yet the file
    // must keep them unchanged.
    Records[5].Filler = 0xC3;
    Records[7].Score = -5;
    const auto written = Records;
    ASSERT_TRUE(WriteRecordsFile());
    // Wiped so that the values compared below cannot be left over from before the write.
    Records = {};
    LoadStoredFiles();
    for (int i = 0; i < RecordCount; ++i) {
        EXPECT_EQ(Records[i].Name, written[i].Name) << "entry " << i + 1;
        EXPECT_EQ(Records[i].Filler, written[i].Filler);
        EXPECT_EQ(Records[i].Score, written[i].Score);
    }
}

} // namespace
