/*
 * Decides from three environment variables and the driver SDL chose whether the player can see the
 * game. Current takes a snapshot of the variables; MissingDesktop judges it alone before SDL
 * starts, and UnseenVideo judges it again with the driver's name afterwards. Both return a reason
 * or nothing, and GiveUp turns a reason into the program's last line.
 */
#include "platform/VideoCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::sdl {

namespace {

// SDL's video drivers that show nothing on the screen.
constexpr std::string_view memoryOnlyDrivers[] = {"offscreen", "dummy", "evdev"};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // one.
    return value ? value : "";
}

// "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", or both, joined by "or".
std::string DesktopAddress(const VideoEnvironment& environment) {
    std::string address;
    if (!environment.display.empty()) {
        address = "DISPLAY=" + environment.display;
    }
    if (!environment.waylandDisplay.empty()) {
        address += (address.empty() ? "" : " or ");
        address += "WAYLAND_DISPLAY=" + environment.waylandDisplay;
    }
    return address;
}

} // namespace

VideoEnvironment VideoEnvironment::Current() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("SDL_VIDEODRIVER")};
}

std::optional<std::string> MissingDesktop(const VideoEnvironment& environment) {
    // A named driver counts as enough here, even with no desktop: the player asked for it, and
    // UnseenVideo later tells whether it started.
    if (!environment.videoDriver.empty() || !environment.display.empty() ||
        !environment.waylandDisplay.empty()) {
        return std::nullopt;
    }
    return "needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are "
           "unset).";
}

std::optional<std::string> UnseenVideo(const VideoEnvironment& environment, const char* driver) {
    if (!environment.videoDriver.empty()) {
        if (driver) {
            return std::nullopt;
        }
        return "cannot start the video driver SDL_VIDEODRIVER=" + environment.videoDriver +
               " asks for.";
    }
    if (const auto missing = MissingDesktop(environment)) {
        return missing;
    }
    // The null test comes first because the search compares driver as text. A real desktop address
    // with the driver "dummy" still ends in the message below.
    if (driver && std::ranges::find(memoryOnlyDrivers, driver) == std::end(memoryOnlyDrivers)) {
        return std::nullopt;
    }
    return "cannot reach the graphical desktop at " + DesktopAddress(environment) + ".";
}

void GiveUp(const std::string& reason) {
    // Works on a copy in which line breaks become spaces, so "a\nb" prints as "a b".
    std::string line = reason;
    std::ranges::replace_if(
        line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::fprintf(stderr, "%s %s\n", program_invocation_short_name, line.c_str());
    std::exit(EXIT_FAILURE);
}

} // namespace platform::sdl
