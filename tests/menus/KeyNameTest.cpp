/*
 * Checks a table of key codes against the text KeyName gives for each, with an empty string for
 * keys that have no name.
 */
#include "menus/KeyName.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// An empty name does not mean that a key can't be bound: NumLock has none here, yet the options
// tests bind it as the boss key.
TEST(KeyName, NamesTheBindableKeysAndNothingElse) {
    // Several entries pair the edge of a named group with a key without a name, such as ] and
    // Enter, L and Semicolon, or M and Space, so a range that reaches too far shows up.
    const std::pair<int, std::string> cases[] = {{key::Escape, "ESCAPE"},
                                                 {key::Digit1, "1"},
                                                 {key::Digit0, "0"},
                                                 {key::Backspace, "BACKSPACE"},
                                                 {key::Tab, "TAB"},
                                                 {key::Q, "Q"},
                                                 {key::RightBracket, "]"},
                                                 {key::Enter, ""},
                                                 {key::LeftCtrl, ""},
                                                 {key::A, "A"},
                                                 {key::L, "L"},
                                                 {key::Semicolon, ""},
                                                 {key::Z, "Z"},
                                                 {key::M, "M"},
                                                 {key::Space, ""},
                                                 {key::F1, "F1"},
                                                 {key::F10, "F10"},
                                                 {key::NumLock, ""},
                                                 {key::F11, "F11"},
                                                 {key::F12, "F12"},
                                                 {key::Up, ""}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(KeyName(static_cast<std::uint16_t>(code)), name) << code;
    }
}

} // namespace
