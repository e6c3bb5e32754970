// The lines of a session script, split into words.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ScriptCommand {
    int line;
    std::string verb;
    std::vector<std::string> args;
};

// Blank lines and "#" comments are skipped; words are separated by blanks.
std::vector<ScriptCommand> ReadScript(std::istream& in);
