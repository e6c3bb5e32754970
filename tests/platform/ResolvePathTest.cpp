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
        for (const char* file : {"Data/Sprite.X", "Data/Sub/Levels.dat", "both/file.txt",
                                 "both/FILE.txt", "Both/other.txt"}) {
            Touch(file);
        }
    }
    void Touch(const std::string& file) { folder.Write(file, "x"); }
    ScratchFolder folder;
    const fs::path root = folder.Path();
};

} // namespace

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

TEST_F(ResolvePathTest, FilesCreatedOrRenamedLaterAreFound) {
    EXPECT_EQ(ResolvePath("data/new.png"), "data/new.png");
    Touch("Data/New.png");
    EXPECT_EQ(ResolvePath("data/new.png"), "Data/New.png");
    fs::rename(root / "Data/New.png", root / "Data/nEW.png");
    EXPECT_EQ(ResolvePath("data/new.png"), "Data/nEW.png");
}
