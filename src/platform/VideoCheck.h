// The desktop backend shows the game in a window of the player's graphical desktop (X11 or
// Wayland). Without one, SDL would fall back to a driver that draws into memory only (offscreen,
// dummy) and the game would run unseen for ever; such a driver is used only when SDL_VIDEODRIVER
// names it.
#pragma once

#include <optional>
#include <string>

namespace platform::sdl {

// The variables that decide where SDL shows its windows; empty when unset.
struct VideoEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string videoDriver;    // SDL_VIDEODRIVER

    static VideoEnvironment Current();
};

// Before SDL starts its video: why there is no desktop to show the game on, or nothing.
std::optional<std::string> MissingDesktop(const VideoEnvironment& environment);
// After SDL started its video with `driver` (nullptr: it could not start): why the player would
// not see the game, or nothing.
std::optional<std::string> UnseenVideo(const VideoEnvironment& environment, const char* driver);

// Prints the program's name and the reason as one line on standard error and ends the program
// with a failure status.
[[noreturn]] void GiveUp(const std::string& reason);

} // namespace platform::sdl
