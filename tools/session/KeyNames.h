// Key names a script may use, and their DirectInput codes.
#pragma once

#include <string>

// A name such as "Escape", "Up", "F12", "A", "7", "LCtrl", or a decimal code; -1 if unknown.
int KeyCodeFromName(const std::string& name);
