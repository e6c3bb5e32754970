#include "state/StoredFiles.h"

#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "platform/KeyCodes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string DefaultSettings = SettingsBytes(1, key::F12, 0, 0, 0);

std::string Entry(const std::string& name, char filler, std::int32_t score) {
    std::string bytes(1, static_cast<char>(name.size()));
    bytes += (name + std::string(10, 'z')).substr(0, 10);
    bytes += filler;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(static_cast<std::uint32_t>(score) >> shift);
    }
    return bytes;
}

std::string Table(int firstScore) {
    std::string bytes;
    for (int i = 0; i < 10; ++i) {
        bytes += Entry("P" + std::to_string(i), static_cast<char>(0xA0 + i), firstScore - i * 7);
    }
    return bytes;
}

TEST(StoredFiles, MissingFilesAreCreatedWithDefaults) {
    GameFolder folder(GameFolder::NoGameData);
    LoadStoredFiles();
    EXPECT_EQ(folder.Read("data/settings.dat"), DefaultSettings);
    const std::string records = folder.Read("data/records.dat");
    ASSERT_EQ(records.size(), 160u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(records.substr(i * 16, 11), "\x0a"
                                              "Anonymous1");
        EXPECT_EQ(Records[i].Score, (10 - i) * 1000);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/settings.dat.tmp"));
}

TEST(StoredFiles, ExistingFilesRoundTripByteForByte) {
    GameFolder folder(GameFolder::NoGameData);
    const std::string settings("\x00\x01\x00\x05"
                               "SpainXXXXX"
                               "\x3f\x01\x00\x01",
                               18);
    const std::string table = Table(123456);
    folder.Write("data/settings.dat", settings);
    folder.Write("data/records.dat", table);
    LoadStoredFiles();
    EXPECT_EQ(Settings.Country.Text(), "Spain");
    EXPECT_EQ(Settings.BossKey, key::F5);
    EXPECT_EQ(Records[0].Name.Text(), "P0");
    EXPECT_EQ(Records[9].Score, 123456 - 63);

    std::filesystem::remove(folder.Path() / "data/settings.dat");
    std::filesystem::remove(folder.Path() / "data/records.dat");
    ASSERT_TRUE(WriteSettingsFile(Settings));
    ASSERT_TRUE(WriteRecordsFile());
    EXPECT_EQ(folder.Read("data/settings.dat"), settings);
    EXPECT_EQ(folder.Read("data/records.dat"), table);
}

TEST(StoredFiles, LongSettingsFileIsReadAndCutAtTheNextSave) {
    GameFolder folder(GameFolder::NoGameData);
    folder.Write("data/settings.dat", SettingsBytes(1, key::F1, 0, 0, 0) + "tail");
    LoadStoredFiles();
    EXPECT_EQ(Settings.BossKey, key::F1);
    ASSERT_TRUE(WriteSettingsFile(Settings));
    EXPECT_EQ(folder.Read("data/settings.dat").size(), 18u);
}

// A damaged file is not replaced behind the player's back; the game runs on the defaults.
TEST(StoredFiles, ShortFilesKeepTheGameGoingAndStayUntouched) {
    GameFolder folder(GameFolder::NoGameData);
    folder.Write("data/settings.dat", std::string("\x00\x00", 2));
    folder.Write("data/records.dat", Table(5000).substr(0, 100));
    LoadStoredFiles();
    EXPECT_EQ(Settings, TSettings{});
    EXPECT_EQ(Records[0].Score, 10000);
    EXPECT_EQ(folder.Read("data/settings.dat"), std::string("\x00\x00", 2));
    EXPECT_EQ(folder.Read("data/records.dat").size(), 100u);
}

TEST(StoredFiles, ResumeFileIsReadAndDeleted) {
    GameFolder folder(GameFolder::NoGameData);
    folder.Write("data/boss.dat", std::string("\x00\x0d\x00\x00\x00\x00\x00\x00", 8));
    const std::optional<TResumeState> resume = LoadStoredFiles();
    ASSERT_TRUE(resume.has_value());
    EXPECT_EQ(resume->AppState, 13);
    EXPECT_FALSE(resume->MenuActive);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/boss.dat"));
}

TEST(StoredFiles, NamesAreCutToTenCharactersKeepingUnusedSlots) {
    TShortString name;
    name.Assign("Anonymous12");
    EXPECT_EQ(name.Text(), "Anonymous1");
    name.Assign("Anonymous");
    EXPECT_EQ(name.Length, 9);
    EXPECT_EQ(name.Chars[9], '1');
}

// The temporary file cannot be made (a folder stands in its place): the save fails and the
// settings file keeps its old contents whole.
TEST(StoredFiles, AFailedWriteIsReportedAndLeavesTheOldFile) {
    GameFolder folder(GameFolder::NoGameData);
    LoadStoredFiles();
    std::filesystem::create_directory(folder.Path() / "data/settings.dat.tmp");
    TSettings changed = Settings;
    changed.MusicOn = 0;
    EXPECT_FALSE(WriteSettingsFile(changed));
    EXPECT_EQ(folder.Read("data/settings.dat"), DefaultSettings);

    std::filesystem::remove_all(folder.Path() / "data");
    EXPECT_FALSE(WriteRecordsFile());
}

} // namespace
