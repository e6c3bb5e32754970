/*
 * Turns the window manager's reports on focus and iconifying into Activate and ActivateApp
 * messages. The flags in each window's entry decide whether a report is news, so a repeated one
 * posts nothing. ActivateApp is posted only when the first window becomes active or the last one
 * stops being so.
 */
#include "platform/Activation.h"

#include "platform/MessageQueue.h"
#include "platform/WindowList.h"

#include <algorithm>

namespace platform::activation {

namespace {

// A window manager that has not iconified the window by then never will (there may be none).
constexpr std::uint32_t minimiseConfirmationMs = 500;

// Asking also ends an overdue wait: 300 ms after the request the answer is still true, from 500 ms
// on the flag is cleared.
bool AwaitingMinimise(windows::WindowEntry& window) {
    if (window.minimisePending && TickCount() - window.minimiseAskedAt >= minimiseConfirmationMs) {
        window.minimisePending = false;
    }
    return window.minimisePending;
}

bool AnyWindowActive() {
    const auto& all = windows::All();
    return std::any_of(all.begin(), all.end(), [](const auto& w) { return w.active; });
}

} // namespace

void FocusGained(WindowHandle handle) {
    auto* window = windows::Find(handle);
    // An iconified window comes back through Restored; focus it gets meanwhile is the window
    // manager's passing attention.
    if (!window || window->active || window->minimised || AwaitingMinimise(*window)) {
        return;
    }
    // Must be read before this window is marked active, or the answer would be true every time.
    const bool appWasActive = AnyWindowActive();
    window->active = true;
    if (!appWasActive) {
        queue::Post({handle, MessageKind::ActivateApp, 1});
    }
    queue::Post({handle, MessageKind::Activate, 1});
}

void FocusLost(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window || !window->active) {
        return;
    }
    window->active = false;
    queue::Post({handle, MessageKind::Activate, 0});
    // Asked after the flag is cleared, so this window no longer counts.
    if (!AnyWindowActive()) {
        queue::Post({handle, MessageKind::ActivateApp, 0});
    }
}

void Minimised(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window) {
        return;
    }
    window->minimised = true;
    // The request is now confirmed, so a later Restored need not wait out the delay.
    window->minimisePending = false;
    FocusLost(handle);
}

void Restored(WindowHandle handle) {
    auto* window = windows::Find(handle);
    if (!window || !window->minimised || AwaitingMinimise(*window)) {
        return;
    }
    // Cleared first, because FocusGained ignores a window that is still marked minimised.
    window->minimised = false;
    FocusGained(handle);
}

void MinimiseAsked(WindowHandle handle) {
    if (auto* window = windows::Find(handle)) {
        // Until Minimised confirms it or the time runs out, focus gained by this window is
        // ignored.
        window->minimisePending = true;
        window->minimiseAskedAt = TickCount();
    }
}

} // namespace platform::activation
