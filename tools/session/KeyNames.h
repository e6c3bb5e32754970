// Key and controller-button names a script may use, and their codes.
#pragma once

#include <string>

// A name such as "Escape", "Up", "F12", "A", "7", "LCtrl", or a decimal code; -1 if unknown.
int KeyCodeFromName(const std::string& name);

// A game controller's button: "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick",
// "RightStick", "LeftShoulder", "RightShoulder", "Up", "Down", "Left", "Right" (the d-pad), in any
// letter case; -1 if unknown.
int PadButtonFromName(const std::string& name);
