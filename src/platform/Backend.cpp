/*
 * Holds the process-wide switch between the desktop and headless backends.
 */
#include "platform/Platform.h"

namespace platform {

namespace {
bool headless = false;
}

void UseHeadless(bool useHeadless) {
    headless = useHeadless;
}

bool IsHeadless() {
    return headless;
}

} // namespace platform
