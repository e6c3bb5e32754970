#include "KeyNames.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace {

const std::map<std::string, int>& NamedKeys() {
    static const std::map<std::string, int> keys = {
        {"escape", 1},     {"esc", 1},       {"backspace", 14}, {"tab", 15},        {"enter", 28},
        {"return", 28},    {"lctrl", 29},    {"ctrl", 29},      {"lshift", 42},     {"shift", 42},
        {"rshift", 54},    {"lalt", 56},     {"alt", 56},       {"space", 57},      {"numlock", 69},
        {"rctrl", 157},    {"ralt", 184},    {"pause", 197},    {"up", 200},        {"left", 203},
        {"right", 205},    {"down", 208},    {"minus", 12},     {"equals", 13},     {"comma", 51},
        {"period", 52},    {"slash", 53},    {"semicolon", 39}, {"apostrophe", 40}, {"grave", 41},
        {"backslash", 43}, {"lbracket", 26}, {"rbracket", 27},
    };
    return keys;
}

int LetterCode(char letter) {
    static const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int firstCodes[] = {16, 30, 44};
    for (int row = 0; row < 3; ++row) {
        const auto at = rows[row].find(letter);
        if (at != std::string::npos) {
            return firstCodes[row] + static_cast<int>(at);
        }
    }
    return -1;
}

} // namespace

int KeyCodeFromName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const auto named = NamedKeys().find(lower); named != NamedKeys().end()) {
        return named->second;
    }
    if (lower.size() == 1 && std::isalpha(static_cast<unsigned char>(lower[0]))) {
        return LetterCode(lower[0]);
    }
    if (lower.size() == 1 && std::isdigit(static_cast<unsigned char>(lower[0]))) {
        return lower[0] == '0' ? 11 : 2 + (lower[0] - '1'); // the top row: 1 ... 9, 0
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        const auto [end, error] = std::from_chars(lower.data() + 1, lower.data() + lower.size(), n);
        if (error == std::errc() && end == lower.data() + lower.size() && n >= 1 && n <= 12) {
            return n <= 10 ? 58 + n : 76 + n; // F1-F10: 59-68, F11: 87, F12: 88
        }
    }
    int code = 0;
    const auto [end, error] = std::from_chars(lower.data(), lower.data() + lower.size(), code);
    if (error == std::errc() && end == lower.data() + lower.size() && code > 0 && code < 256) {
        return code;
    }
    return -1;
}
