#include "menus/KeyName.h"

#include <array>

namespace {

struct TKeyRange {
    std::uint16_t First;
    std::array<const char*, 10> Names; // consecutive codes from First; nullptr ends the range
};

constexpr std::array<TKeyRange, 9> KeyRanges{{
    {1, {"ESCAPE"}},
    {2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
    {12, {"-", "=", "BACKSPACE", "TAB"}},
    {16, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"}},
    {26, {"[", "]"}},
    {30, {"A", "S", "D", "F", "G", "H", "J", "K", "L"}},
    {44, {"Z", "X", "C", "V", "B", "N", "M"}},
    {59, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"}},
    {87, {"F11", "F12"}},
}};

} // namespace

std::string KeyName(std::uint16_t Code) {
    for (const TKeyRange& range : KeyRanges) {
        const int offset = Code - range.First;
        if (offset >= 0 && offset < static_cast<int>(range.Names.size()) &&
            range.Names[static_cast<std::size_t>(offset)] != nullptr) {
            return range.Names[static_cast<std::size_t>(offset)];
        }
    }
    return "";
}
