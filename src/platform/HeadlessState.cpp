/*
 * Owns the one simulated desktop, created on first use.
 */
#include "platform/HeadlessState.h"

namespace platform::headless {

SimulatedDesktop& Simulated() {
    static SimulatedDesktop desktop;
    return desktop;
}

} // namespace platform::headless
