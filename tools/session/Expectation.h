// The "expect" lines of a session script: a dump field, or how often an item stands in one of
// the dump's lists, must compare with a value as written.
#pragma once

#include "StateDump.h"

#include <optional>
#include <string>
#include <vector>

// The words after "expect", checked against the game now: nothing when they hold, otherwise
// what was expected and what was found (or what is wrong with the words).
std::optional<std::string> CheckExpectation(const std::vector<std::string>& words,
                                            const StateDump& dump);
