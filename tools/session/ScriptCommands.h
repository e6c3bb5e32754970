// The lines of a session script, split into words.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    int line;
    std::string verb;
    std::vector<std::string> args;
    std::string error; // what is wrong with the line as written; empty when nothing is
};

// Words are separated by blanks; a word in double quotes keeps its blanks and "#" signs.
// Blank lines and "#" comments are skipped.
std::vector<ScriptCommand> ReadScript(std::istream& in);

// A word that is a whole number, decimal or not, read to the precision of the game's widest
// reals (so that a dump's number compares equal to the value it printed); nothing for any
// other word.
std::optional<long double> NumberWord(const std::string& word);
