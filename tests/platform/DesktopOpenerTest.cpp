#include "kit/HeadlessTest.h"
#include "kit/ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

using DesktopOpenerTest = HeadlessTest;

TEST_F(DesktopOpenerTest, HeadlessRecordsRequestsAndAnswersAsTold) {
    OpenWithDesktop("play.url");
    OpenWithDesktop("mailto:someone@example.com");
    EXPECT_EQ(test::DesktopRequests(),
              (std::vector<std::string>{"play.url", "mailto:someone@example.com"}));
    test::SetYesNoAnswer(true);
    EXPECT_TRUE(AskYesNo("Fatal error", "Try again?"));
}

namespace {

// Our own children that ended and were not waited for.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string stat = ReadFile(entry.path() / "stat");
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(nameEnd + 2));
        char state = 0;
        int parent = 0;
        fields >> state >> parent;
        zombies += parent == ::getpid() && state == 'Z';
    }
    return zombies;
}

template <typename Condition> bool WaitFor(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

} // namespace

// A stand-in xdg-open on PATH writes the arguments it got, each ended by a zero byte.
TEST(DesktopOpenerSpawnTest, TargetArrivesAsOneArgumentAndTheChildIsReaped) {
    const ScratchFolder scratch;
    const fs::path folder = scratch.Path();
    const fs::path output = folder / "argv";
    scratch.Write("xdg-open", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" " +
                                  output.string() + "\n");
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string path = folder.string() + ":" + std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);

    const std::string target = "http://example.com/a b?x=\"1\"&y='2'; touch pwned; $(id) `id`";
    UseHeadless(false);
    OpenWithDesktop(target);
    UseHeadless(true);

    ASSERT_TRUE(WaitFor([&] { return fs::exists(output); }));
    EXPECT_EQ(ReadFile(output), target + '\0');
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
    EXPECT_FALSE(fs::exists("pwned"));
}
