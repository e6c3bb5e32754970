/*
 * Checks how names written with backslashes or in the wrong case are matched to the files on a
 * case-sensitive disk. The fixture lays out a small tree in a scratch folder, and the tests ask
 * for its files by relative name, by absolute name, after changes on the disk and from another
 * current folder. The last test covers the search for the game folder itself.
 */
#include "kit/ScratchFolder.h"
#include "platform/Platform.h"

#include <filesystem>
#include <gtest/gtest.h>

using platform::ResolvePath;
namespace fs = std::filesystem;

namespace {

// A game folder with names in mixed case, entered as the current folder.
class ResolvePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folders both and Both differ in case alone, so the tree needs a file system that
        // keeps them apart.
        for (const char* file : {"Data/Sprite.X", "Data/Sub/Levels.dat", "both/file.txt",
                                 "both/FILE.txt", "Both/other.txt"}) {
            Touch(file);
        }
    }
    void Touch(const std::string& file) { folder.Write(file, "x"); }
    ScratchFolder folder;
    // Initialised from folder, so it has to be declared after it.
    const fs::path root = folder.Path();
};

} // namespace

// A folder is chosen with what lies below it in mind: both/other.txt has an exact match for its
// folder, but the file is in Both, so the search goes on to that one. When nothing matches, the
// name keeps the case it was asked in, even for a folder that exists: data/missing.png does not
// become Data/missing.png.
TEST_F(ResolvePathTest, MatchesEachFolderWithoutRegardToCase) {
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"data\\sprite.x", "Data/Sprite.X"},
        {"DATA/SUB/levels.DAT", "Data/Sub/Levels.dat"},
        {"Data\\Sub\\Levels.dat", "Data/Sub/Levels.dat"},
        {"both/file.txt", "both/file.txt"},        // exact names win over other spellings
        {"BOTH/FILE.txt", "both/FILE.txt"},        // ... folder by folder
        {"both/other.txt", "Both/other.txt"},      // a folder found in another case
        {"data\\missing.png", "data/missing.png"}, // missing: only the slashes change
        {"Data/Sprite.X/inner", "Data/Sprite.X/inner"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(c.asked), c.found) << c.asked;
    }
}

TEST_F(ResolvePathTest, AbsoluteNames) {
    EXPECT_EQ(ResolvePath((root / "data/SPRITE.x").string()), (root / "Data/Sprite.X").string());
}

// The same name is asked for three times while the disk changes, so neither an earlier miss nor an
// earlier match may be answered from stale knowledge.
TEST_F(ResolvePathTest, FilesCreatedOrRenamedLaterAreFound) {
    EXPECT_EQ(ResolvePath("data/new.png"), "data/new.png");
    Touch("Data/New.png");
    EXPECT_EQ(ResolvePath("data/new.png"), "Data/New.png");
    fs::rename(root / "Data/New.png", root / "Data/nEW.png");
    EXPECT_EQ(ResolvePath("data/new.png"), "Data/nEW.png");
}

// An installed game is started from anywhere: its names are taken below its own folder.
TEST_F(ResolvePathTest, RelativeNamesAreTakenBelowTheGameFolder) {
    // A second scratch folder becomes the current one, so the files can be found only through the
    // game folder.
    ScratchFolder elsewhere;
    platform::SetGameFolder(root.string());
    const std::string found = ResolvePath("data\\SPRITE.x");
    const std::string missing = ResolvePath("data/none.png");
    // The setting outlasts the test, so it is undone before the checks and the results are
    // compared afterwards.
    platform::SetGameFolder("");
    EXPECT_EQ(found, (root / "Data/Sprite.X").string());
    EXPECT_EQ(missing, (root / "data/none.png").string());
}

// On failure the result is empty and tried holds the places searched, joined by "or", for use in a
// message.
TEST(GameFolder, NotFoundNamesBothPlacesItLookedIn) {
    std::string tried;
    EXPECT_EQ(platform::FindGameFolder("../share/brellomantikor", "data/no-such-file.dat", tried),
              "");
    EXPECT_NE(tried.find(" or "), std::string::npos) << tried;
    EXPECT_NE(tried.find("/share/brellomantikor"), std::string::npos) << tried;
}
