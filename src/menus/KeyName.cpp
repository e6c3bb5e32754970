/*
 * Turns a key code into its printed name by searching a table of runs of consecutive codes. A run
 * stores only its first code, so a name's place in the row is its distance from that code: Q plus
 * 2 gives E.
 */
#include "menus/KeyName.h"

#include "platform/KeyCodes.h"

#include <array>

namespace {

struct TKeyRange {
    std::uint16_t First;
    std::array<const char*, 10> Names; // consecutive codes from First; nullptr ends the range
};

constexpr std::array<TKeyRange, 9> KeyRanges{{
    {key::Escape, {"ESCAPE"}},
    {key::Digit1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
    {key::Minus, {"-", "=", "BACKSPACE", "TAB"}},
    {key::Q, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"}},
    {key::LeftBracket, {"[", "]"}},
    {key::A, {"A", "S", "D", "F", "G", "H", "J", "K", "L"}},
    {key::Z, {"Z", "X", "C", "V", "B", "N", "M"}},
    {key::F1, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"}},
    {key::F11, {"F11", "F12"}},
}};

} // namespace

std::string KeyName(std::uint16_t Code) {
    for (const TKeyRange& range : KeyRanges) {
        const int offset = Code - range.First;
        // A code below First gives a negative offset. Unfilled places in a short row are null and
        // must not become a string; the search simply goes on to the next row.
        if (offset >= 0 && offset < static_cast<int>(range.Names.size()) &&
            range.Names[static_cast<std::size_t>(offset)] != nullptr) {
            return range.Names[static_cast<std::size_t>(offset)];
        }
    }
    return "";
}
