// Reading keys for the menus: presses, the held modifiers and the typing of short texts.
#pragma once

#include "platform/KeyCodes.h"
#include "state/StoredFiles.h"

#include <cstdint>
#include <string>

// A set of modifiers: Shift 1, Alt 2, Ctrl 4.
using TModifierSet = std::uint8_t;
TModifierSet HeldModifiers();
TModifierSet WantedModifiers(const TSettings& settings); // the boss key's
bool ShiftHeld();
// "CTRL+", "ALT+", "SHIFT+" in this order, for those in the set.
std::string ModifierPrefix(TModifierSet set);

// Pressed since the last frame, on the keyboard or as the controller's stand-in (PadKeys.h);
// each press is taken once.
bool Pressed(int code);
// The first key pressed this frame, searching the codes upward, leaving out Shift, Ctrl and
// Alt; 0 for none.
int FindPressedKey();

// Text entry: a letter key appends its letter (upper case with Shift) while the text is
// shorter than 10; Backspace removes the last letter. Other keys type nothing.
void TypeKey(TShortString& text, int code);
