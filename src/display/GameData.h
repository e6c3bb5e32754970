// Where the game's data lies, for the programs that read it: the game and the score server's
// checker.
#pragma once

// Makes the folder that holds the level file the game's folder: the executable's own folder (the
// build's run folder) or the installed data relative to it. When neither holds it, says so on
// standard error in one line that starts with `programName`, and returns false.
bool UseGameFolder(const char* programName);
