/*
 * Loads and saves the settings, the score table and the resume state through real files, then
 * compares both the bytes on disk and the globals Settings and Records. Tests that use the disk
 * make a GameFolder first, because it becomes the current folder, then plant files and call
 * LoadStoredFiles. The load has to come before a save: it fills the globals that the saves write,
 * and a file it could not read makes later saves fail. The PlayerFolder tests check the same
 * functions with the files kept outside "data".
 */
#include "state/StoredFiles.h"

#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string DefaultSettings = SettingsBytes(1, key::F12, 0, 0, 0);

// Builds one 16-byte record: a length byte, ten name characters padded with 'z', the filler and a
// four-byte score. "P0" becomes 2, 'P', '0' and eight 'z'. The padding and filler carry no
// meaning, so a round trip that loses them shows up in a byte comparison.
std::string Entry(const std::string& name, char filler, std::int32_t score) {
    std::string bytes(1, static_cast<char>(name.size()));
    bytes += (name + std::string(10, 'z')).substr(0, 10);
    bytes += filler;
    // The score goes low byte first: 123456 is 0x0001E240 and is stored as 40 E2 01 00.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(static_cast<std::uint32_t>(score) >> shift);
    }
    return bytes;
}

// Ten records with scores falling by 7 and fillers 0xA0 to 0xA9, so no two records are alike and a
// swap would be noticed.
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
        // Eleven bytes are the length and the ten name characters. The literal is split because
        // 'A' is a hex digit and would otherwise be taken into the \x0a escape.
        EXPECT_EQ(records.substr(i * 16, 11), "\x0a"
                                              "Anonymous1");
        EXPECT_EQ(Records[i].Score, (10 - i) * 1000);
    }
    // A save goes through this temporary file, which must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/settings.dat.tmp"));
}

TEST(StoredFiles, ExistingFilesRoundTripByteForByte) {
    GameFolder folder(GameFolder::NoGameData);
    // The explicit length of 18 is needed because the text starts with a zero byte and would
    // otherwise end up empty. The country has length 5, and the X's fill its unused slots to show
    // that they survive loading and saving.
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

    // With the planted files gone, the comparisons below can only see what the two saves wrote.
    std::filesystem::remove(folder.Path() / "data/settings.dat");
    std::filesystem::remove(folder.Path() / "data/records.dat");
    ASSERT_TRUE(WriteSettingsFile(Settings));
    ASSERT_TRUE(WriteRecordsFile());
    EXPECT_EQ(folder.Read("data/settings.dat"), settings);
    EXPECT_EQ(folder.Read("data/records.dat"), table);
}

TEST(StoredFiles, LongSettingsFileIsReadAndCutAtTheNextSave) {
    GameFolder folder(GameFolder::NoGameData);
    // 22 bytes: the loader takes the first 18, and the save writes just those back.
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
    // 100 bytes hold six whole records and four bytes of a seventh.
    folder.Write("data/records.dat", Table(5000).substr(0, 100));
    LoadStoredFiles();
    EXPECT_EQ(Settings, TSettings{});
    // The whole records at the front are not used either: the top score is the default 10000, not
    // 5000 from the file.
    EXPECT_EQ(Records[0].Score, 10000);
    EXPECT_EQ(folder.Read("data/settings.dat"), std::string("\x00\x00", 2));
    EXPECT_EQ(folder.Read("data/records.dat").size(), 100u);
}

// Not even when the player saves: the file may hold a table worth more than the defaults.
TEST(StoredFiles, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    GameFolder folder(GameFolder::NoGameData);
    folder.Write("data/settings.dat", std::string("\x00\x00", 2));
    folder.Write("data/records.dat", Table(5000).substr(0, 100));
    LoadStoredFiles();
    EXPECT_FALSE(WriteSettingsFile(Settings));
    EXPECT_FALSE(WriteRecordsFile());
    // Deleting is held back in the same way as saving, which the last comparison shows.
    DeleteRecordsFile();
    EXPECT_EQ(folder.Read("data/settings.dat"), std::string("\x00\x00", 2));
    EXPECT_EQ(folder.Read("data/records.dat"), Table(5000).substr(0, 100));
}

TEST(StoredFiles, ResumeFileIsReadAndDeleted) {
    GameFolder folder(GameFolder::NoGameData);
    // The second byte is the state, 0x0d or 13. The length argument keeps the zero bytes in the
    // string.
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
    // The shorter name fills nine slots, so the tenth still holds the '1' of the name before it.
    // This is what lets the padding in a file come back unchanged.
    EXPECT_EQ(name.Chars[9], '1');
}

// The temporary file cannot be made (a folder stands in its place): the save fails and the
// settings file keeps its old contents whole.
TEST(StoredFiles, AFailedWriteIsReportedAndLeavesTheOldFile) {
    GameFolder folder(GameFolder::NoGameData);
    // This load creates the default settings file that the comparison after the failed save
    // expects.
    LoadStoredFiles();
    std::filesystem::create_directory(folder.Path() / "data/settings.dat.tmp");
    TSettings changed = Settings;
    changed.MusicOn = 0;
    EXPECT_FALSE(WriteSettingsFile(changed));
    EXPECT_EQ(folder.Read("data/settings.dat"), DefaultSettings);

    // The records loaded well, so this save fails just because its folder is gone; saving does not
    // make "data" again.
    std::filesystem::remove_all(folder.Path() / "data");
    EXPECT_FALSE(WriteRecordsFile());
}

// The game keeps its files in the player's own folder (three levels made here); the game's
// "data" folder is where earlier versions kept them.
class PlayerFolder : public ::testing::Test {
  protected:
    void SetUp() override { UsePlayerFolder(player.string()); }
    // The chosen folder is held outside the fixture, so it is set again here; otherwise later
    // tests would be pointed at a removed scratch folder.
    void TearDown() override { UsePlayerFolder(""); }
    std::string InPlayer(const char* name) const { return ReadFile(player / name); }

    // Must stay declared before player, whose initialiser calls folder.Path(); members are
    // initialised in the order of declaration.
    GameFolder folder{GameFolder::NoGameData};
    std::filesystem::path player = folder.Path() / "home/share/brellomantikor";
};

TEST_F(PlayerFolder, FilesAreKeptThereOnlyAndReadBack) {
    LoadStoredFiles();
    for (const auto& made : {player, player.parent_path(), player.parent_path().parent_path()}) {
        // An exact match with owner_all also means that group and others have no rights at all on
        // the three folders.
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
            << made;
    }
    EXPECT_EQ(InPlayer("settings.dat"), DefaultSettings);
    EXPECT_EQ(InPlayer("records.dat").size(), 160u);
    Settings.MusicOn = 0;
    ASSERT_TRUE(WriteSettingsFile(Settings));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/settings.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/records.dat"));
    LoadStoredFiles();
    EXPECT_EQ(Settings.MusicOn, 0);
}

TEST_F(PlayerFolder, AnEarlierVersionsFilesAreCopiedOnceAndLeftInPlace) {
    const std::string settings = SettingsBytes(0, key::F1, 0, 0, 0);
    const std::string resume("\x00\x0d\x00\x00\x00\x00\x00\x00", 8);
    folder.Write("data/settings.dat", settings);
    folder.Write("data/records.dat", Table(123456));
    folder.Write("data/boss.dat", resume);
    EXPECT_FALSE(LoadStoredFiles().has_value()); // the resume file is for its own version's start
    EXPECT_EQ(Settings.BossKey, key::F1);
    EXPECT_EQ(Records[0].Name.Text(), "P0");
    EXPECT_EQ(InPlayer("settings.dat"), settings);
    EXPECT_EQ(InPlayer("records.dat"), Table(123456));
    EXPECT_FALSE(std::filesystem::exists(player / "boss.dat"));

    // The player's file now says F5 and the old one still F1, so the next load shows which of the
    // two was read.
    Settings.BossKey = key::F5;
    ASSERT_TRUE(WriteSettingsFile(Settings));
    LoadStoredFiles();
    EXPECT_EQ(Settings.BossKey, key::F5); // the player's own file, not copied again
    EXPECT_EQ(folder.Read("data/settings.dat"), settings);
    EXPECT_EQ(folder.Read("data/records.dat"), Table(123456));
    EXPECT_EQ(folder.Read("data/boss.dat"), resume);
}

// Under a regular file the folder cannot be made, whoever runs the test (root included).
TEST_F(PlayerFolder, WhenItCannotBeMadeTheGamePlaysOnAndSaysOnceWhy) {
    // A plain file in the place of the first level makes creating anything below it fail with "Not
    // a directory".
    folder.Write("home", "a file, not a folder");
    testing::internal::CaptureStderr();
    LoadStoredFiles();
    Settings.MusicOn = 0;
    EXPECT_FALSE(WriteSettingsFile(Settings));
    EXPECT_FALSE(WriteRecordsFile());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Settings.BossKey, key::F12);
    EXPECT_EQ(Records[0].Score, 10000);
    // One load and two failed saves share a single line of output, so the newlines are counted.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("will not be kept: cannot make " + player.string() + ": Not a directory"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/settings.dat"));
}

} // namespace
