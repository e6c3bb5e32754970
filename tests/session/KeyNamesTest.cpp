/*
 * Checks the two lookups that turn a script's words into input codes: KeyCodeFromName for the
 * keyboard and PadButtonFromName for controllers. Both tests walk a table of names and expected
 * codes, where -1 means that the name must be refused. The checks are EXPECT_EQ with the name
 * attached, so a wrong row is reported by its name and the rows after it still run.
 */
#include "session/KeyNames.h"

#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"

#include <gtest/gtest.h>

namespace {

// A single digit is the key with that digit on it, while "57" is read as a decimal code and gives
// key::Space. Codes end at 255, so "256" is refused, and so is "0x39", although it is 57 in
// hexadecimal. "F01" still means F1, but F0 and F13 lie outside F1 to F12.
TEST(KeyNames, ScriptsNameKeysInAnyCaseOrByTheirCode) {
    const std::pair<const char*, int> cases[] = {
        {"Escape", key::Escape},
        {"esc", key::Escape},
        {"ENTER", key::Enter},
        {"Return", key::Enter},
        {"Ctrl", key::LeftCtrl},
        {"RCtrl", key::RightCtrl},
        {"Shift", key::LeftShift},
        {"RShift", key::RightShift},
        {"Alt", key::LeftAlt},
        {"RAlt", key::RightAlt},
        {"Space", key::Space},
        {"Pause", key::Pause},
        {"NumLock", key::NumLock},
        {"Up", key::Up},
        {"Down", key::Down},
        {"Left", key::Left},
        {"Right", key::Right},
        {"Backspace", key::Backspace},
        {"Tab", key::Tab},
        {"Minus", key::Minus},
        {"Equals", key::Equals},
        {"Comma", key::Comma},
        {"Period", key::Period},
        {"Slash", key::Slash},
        {"Semicolon", key::Semicolon},
        {"Apostrophe", key::Apostrophe},
        {"Grave", key::Grave},
        {"Backslash", key::Backslash},
        {"LBracket", key::LeftBracket},
        {"RBracket", key::RightBracket},
        {"a", key::A},
        {"Q", key::Q},
        {"z", key::Z},
        {"m", key::M},
        {"1", key::Digit1},
        {"9", key::Digit9},
        {"0", key::Digit0},
        {"F1", key::F1},
        {"f10", key::F10},
        {"F11", key::F11},
        {"F12", key::F12},
        {"F01", key::F1},
        {"57", key::Space},
        {"255", 255},
        {"F13", -1},
        {"F0", -1},
        {"0x39", -1},
        {"256", -1},
        {"Nokey", -1},
        {"", -1},
        {"ä", -1},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
}

TEST(KeyNames, ScriptsNameControllerButtonsInAnyCase) {
    // "up" and "Right" are key names too, but here they must give the pad's own codes.
    const std::pair<const char*, int> cases[] = {
        {"A", pad::A},
        {"b", pad::B},
        {"Start", pad::Start},
        {"BACK", pad::Back},
        {"RightShoulder", pad::RightShoulder},
        {"up", pad::Up},
        {"Right", pad::Right},
        {"Select", -1},
        {"", -1},
    };
    for (const auto& [name, button] : cases) {
        EXPECT_EQ(PadButtonFromName(name), button) << name;
    }
}

} // namespace
