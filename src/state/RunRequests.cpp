/*
 * Holds restart requests as shared flags; nothing here clears them.
 */
#include "state/RunRequests.h"

TRunRequests RunRequests;

void SetRestartRequest(std::int32_t value) {
    RunRequests.RestartRequested = value;
}

void RequestDisplayModeChange() {
    RunRequests.DisplayModeChange = true;
    SetRestartRequest(-1);
}
