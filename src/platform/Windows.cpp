/*
 * Creates, shows, hides, measures and destroys the game's windows for both backends. Each call
 * looks the window up by handle and then branches on its native pointer: without one the change is
 * made in the entry and reported to activation at once, with one SDL is asked and its events bring
 * the result later. An unknown handle does nothing or gives an empty result.
 */
#include "platform/Activation.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/SdlEvents.h"
#include "platform/VideoCheck.h"
#include "platform/WindowList.h"

#include <SDL.h>

namespace platform {

namespace {

// Used until the window manager tells us the real height of its title bars.
constexpr int fallbackCaptionHeight = 24;

// Returns the handle of the oldest window that matches, since the list is in order of creation; 0
// when none does.
template <typename Predicate> WindowHandle FindWindowWhere(Predicate matches) {
    for (const auto& window : windows::All()) {
        if (matches(window)) {
            return window.handle;
        }
    }
    return 0;
}

Rect ClientRect(const windows::WindowEntry& window) {
    // The stored rectangle serves only windows without a native one; for the others SDL is asked
    // afresh each time, as the player may have moved or resized them.
    if (!window.native) {
        return window.client;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window.native, &x, &y);
    SDL_GetWindowSize(window.native, &width, &height);
    return {x, y, x + width, y + height};
}

} // namespace

WindowHandle CreateGameWindow(const std::string& className, const std::string& title, int left,
                              int top, int width, int height) {
    windows::WindowEntry entry;
    entry.className = className;
    entry.title = title;
    entry.client = {left, top, left + width, top + height};
    if (!IsHeadless()) {
        // SDL video must be running before a window can be created, and this may be the first call
        // that needs it.
        sdl::EnsureVideo();
        // Created hidden, which agrees with the entry's visible = false until one of the show
        // calls changes both.
        entry.native = SDL_CreateWindow(title.c_str(), left, top, width, height,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!entry.native) {
            sdl::GiveUp(std::string("cannot open its window: ") + SDL_GetError());
        }
        SDL_SetWindowMinimumSize(entry.native, SmallestWindowWidth, SmallestWindowHeight);
    }
    return windows::Add(std::move(entry)).handle;
}

void DestroyGameWindow(WindowHandle handle) {
    // The native window goes first, while the entry that holds its pointer still exists. Remove
    // and DropWindow then run for a headless window too.
    if (auto* window = windows::Find(handle); window && window->native) {
        SDL_DestroyWindow(window->native);
    }
    windows::Remove(handle);
    queue::DropWindow(handle);
}

WindowHandle FindWindowByTitle(const std::string& title) {
    return FindWindowWhere([&](const auto& window) { return window.title == title; });
}

WindowHandle FindWindowByClass(const std::string& className) {
    return FindWindowWhere([&](const auto& window) { return window.className == className; });
}

// The headless backend plays the window manager itself, at once; the desktop one reports
// through SDL window events later.
void MinimiseWindow(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    if (!window->native) {
        activation::Minimised(handle);
        return;
    }
    // Noted before SDL is asked, so that the request is on record by the time the window event
    // that answers it is translated.
    activation::MinimiseAsked(handle);
    SDL_MinimizeWindow(window->native);
}

void HideWindow(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    // Set for both backends here, since the hidden event from SDL is only passed on as a loss of
    // focus.
    window->visible = false;
    if (!window->native) {
        activation::FocusLost(handle);
        return;
    }
    SDL_HideWindow(window->native);
}

void ShowWindowMinimised(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    window->visible = true;
    if (!window->native) {
        activation::Minimised(handle);
        return;
    }
    activation::MinimiseAsked(handle);
    // A hidden window has to be shown before it can be iconified.
    SDL_ShowWindow(window->native);
    SDL_MinimizeWindow(window->native);
}

void ShowWindowNormal(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    window->visible = true;
    // Showing the window normally cancels a minimise request that the desktop has not confirmed
    // yet.
    window->minimisePending = false;
    if (!window->native) {
        window->minimised = false;
        activation::FocusGained(handle);
        return;
    }
    // Shown, then brought back from the icon, then raised: each step needs the one before it to
    // have an effect on a hidden or minimised window.
    SDL_ShowWindow(window->native);
    SDL_RestoreWindow(window->native);
    SDL_RaiseWindow(window->native);
}

Rect WindowRect(WindowHandle handle) {
    const auto* window = windows::Find(handle);
    if (!window) {
        return {0, 0, 0, 0};
    }
    Rect rect = ClientRect(*window);
    // The client area grows upwards by the title bar only, not by the side borders: a client top
    // of 100 under a bar of 24 gives 76.
    rect.top -= CaptionHeight();
    return rect;
}

// The title bar of the first window whose frame the window manager reports; the last one seen
// stays valid when no window is shown.
int CaptionHeight() {
    static int known = fallbackCaptionHeight;
    for (const auto& window : windows::All()) {
        int top = 0;
        // A height of 0 is passed over like a failed query, so a window without a reported frame
        // does not replace the last known height.
        if (window.native &&
            SDL_GetWindowBordersSize(window.native, &top, nullptr, nullptr, nullptr) == 0 &&
            top > 0) {
            known = top;
            break;
        }
    }
    return known;
}

FrameExtents WindowFrame(WindowHandle handle) {
    FrameExtents frame{0, 0, 0, 0};
    const auto* window = windows::Find(handle);
    if (window && window->native &&
        SDL_GetWindowBordersSize(window->native, &frame.top, &frame.left, &frame.bottom,
                                 &frame.right) != 0) {
        // Clears whatever a failed query left in the fields, so the caller gets either the whole
        // frame or none.
        frame = {0, 0, 0, 0};
    }
    return frame;
}

SDL_Window* NativeWindow(WindowHandle handle) {
    const auto* window = windows::Find(handle);
    return window ? window->native : nullptr;
}

} // namespace platform
