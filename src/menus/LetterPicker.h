// Typing a short text with a game controller, one letter at a time: a cursor stands on a letter,
// or on the free place after the last one while the text is shorter than 10.
#pragma once

#include <string>

enum class TPick {
    Next,     // the letter under the cursor becomes the next one (A ... Z, a ... z, then A)
    Previous, // or the one before
    Left,     // the cursor moves one place
    Right,
    Erase, // the letter under the cursor goes; on the free place, the last letter goes
};

// The cursor's place when it is first used: the free place (or the last letter of a full text).
int FirstPickPlace(const std::string& text);
// On the free place, Next and Previous put down A and z.
void PickLetter(std::string& text, int& cursor, TPick pick);
