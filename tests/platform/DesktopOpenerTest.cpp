#include "kit/HeadlessTest.h"
#include "kit/ScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

// Our own children, running or ended and not waited for: none once the opener is reaped. (A
// count of zombies alone is 0 too while the child still runs.)
int Children() {
    int children = 0;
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
        children += parent == ::getpid();
    }
    return children;
}

template <typename Condition> bool WaitFor(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

} // namespace

// A stand-in xdg-open first on PATH, for as long as the test runs.
class DesktopOpenerSpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedPath = std::getenv("PATH");
        const std::string path = folder.string() + ":" + savedPath;
        ::setenv("PATH", path.c_str(), 1);
    }

    void TearDown() override { ::setenv("PATH", savedPath.c_str(), 1); }

    // The stand-in runs `body`, then writes the arguments it got, each ended by a zero byte, to
    // Output() at once.
    void WriteOpener(const std::string& body) {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\n"
               << body << "printf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" " << Output()
               << "\n";
        script.close();
        fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    }

    fs::path Output() const { return folder / "argv"; }

    static void Open(const std::string& target) {
        UseHeadless(false);
        OpenWithDesktop(target);
        UseHeadless(true);
    }

    const ScratchFolder scratch;
    const fs::path folder = scratch.Path();
    std::string savedPath;
};

TEST_F(DesktopOpenerSpawnTest, TargetArrivesAsOneArgumentAndTheChildIsReaped) {
    WriteOpener("");
    const std::string target = "http://example.com/a b?x=\"1\"&y='2'; touch pwned; $(id) `id`";
    Open(target);

    ASSERT_TRUE(WaitFor([&] { return fs::exists(Output()); }));
    EXPECT_EQ(ReadFile(Output()), target + '\0');
    EXPECT_TRUE(WaitFor([] { return Children() == 0; }));
    EXPECT_FALSE(fs::exists("pwned"));
}

namespace {

// Standard output and error of this process go to a file until the end of the scope.
class CapturedTerminal {
  public:
    explicit CapturedTerminal(const fs::path& file) {
        std::fflush(nullptr);
        const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            saved[fd] = ::dup(fd);
            ::dup2(capture, fd);
        }
        ::close(capture);
    }
    ~CapturedTerminal() {
        std::fflush(nullptr);
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            ::dup2(saved[fd], fd);
            ::close(saved[fd]);
        }
    }
    CapturedTerminal(const CapturedTerminal&) = delete;
    CapturedTerminal& operator=(const CapturedTerminal&) = delete;

  private:
    int saved[3] = {-1, -1, -1};
};

} // namespace

// As xdg-open does when it finds no browser: complain on both outputs. The stand-in also notes
// where its standard streams lead.
TEST_F(DesktopOpenerSpawnTest, WhatTheOpenerSaysStaysOffTheGamesTerminal) {
    const fs::path streams = folder / "streams";
    WriteOpener("echo 'opener: said on stdout'\necho 'opener: said on stderr' >&2\n"
                "leads=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                "echo \"$leads\" > " +
                streams.string() + "\n");
    const fs::path terminal = folder / "terminal";
    {
        CapturedTerminal captured(terminal);
        Open("play.url");
        WaitFor([&] { return fs::exists(Output()); });
        WaitFor([] { return Children() == 0; });
    }
    ASSERT_TRUE(fs::exists(Output()));
    EXPECT_EQ(ReadFile(terminal), "");
    EXPECT_EQ(ReadFile(streams), "/dev/null\n/dev/null\n/dev/null\n");
}
