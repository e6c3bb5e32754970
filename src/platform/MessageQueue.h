// The messages posted for our windows, oldest first, in both backends.
#pragma once

#include "platform/Platform.h"

#include <optional>

namespace platform::queue {

void Post(const Message& message);
// Removes and returns the oldest message for the window (0: any window) or the oldest quit.
std::optional<Message> Take(WindowHandle window);
// A destroyed window's messages go with it.
void DropWindow(WindowHandle window);
void Clear();

} // namespace platform::queue
