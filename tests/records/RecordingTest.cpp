// Recordings: the file read back as written, hostile bytes refused, and which recordings the
// player's folder keeps.
#include "kit/Cases.h"
#include "kit/ScratchFolder.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/GameRecording.h"
#include "records/RecordingFormat.h"
#include "state/FrameClock.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

using Bytes = std::vector<std::uint8_t>;

TRecordingHeader SomeHeader() {
    TRecordingHeader header;
    header.GameVersion = "1.0.0";
    header.LevelsHash.fill(0xab);
    header.Seed = 4'000'000'000u;
    header.StartMicros = 2'153'000;
    return header;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

float Fraction(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

std::uint32_t Bits(float fraction) {
    return std::bit_cast<std::uint32_t>(fraction);
}

TEST(RecordingFile, ReadsBackTheFramesAndInputWritten) {
    TRecordingWriter writer;
    const std::vector<TInputEvent> first{{TInputKind::PointerAt, Bits(0.25f), Bits(0.75f)},
                                         {TInputKind::KeyDown, 205},
                                         {TInputKind::KeyClick, 57}};
    const std::vector<TInputEvent> second{{TInputKind::Motion, static_cast<std::uint32_t>(-37)},
                                          {TInputKind::KeyUp, 205},
                                          {TInputKind::ButtonClick, 1},
                                          {TInputKind::PointerAt, Bits(0.5f), Bits(0.125f)},
                                          {TInputKind::Pause},
                                          {TInputKind::Restart, 450'000, 1}};
    writer.Frame(13'333, first);
    writer.Frame(13'333, {}); // three like the one before: one run
    writer.Frame(13'333, {});
    writer.Frame(13'333, {});
    const Bytes early = writer.TakeRecords(); // a flush in the middle of the game
    writer.Frame(13'333, {});
    writer.Frame(13'390, second); // a short change of length
    writer.Frame(1'400'000, {});  // a stall
    writer.End(3950);
    const Bytes file =
        Concat(Concat(TRecordingWriter::Header(SomeHeader()), early), writer.TakeRecords());

    std::string why;
    const std::optional<TRecording> read = ReadRecording(file, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->Header.GameVersion, "1.0.0");
    EXPECT_EQ(read->Header.LevelsHash, SomeHeader().LevelsHash);
    EXPECT_EQ(read->Header.Seed, 4'000'000'000u);
    EXPECT_EQ(read->Header.StartMicros, 2'153'000);
    EXPECT_EQ(read->EndScore, 3950);
    std::vector<std::pair<std::int64_t, std::uint32_t>> runs;
    for (const TFrameRun& run : read->Frames) {
        runs.emplace_back(run.Length, run.Count);
    }
    const std::vector<std::pair<std::int64_t, std::uint32_t>> written{
        {13'333, 1}, {13'333, 3}, {13'333, 1}, {13'390, 1}, {1'400'000, 1}};
    EXPECT_EQ(runs, written);
    ASSERT_EQ(read->Events.size(), first.size() + second.size());
    EXPECT_EQ(read->Frames[3].FirstEvent, first.size());
    EXPECT_EQ(read->Frames[3].EventCount, second.size());
    EXPECT_EQ(Fraction(read->Events[0].Value), 0.25f);
    EXPECT_EQ(Fraction(read->Events[0].Value2), 0.75f);
    EXPECT_EQ(read->Events[1].Kind, TInputKind::KeyDown);
    EXPECT_EQ(read->Events[1].Value, 205u);
    EXPECT_EQ(static_cast<std::int32_t>(read->Events[3].Value), -37);
    EXPECT_EQ(Fraction(read->Events[6].Value2), 0.125f);
    EXPECT_EQ(read->Events[8].Kind, TInputKind::Restart);
    EXPECT_EQ(read->Events[8].Value, 450'000u); // over an hour and a quarter away
    EXPECT_EQ(read->Events[8].Value2, 1u);
}

// A record of a kind this reader does not know (a later version's input, say) is passed over.
TEST(RecordingFile, PassesOverRecordsOfLaterKinds) {
    TRecordingWriter writer;
    writer.Frame(13'000, {});
    Bytes file = Concat(TRecordingWriter::Header(SomeHeader()), writer.TakeRecords());
    file.insert(file.end(), {40, 3, 1, 2, 3, 0xC0});
    const std::optional<TRecording> read = ReadRecording(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Frames.size(), 2u);
}

struct TBadFile {
    std::string Name;
    Bytes Records; // after a good header, unless Header is set
    std::optional<Bytes> Header = std::nullopt;
};

class BadRecording : public testing::TestWithParam<TBadFile> {};

TEST_P(BadRecording, IsRefusedWithAReason) {
    const TBadFile& bad = GetParam();
    const Bytes file =
        Concat(bad.Header.value_or(TRecordingWriter::Header(SomeHeader())), bad.Records);
    std::string why;
    EXPECT_FALSE(ReadRecording(file, &why));
    EXPECT_FALSE(why.empty());
}

// The good header cut to `cut` bytes, with byte `at` changed to `value` (none for 0).
Bytes HeaderWith(std::size_t cut, std::size_t at = 0, std::uint8_t value = 0) {
    Bytes header = TRecordingWriter::Header(SomeHeader());
    if (at > 0) {
        header[at] = value;
    }
    header.resize(std::min(cut, header.size()));
    return header;
}

Bytes HeaderPacked(std::uint8_t packing) {
    Bytes header = TRecordingWriter::Header(SomeHeader());
    header.back() = packing;
    return header;
}

constexpr std::uint8_t Frame = 0xC0; // a frame as long as the one before

INSTANTIATE_TEST_SUITE_P(
    Table, BadRecording,
    testing::Values(
        TBadFile{"Empty", {}, Bytes{}}, TBadFile{"NotARecording", {}, Bytes{'B', 'R', 'E', 'L'}},
        TBadFile{"OtherFormatVersion", {}, HeaderWith(100, 8, 1)},
        TBadFile{"UnitOfNoTime", {}, HeaderWith(100, 52, 0)},
        TBadFile{"GameVersionTooLong", {}, HeaderWith(100, 9, 33)},
        TBadFile{"HeaderCutShort", {}, HeaderWith(20)},
        TBadFile{"UnknownPacking", {}, HeaderPacked(7)},
        TBadFile{"InputBeforeTheFirstFrame", {3, 57, Frame}}, TBadFile{"UnknownKind", {Frame, 12}},
        TBadFile{"KindZero", {Frame, 0}}, TBadFile{"KeyOutOfRange", {Frame, 3, 0x80, 0x02}},
        TBadFile{"ButtonOutOfRange", {Frame, 6, 3}},
        // Float bits zigzagged: 1.5 (0x3FC00000) and a NaN (0x7FC00000).
        TBadFile{"PointerOffThePicture", {Frame, 7, 0x80, 0x80, 0x80, 0xFC, 0x07, 0}},
        TBadFile{"PointerNotANumber", {Frame, 7, 0, 0x80, 0x80, 0x80, 0xFC, 0x0F}},
        TBadFile{"NegativeFrameLength", {0xBF}}, TBadFile{"RunOfNoFrames", {Frame, 2, 0}},
        TBadFile{"InputInARunOfFrames", {Frame, 2, 5, 3, 57}},
        TBadFile{"NumberTooLong",
                 {1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
        TBadFile{
            "FramesLastTooLong",
            {1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02, 2, 0xff, 0xff, 0xff, 0xff, 0x0f}},
        TBadFile{"CutInsideARecord", {Frame, 7, 0x80}},
        TBadFile{"LaterKindLongerThanTheFile", {Frame, 40, 9, 1, 2}},
        TBadFile{"RecordsAfterTheEnd", {Frame, 11, 10, Frame}},
        TBadFile{"DamagedPackedRecords", {1, 2, 3, 4}, HeaderPacked(1)}),
    CaseName);

// Ten minutes at 75 frames a second, each frame starting some tens of microseconds late as on a
// desktop, the player's keys going down and up every half second or so: the game's clock, cut to
// its steps, packs the file well under 50 KB, where the microseconds took some 60 KB.
TEST(RecordingFile, TenMinutesOfPlayPackUnder50KB) {
    platform::UseHeadless(true);
    const auto tenMinutes = [](std::uint32_t unit) {
        std::mt19937 random(75);
        std::normal_distribution<double> late(300, 40);
        std::bernoulli_distribution keyChange(1.0 / 40);
        TRecordingHeader header = SomeHeader();
        header.TimeUnit = unit;
        TRecordingWriter writer(unit);
        std::int64_t previous = 0;
        bool held = false;
        for (std::int64_t frame = 1; frame <= 10 * 60 * 75; ++frame) {
            const std::int64_t start =
                frame * 1'000'000 / 75 + std::max(0L, std::lround(late(random)));
            platform::test::SetClock(start);
            const std::int64_t clock = unit == 1 ? start : FrameClockNow();
            std::vector<TInputEvent> events;
            if (keyChange(random)) {
                events.push_back({held ? TInputKind::KeyUp : TInputKind::KeyDown,
                                  static_cast<std::uint32_t>(key::Left)});
                held = !held;
            }
            writer.Frame(clock - previous, events);
            previous = clock;
        }
        writer.End(19852);
        return PackedRecording(header, writer.TakeRecords());
    };
    const Bytes steps = tenMinutes(FrameClockStep), micros = tenMinutes(1);
    std::printf("ten minutes of play: %zu bytes (%zu in microseconds)\n", steps.size(),
                micros.size());
    EXPECT_LT(steps.size(), 50u * 1024);
    EXPECT_LT(steps.size() * 3, micros.size());
    const std::optional<TRecording> read = ReadRecording(steps);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->EndScore, 19852);
}

TEST(RecordingFile, IsRefusedWhenLargerThanAnyGame) {
    Bytes file = TRecordingWriter::Header(SomeHeader());
    file.resize(MaxReadableRecordingBytes + 1, Frame);
    EXPECT_FALSE(ReadRecording(file));
}

// The player's folder keeps the last 50 games and every game of the score table.
TEST(KeptRecordings, AreTheLast50GamesAndThoseOfTheScoreTable) {
    GameFolder folder;
    for (int n = 1; n <= 55; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "data/replays/game-%06d.rec", n);
        folder.Write(name, "old");
    }
    folder.Write("data/replays/table.txt", "game-000002.rec\n\n");
    StartGameRecording(); // game 56
    EndGameRecording(0);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "data/replays")) {
        kept.push_back(entry.path().filename().string());
    }
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 52u);
    EXPECT_EQ(kept[0], "game-000002.rec");
    EXPECT_EQ(kept[1], "game-000007.rec");
    EXPECT_EQ(kept[50], "game-000056.rec");
    EXPECT_EQ(kept[51], "table.txt");
    const std::string newest = folder.Read("data/replays/game-000056.rec");
    EXPECT_TRUE(ReadRecording(Bytes(newest.begin(), newest.end())));
}

// A game cut off (the program killed) leaves its recording plain; the next start packs it as
// it stands, with no end, and leaves alone any file it cannot read as a recording.
TEST(KeptRecordings, CutOffGamesArePackedAtTheNextStart) {
    GameFolder folder;
    TRecordingWriter writer;
    for (std::uint32_t frame = 0; frame < 3000; ++frame) {
        std::vector<TInputEvent> events;
        if (frame % 40 == 0) {
            events.push_back({frame % 80 == 0 ? TInputKind::KeyDown : TInputKind::KeyUp, 205});
        }
        writer.Frame(13'333 + frame % 3, events);
    }
    const Bytes cutOff = Concat(TRecordingWriter::Header(SomeHeader()), writer.TakeRecords());
    const std::string unreadable[] = {"old", std::string(cutOff.begin(), cutOff.end()) + '\x07'};
    folder.Write("data/replays/game-000001.rec", std::string(cutOff.begin(), cutOff.end()));
    folder.Write("data/replays/game-000002.rec", unreadable[0]);
    folder.Write("data/replays/game-000003.rec", unreadable[1]); // cut inside a record
    // The program starts again.
    ResetGameRecording();
    StartGameRecording();
    EndGameRecording(0);

    const std::string packed = folder.Read("data/replays/game-000001.rec");
    EXPECT_LT(packed.size(), cutOff.size());
    const std::optional<TRecording> before = ReadRecording(cutOff);
    const std::optional<TRecording> after = ReadRecording(Bytes(packed.begin(), packed.end()));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->Header.Packing, TPacking::Zlib);
    EXPECT_EQ(after->Header.Seed, before->Header.Seed);
    EXPECT_EQ(after->Header.StartMicros, before->Header.StartMicros);
    EXPECT_EQ(after->EndScore, std::nullopt);
    ASSERT_EQ(after->Frames.size(), before->Frames.size());
    for (std::size_t n = 0; n < before->Frames.size(); ++n) {
        const TFrameRun &a = before->Frames[n], &b = after->Frames[n];
        EXPECT_EQ(std::tie(a.Length, a.Count, a.FirstEvent, a.EventCount),
                  std::tie(b.Length, b.Count, b.FirstEvent, b.EventCount));
    }
    EXPECT_EQ(after->Events, before->Events);
    EXPECT_EQ(folder.Read("data/replays/game-000002.rec"), unreadable[0]);
    EXPECT_EQ(folder.Read("data/replays/game-000003.rec"), unreadable[1]);
}

// A score table entry knows its recording; the entries below move down with theirs.
TEST(KeptRecordings, FollowTheirPlacesInTheScoreTable) {
    GameFolder folder;
    StartGameRecording();
    EndGameRecording(5000);
    KeepRecordingAtRank(1);
    StartGameRecording();
    EndGameRecording(7000);
    KeepRecordingAtRank(1);
    EXPECT_EQ(std::filesystem::path(RecordingForRank(1)).filename(), "game-000002.rec");
    EXPECT_EQ(std::filesystem::path(RecordingForRank(2)).filename(), "game-000001.rec");
    EXPECT_EQ(RecordingForRank(3), "");
    ForgetScoreTableRecordings();
    EXPECT_EQ(RecordingForRank(1), "");
}

} // namespace
