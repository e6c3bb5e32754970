/*
 * Checks where the player's own folder is placed and how it is made. The path tests change the
 * environment through a scoped guard, so that each case starts from the values the process had,
 * and the folder tests work inside a scratch folder.
 */
#include "kit/ScratchFolder.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets an environment variable (or removes it) for the test's length.
class Variable {
  public:
    // The old value is copied before the change, because the pointer getenv returns may not
    // outlive setenv. A null value removes the variable, which is a different case from setting it
    // to an empty text.
    Variable(const char* name, const char* value) : Name(name) {
        if (const char* old = std::getenv(name)) {
            Old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty Old means the variable was not set before, so it is removed again.
    ~Variable() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // Kept as a pointer, not a copy: the name must outlive the guard, as the string literals used
    // here do.
    const char* Name;
    std::optional<std::string> Old;
};

// XDG_DATA_HOME counts only when it is an absolute path. Unset, empty or relative, it gives way to
// .local/share below HOME.
TEST(PlayerFolderPath, FromXdgDataHomeElseTheHome) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/scratch/data", "/scratch/home", "/scratch/data/brellomantikor"},
        {nullptr, "/scratch/home", "/scratch/home/.local/share/brellomantikor"},
        {"", "/scratch/home", "/scratch/home/.local/share/brellomantikor"},
        {"relative/data", "/scratch/home", "/scratch/home/.local/share/brellomantikor"},
    };
    for (const auto& c : cases) {
        const Variable data("XDG_DATA_HOME", c.xdgDataHome);
        const Variable home("HOME", c.home);
        EXPECT_EQ(platform::PlayerFolderFromEnvironment("brellomantikor"), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

// Both missing levels, a and then b, are made in one call, and b is open to its owner alone. A
// folder that exists already is a success; a file in the place of a parent is a failure, with the
// cause left in errno.
TEST(PlayerFolderPath, IsMadeForThePlayerAlone) {
    ScratchFolder scratch;
    const std::filesystem::path folder = scratch.Path() / "a/b";
    ASSERT_TRUE(platform::MakePrivateFolder(folder.string()));
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(platform::MakePrivateFolder(folder.string())); // already there
    scratch.Write("file", "x");
    EXPECT_FALSE(platform::MakePrivateFolder((scratch.Path() / "file/c").string()));
    EXPECT_EQ(errno, ENOTDIR);
}

} // namespace
