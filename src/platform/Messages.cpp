/*
 * Hands queued messages to the game. On the desktop, pending SDL events are first translated into
 * the queue; headless, the idle handler plays the player's part when the queue is empty.
 */
#include "platform/HeadlessState.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/SdlEvents.h"

namespace platform {

bool PeekMessage(Message& message) {
    if (!IsHeadless()) {
        sdl::TranslatePendingEvents();
    }
    const auto taken = queue::Take(0);
    if (taken) {
        message = *taken;
    }
    return taken.has_value();
}

int GetMessage(WindowHandle window, Message& message) {
    for (;;) {
        if (!IsHeadless()) {
            sdl::TranslatePendingEvents();
        }
        if (const auto taken = queue::Take(window)) {
            message = *taken;
            return taken->kind == MessageKind::Quit ? 0 : 1;
        }
        if (IsHeadless()) {
            // A copy: the handler may replace itself.
            const auto idle = headless::Simulated().idleHandler;
            if (!idle) {
                message = {0, MessageKind::Quit, 0};
                return 0;
            }
            // The loop then looks in the queue again; a handler that posts nothing fitting is
            // simply called once more.
            idle();
        } else if (!sdl::WaitAndTranslateEvent()) {
            return -1;
        }
    }
}

void PostQuitMessage() {
    // Window 0 belongs to no window, so dropping a destroyed window's messages leaves the quit
    // queued.
    queue::Post({0, MessageKind::Quit, 0});
}

} // namespace platform
