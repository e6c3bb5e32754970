#include "platform/SdlEvents.h"

#include "platform/Activation.h"
#include "platform/Controllers.h"
#include "platform/KeyCodes.h"
#include "platform/MessageQueue.h"
#include "platform/VideoCheck.h"
#include "platform/WindowList.h"

#include <SDL.h>
#include <cstdlib>

namespace platform::sdl {

namespace {

// The only keys the game registers as hot keys.
int DirectInputKeyOf(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_TAB:
        return key::Tab;
    case SDL_SCANCODE_F4:
        return key::F4;
    default:
        return 0;
    }
}

bool OnlyAltHeld(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) && !(modifiers & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI));
}

const windows::HotKey* HotKeyFor(const windows::WindowEntry& window, int directInputKey) {
    for (const auto& hotKey : window.hotKeys) {
        if (hotKey.directInputKey == directInputKey) {
            return &hotKey;
        }
    }
    return nullptr;
}

void TranslateKeyDown(const SDL_KeyboardEvent& key) {
    const auto* window = windows::FindBySdlId(key.windowID);
    if (!window || key.repeat || !OnlyAltHeld(key.keysym.mod)) {
        return;
    }
    if (const auto* hotKey = HotKeyFor(*window, DirectInputKeyOf(key.keysym.scancode))) {
        queue::Post({window->handle, MessageKind::HotKey, hotKey->id});
    }
}

// A window manager that kept Alt+F4 for itself (the keyboard grab failed) turns it into a close
// request; while Alt+F4 is a hot key, a close request with Alt held is that hot key.
void TranslateCloseRequest(const windows::WindowEntry& window) {
    const auto* hotKey = HotKeyFor(window, key::F4);
    if (hotKey && OnlyAltHeld(static_cast<Uint16>(SDL_GetModState()))) {
        queue::Post({window.handle, MessageKind::HotKey, hotKey->id});
    } else {
        queue::Post({window.handle, MessageKind::Close, 0});
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    const auto* window = windows::FindBySdlId(event.windowID);
    if (!window) {
        return;
    }
    const WindowHandle handle = window->handle;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        activation::FocusGained(handle);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
        activation::FocusLost(handle);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        activation::Minimised(handle);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        activation::Restored(handle);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        queue::Post({handle, MessageKind::Paint, 0});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        TranslateCloseRequest(*window);
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
        TranslateKeyDown(event.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_QUIT: // a signal asked the program to end
        for (const auto& window : windows::All()) {
            queue::Post({window.handle, MessageKind::Close, 0});
        }
        break;
    default:
        break;
    }
}

// SDL opens an X input method for composed text, and libX11 then reads the locale's whole
// Compose table: some 10 ms before the first frame. The game reads keys, never composed text, so
// unless the player names a table of their own, the input method gets an empty one. The variable
// is gone again before anything else starts, so programs the game opens never see it.
class EmptyComposeTable {
  public:
    EmptyComposeTable() : set_(std::getenv(ComposeFileVariable) == nullptr) {
        if (set_) {
            setenv(ComposeFileVariable, "/dev/null", 1);
        }
    }
    ~EmptyComposeTable() {
        if (set_) {
            unsetenv(ComposeFileVariable);
        }
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

  private:
    static constexpr const char* ComposeFileVariable = "XCOMPOSEFILE";
    bool set_;
};

} // namespace

void EnsureVideo() {
    static bool started = false;
    if (started) {
        return;
    }
    const VideoEnvironment environment = VideoEnvironment::Current();
    if (const auto reason = MissingDesktop(environment)) {
        GiveUp(*reason);
    }
    // Our windows come and go with engine restarts; closing one never quits by itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const bool ready = [] {
        const EmptyComposeTable composeTable;
        return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }();
    if (const auto reason =
            UnseenVideo(environment, ready ? SDL_GetCurrentVideoDriver() : nullptr)) {
        GiveUp(*reason);
    }
    started = true;
    StartControllers();
}

void TranslatePendingEvents() {
    EnsureVideo();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event);
    }
}

bool WaitAndTranslateEvent() {
    EnsureVideo();
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
        return false;
    }
    Translate(event);
    return true;
}

} // namespace platform::sdl
