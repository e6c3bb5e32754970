/*
 * Lets a test play the desktop's part around the headless backend. Most setters write straight
 * into the one Simulated() state, while the window calls change the entry that windows::Find
 * returns and report focus or restore events to activation. The readers hand back copies, so a
 * test can keep a result while the window list changes. ResetHeadless starts from nothing again:
 * simulated state, windows and queued messages go together.
 */
#include "platform/Activation.h"
#include "platform/HeadlessState.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/WindowList.h"

#include <cmath>

namespace platform::test {

using headless::Simulated;

void ResetHeadless() {
    Simulated() = {};
    windows::Clear();
    queue::Clear();
}

// Also forgets the drift gathered so far, so that the clock stands exactly at counter.
void SetClock(std::int64_t counter) {
    Simulated().clock = counter;
    Simulated().drifted = 0;
}

void AdvanceClock(double seconds) {
    // Rounds to the nearest tick and adds to the clock; a negative number of seconds would turn it
    // back.
    Simulated().clock += std::llround(seconds * static_cast<double>(headless::ClockFrequency));
}

void SetClockReadDrift(std::int64_t microseconds) {
    Simulated().readDrift = microseconds;
}

void PostWindowMessage(WindowHandle window, MessageKind kind, int wParam) {
    queue::Post({window, kind, wParam});
}

void SetCursorPos(int x, int y) {
    Simulated().cursorX = x;
    Simulated().cursorY = y;
}

void SetDisplaySize(int width, int height) {
    Simulated().display = {width, height};
}

void ResizeWindow(WindowHandle handle, int width, int height) {
    // The top left corner stays: a left edge of 10 and a width of 640 put the right edge at 650.
    // An unknown handle changes nothing.
    if (auto* window = windows::Find(handle)) {
        window->client.right = window->client.left + width;
        window->client.bottom = window->client.top + height;
    }
}

void SetYesNoAnswer(bool yes) {
    Simulated().yesNoAnswer = yes;
}

std::vector<std::string> DesktopRequests() {
    return Simulated().desktopRequests;
}

std::vector<WindowState> Windows() {
    std::vector<WindowState> states;
    for (const auto& w : windows::All()) {
        std::vector<int> hotKeys;
        for (const auto& hotKey : w.hotKeys) {
            hotKeys.push_back(hotKey.id);
        }
        states.push_back(
            {w.handle, w.className, w.title, w.client, w.visible, w.minimised, w.active, hotKeys});
    }
    return states;
}

bool SystemCursorShown() {
    return Simulated().cursorShown;
}

void SetIdleHandler(std::function<void()> handler) {
    Simulated().idleHandler = std::move(handler);
}

void RestoreWindow(WindowHandle handle) {
    if (auto* window = windows::Find(handle)) {
        window->visible = true;
        activation::Restored(handle);
    }
}

void LookAway(WindowHandle handle) {
    if (auto* window = windows::Find(handle)) {
        // Marked active first, so that the loss starts from a focused window whatever came before.
        window->active = true;
        activation::FocusLost(handle);
    }
}

void LookBack(WindowHandle handle) {
    const auto* window = windows::Find(handle);
    // A minimised window comes back by being restored, the others by gaining the focus.
    if (window && window->minimised) {
        RestoreWindow(handle);
    } else {
        activation::FocusGained(handle);
    }
}

} // namespace platform::test
