/*
 * Keeps each window's hot keys in its window record and holds SDL's keyboard grab for as long as
 * any are registered.
 */
#include "platform/Platform.h"
#include "platform/WindowList.h"

#include <SDL.h>

namespace platform {

bool RegisterHotKey(WindowHandle handle, int id, int directInputKey) {
    auto* window = windows::Find(handle);
    if (!window) {
        return false;
    }
    // Registering an id again replaces its key, so an id appears at most once.
    std::erase_if(window->hotKeys, [id](const auto& hotKey) { return hotKey.id == id; });
    window->hotKeys.push_back({id, directInputKey});
    // With the keyboard grabbed, the window manager does not see Alt+Tab or Alt+F4.
    if (window->native) {
        SDL_SetWindowKeyboardGrab(window->native, SDL_TRUE);
    }
    return true;
}

void UnregisterHotKey(WindowHandle handle, int id) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    std::erase_if(window->hotKeys, [id](const auto& hotKey) { return hotKey.id == id; });
    // The grab serves all the window's hot keys, so only removing the last releases it.
    if (window->native && window->hotKeys.empty()) {
        SDL_SetWindowKeyboardGrab(window->native, SDL_FALSE);
    }
}

} // namespace platform
