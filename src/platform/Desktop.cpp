#include "platform/HeadlessState.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

bool Spawn(const char* program, const std::string& argument, pid_t& child) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so a Ctrl+C for the game does not reach the browser, and no signal
    // blocked by the game's threads stays blocked in it.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    // Away from the game's terminal: what the opener or the browser says (no browser found, its
    // own warnings) is not the game's to show, and a browser for the terminal must not read the
    // player's keys.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
    const int error = posix_spawnp(&child, program, &files, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        SDL_Log("Cannot start %s: %s", program, std::strerror(error));
    }
    return error == 0;
}

} // namespace

void OpenWithDesktop(const std::string& target) {
    if (IsHeadless()) {
        headless::Simulated().desktopRequests.push_back(target);
        return;
    }
    pid_t child = 0;
    if (!Spawn("xdg-open", target, child)) {
        return;
    }
    // xdg-open may stay until the browser ends; it is waited for aside, so it leaves no zombie
    // and no other child process of the game is reaped by mistake.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool AskYesNo(const std::string& caption, const std::string& text) {
    if (IsHeadless()) {
        return headless::Simulated().yesNoAnswer;
    }
    enum Answer { No, Yes };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Yes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, No, "No"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, caption.c_str(), text.c_str(),
                                 SDL_arraysize(buttons), buttons, nullptr};
    int pressed = No;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        SDL_Log("Cannot ask \"%s\": %s", text.c_str(), SDL_GetError());
        return false;
    }
    return pressed == Yes;
}

} // namespace platform
