/*
 * A single first-in, first-out queue shared by all windows, from which messages can be taken out
 * of turn by window.
 */
#include "platform/MessageQueue.h"

#include <algorithm>
#include <deque>

namespace platform::queue {

namespace {
std::deque<Message> messages;
}

void Post(const Message& message) {
    messages.push_back(message);
}

std::optional<Message> Take(WindowHandle window) {
    auto found = std::find_if(messages.begin(), messages.end(), [window](const Message& m) {
        // A quit matches whichever window is asked for, so waiting on one window still ends.
        return window == 0 || m.window == window || m.kind == MessageKind::Quit;
    });
    if (found == messages.end()) {
        return std::nullopt;
    }
    Message message = *found;
    messages.erase(found);
    return message;
}

void DropWindow(WindowHandle window) {
    std::erase_if(messages, [window](const Message& m) { return m.window == window; });
}

void Clear() {
    messages.clear();
}

} // namespace platform::queue
