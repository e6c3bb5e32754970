// A scripted session runs the real game headless from a small text script and prints what
// happened. The script format is described in the README ("Scripted sessions").
#pragma once

#include <iosfwd>
#include <string>

// Runs the game from the current folder (which holds "data" and "sound") until the script
// stops it or the game ends. Returns false when the script has an error (reported on `out`).
bool RunSession(std::istream& script, std::ostream& out);
