// Steps for the score screens' scripts: keys pressed in the same frame, a record entered, and
// real-time waits for a running submission while the game goes on drawing frames.
#pragma once

#include "kit/Cases.h"
#include "kit/EngineWatch.h"
#include "kit/PlayScript.h"
#include "kit/StoredBytes.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

TStep TapTogether(int first, int second);

// The game ends with `score`; the name entry opens, the name and the country are filled in and
// OK is chosen with the keyboard: the send dialog is up (state 23).
std::vector<TStep> EnterRecord(std::int32_t score, const std::string& name,
                               const std::string& country);

// Lets frames run, each after a pause of a few milliseconds, until the submission has ended
// (state 25 is left) or `limit` has passed. What the wait saw is left in LastWait.
struct TWaitReport {
    std::chrono::steady_clock::duration Took{};
    long Frames = 0;            // frames that ran while the submission was on its way
    bool SawPleaseWait = false; // "Please wait..." was printed during the wait
};
extern TWaitReport LastWait;
std::vector<TStep> UntilSendEnds(std::chrono::seconds limit);

std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts);

// The texts printed in the last frame contain `text`.
bool Printed(const std::string& text);
