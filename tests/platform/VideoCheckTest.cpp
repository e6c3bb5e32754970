/*
 * Checks when the game refuses to start for want of a visible desktop, and what it then tells the
 * player. The two table tests call the decisions directly: MissingDesktop looks at the environment
 * alone, UnseenVideo also at the driver SDL started. The death tests then run the real backend in
 * child processes and compare the exit code and the error output.
 */
#include "platform/VideoCheck.h"

#include "platform/Platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;
using sdl::VideoEnvironment;

namespace {

// One start of the video: the environment, what came of it and the complaint expected. The
// environment's texts are, in order, DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER.
struct StartCase {
    VideoEnvironment environment;
    const char* driver; // what SDL started; nullptr: it failed
    std::string reason; // empty: the game goes on
};

// The sentence has no subject, because the program's name is put in front when it is printed, as
// the death tests show.
const char* const noDesktop =
    "needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are unset).";

std::string Described(const VideoEnvironment& environment) {
    return "DISPLAY=" + environment.display + " WAYLAND_DISPLAY=" + environment.waylandDisplay +
           " SDL_VIDEODRIVER=" + environment.videoDriver;
}

} // namespace

// A named driver is let through here even if it needs a display, as x11 does; whether it starts is
// left to the later check.
TEST(VideoCheckTest, WithoutDisplayVariablesOnlyANamedDriverMayStart) {
    const std::pair<VideoEnvironment, std::string> cases[] = {
        {{"", "", ""}, noDesktop},   {{":0", "", ""}, ""},  {{"", "wayland-0", ""}, ""},
        {{"", "", "offscreen"}, ""}, {{"", "", "x11"}, ""},
    };
    for (const auto& [environment, reason] : cases) {
        // No value means no objection, which value_or turns into the empty reason of the table.
        EXPECT_EQ(sdl::MissingDesktop(environment).value_or(""), reason) << Described(environment);
    }
}

// Offscreen and dummy run without showing a picture, so they count as a failure unless
// SDL_VIDEODRIVER names them. KMSDRM draws on the screen without a desktop and passes. The
// complaint names the driver if one was asked for, else the displays that were set, else the lack
// of both.
TEST(VideoCheckTest, DriversThatShowNothingOnlyWhenAskedFor) {
    const StartCase cases[] = {
        {{":0", "", ""}, "x11", ""},
        {{"", "wayland-0", ""}, "wayland", ""},
        {{":0", "wayland-0", ""}, "KMSDRM", ""},
        {{":5", "", ""}, "offscreen", "cannot reach the graphical desktop at DISPLAY=:5."},
        {{":5", "wayland-9", ""},
         "dummy",
         "cannot reach the graphical desktop at DISPLAY=:5 or WAYLAND_DISPLAY=wayland-9."},
        {{"", "wayland-9", ""},
         nullptr,
         "cannot reach the graphical desktop at WAYLAND_DISPLAY=wayland-9."},
        {{"", "", ""}, "offscreen", noDesktop},
        {{"", "", "offscreen"}, "offscreen", ""},
        {{":0", "", "dummy"}, "dummy", ""},
        {{"", "", "x11"}, nullptr, "cannot start the video driver SDL_VIDEODRIVER=x11 asks for."},
    };
    for (const auto& [environment, driver, reason] : cases) {
        EXPECT_EQ(sdl::UnseenVideo(environment, driver).value_or(""), reason)
            << Described(environment) << " started " << (driver ? driver : "nothing");
    }
}

// The real desktop backend, each in a child process that ends as the player would see it.
class DesktopVideoTest : public ::testing::Test {
  protected:
    // In this style the child runs the test program afresh up to the statement, instead of going
    // on from a fork of a process that may already have threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Meant for the child process: it changes the environment and leaves headless mode without
    // putting either back. Asking for the display size is what makes the backend start its video.
    static void StartVideo(const char* display, const char* videoDriver) {
        ::unsetenv("WAYLAND_DISPLAY");
        display ? ::setenv("DISPLAY", display, 1) : ::unsetenv("DISPLAY");
        videoDriver ? ::setenv("SDL_VIDEODRIVER", videoDriver, 1) : ::unsetenv("SDL_VIDEODRIVER");
        UseHeadless(false);
        PrimaryDisplaySize();
    }
};

TEST_F(DesktopVideoTest, WithoutADisplaySaysSoOnOneLineAndFails) {
    // The pattern is matched against the child's error output and is anchored at both ends, so an
    // extra line would fail the test.
    EXPECT_EXIT(StartVideo(nullptr, nullptr), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^platform_tests needs a graphical desktop, and none was found \\(DISPLAY and "
                "WAYLAND_DISPLAY are unset\\)\\.\n$");
}

TEST_F(DesktopVideoTest, ADriverThatCannotStartIsNamedOnOneLineAndFails) {
    EXPECT_EXIT(StartVideo(nullptr, "x11"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^platform_tests cannot start the video driver SDL_VIDEODRIVER=x11 asks for\\.\n$");
}

// StartVideo has to return for the exit code to be 0, since a refused driver would end the child
// with EXIT_FAILURE first. The empty pattern accepts any error output.
TEST_F(DesktopVideoTest, OffscreenWhenAskedForByName) {
    EXPECT_EXIT(
        {
            StartVideo(nullptr, "offscreen");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
