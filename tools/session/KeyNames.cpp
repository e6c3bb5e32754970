/*
 * Turns the key and button words of a script into codes, whatever their letter case, and gives -1
 * for a word it can't place. A key word is tried as a name from a table, then as a single letter
 * or digit, then as a function key, and last as a decimal code; the first form that fits decides.
 * Button words have a table of their own and no numeric form.
 */
#include "KeyNames.h"

#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace {

std::string Lowered(const std::string& name) {
    std::string lower = name;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Built on the first call and shared from then on. Entries must be written in lower case, since
// they are looked up with a lowered word.
const std::map<std::string, int>& NamedKeys() {
    static const std::map<std::string, int> keys = {
        {"escape", key::Escape},
        {"esc", key::Escape},
        {"backspace", key::Backspace},
        {"tab", key::Tab},
        {"enter", key::Enter},
        {"return", key::Enter},
        {"lctrl", key::LeftCtrl},
        {"ctrl", key::LeftCtrl},
        {"rctrl", key::RightCtrl},
        {"lshift", key::LeftShift},
        {"shift", key::LeftShift},
        {"rshift", key::RightShift},
        {"lalt", key::LeftAlt},
        {"alt", key::LeftAlt},
        {"ralt", key::RightAlt},
        {"space", key::Space},
        {"numlock", key::NumLock},
        {"pause", key::Pause},
        {"up", key::Up},
        {"down", key::Down},
        {"left", key::Left},
        {"right", key::Right},
        {"minus", key::Minus},
        {"equals", key::Equals},
        {"comma", key::Comma},
        {"period", key::Period},
        {"slash", key::Slash},
        {"semicolon", key::Semicolon},
        {"apostrophe", key::Apostrophe},
        {"grave", key::Grave},
        {"backslash", key::Backslash},
        {"lbracket", key::LeftBracket},
        {"rbracket", key::RightBracket},
    };
    return keys;
}

// Indexed by distance from 'a', so the order matters: 'c' - 'a' = 2 gives key::C. The two tables
// below are indexed by position in the same way.
constexpr int Letters[] = {key::A, key::B, key::C, key::D, key::E, key::F, key::G, key::H, key::I,
                           key::J, key::K, key::L, key::M, key::N, key::O, key::P, key::Q, key::R,
                           key::S, key::T, key::U, key::V, key::W, key::X, key::Y, key::Z};
constexpr int Digits[] = {key::Digit0, key::Digit1, key::Digit2, key::Digit3, key::Digit4,
                          key::Digit5, key::Digit6, key::Digit7, key::Digit8, key::Digit9};
constexpr int FunctionKeys[] = {key::F1, key::F2, key::F3, key::F4,  key::F5,  key::F6,
                                key::F7, key::F8, key::F9, key::F10, key::F11, key::F12};

// The whole of `text` as a decimal number, or -1.
int WholeNumber(std::string_view text) {
    int n = 0;
    // from_chars stops at the first character that doesn't fit, so "12x" fails the end test; empty
    // text and overflow set the error. A minus sign is accepted, so callers must check the range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() ? n : -1;
}

} // namespace

int KeyCodeFromName(const std::string& name) {
    const std::string lower = Lowered(name);
    if (const auto named = NamedKeys().find(lower); named != NamedKeys().end()) {
        return named->second;
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        return Letters[lower[0] - 'a'];
    }
    // "7" is the digit key, not code 7; that code can be written "07", which is two characters
    // long and reaches the last step.
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        return Digits[lower[0] - '0'];
    }
    // "f" alone was already taken as a letter. "f12" gives 12 and so FunctionKeys[11]; "f13" falls
    // through and ends as -1.
    if (lower.size() >= 2 && lower[0] == 'f') {
        const int n = WholeNumber(std::string_view(lower).substr(1));
        if (n >= 1 && n <= 12) {
            return FunctionKeys[n - 1];
        }
    }
    const int code = WholeNumber(lower);
    return code > 0 && code < 256 ? code : -1;
}

int PadButtonFromName(const std::string& name) {
    static const std::map<std::string, int> buttons = {
        {"a", pad::A},
        {"b", pad::B},
        {"x", pad::X},
        {"y", pad::Y},
        {"back", pad::Back},
        {"guide", pad::Guide},
        {"start", pad::Start},
        {"leftstick", pad::LeftStick},
        {"rightstick", pad::RightStick},
        {"leftshoulder", pad::LeftShoulder},
        {"rightshoulder", pad::RightShoulder},
        {"up", pad::Up},
        {"down", pad::Down},
        {"left", pad::Left},
        {"right", pad::Right},
    };
    const auto named = buttons.find(Lowered(name));
    return named != buttons.end() ? named->second : -1;
}
