// Waiting, in real time and with a limit, for a submission worker's outcome.
#pragma once

#include "records/ConnThrd.h"

#include <chrono>
#include <thread>

// The outcome the worker handed over, None when the limit passed first.
inline TSubmissionOutcome WaitForOutcome(ConnThrd& worker, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!worker.OutcomeReady() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return worker.TakeOutcome();
}
