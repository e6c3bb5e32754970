/*
 * Gives the menus one view of the keyboard and the controller, whose presses arrive as key codes.
 * Pressed joins the two sources, FindPressedKey scans through it, and TypeKey turns the code found
 * into a change of a short text. The modifier functions use one bit per modifier for both the held
 * keys and the boss key's settings, so the two sets can be compared directly.
 */
#include "menus/Keyboard.h"

#include "engine/dll3impact.h"
#include "menus/KeyName.h"
#include "menus/PadKeys.h"

namespace {

constexpr TModifierSet Shift = 1, Alt = 2, Ctrl = 4;

bool Held(int left, int right) {
    return iKeyDown(left) != 0 || iKeyDown(right) != 0;
}

// The three rows of letters: Q ... P, A ... L, Z ... M.
bool IsLetterKey(int code) {
    return (code >= key::Q && code <= key::P) || (code >= key::A && code <= key::L) ||
           (code >= key::Z && code <= key::M);
}

} // namespace

bool ShiftHeld() {
    return Held(key::LeftShift, key::RightShift);
}

TModifierSet HeldModifiers() {
    return static_cast<TModifierSet>((ShiftHeld() ? Shift : 0) |
                                     (Held(key::LeftAlt, key::RightAlt) ? Alt : 0) |
                                     (Held(key::LeftCtrl, key::RightCtrl) ? Ctrl : 0));
}

TModifierSet WantedModifiers(const TSettings& settings) {
    return static_cast<TModifierSet>((settings.BossShift != 0 ? Shift : 0) |
                                     (settings.BossAlt != 0 ? Alt : 0) |
                                     (settings.BossCtrl != 0 ? Ctrl : 0));
}

// Each name is put in front of the earlier ones, so the tests run in reverse of the printed order:
// Shift and Ctrl, 1 + 4 = 5, give SHIFT+ and then CTRL+SHIFT+.
std::string ModifierPrefix(TModifierSet set) {
    std::string prefix;
    if ((set & Shift) != 0) {
        prefix = "SHIFT+" + prefix;
    }
    if ((set & Alt) != 0) {
        prefix = "ALT+" + prefix;
    }
    if ((set & Ctrl) != 0) {
        prefix = "CTRL+" + prefix;
    }
    return prefix;
}

bool Pressed(int code) {
    const bool key = iKeyClick(code) != 0;
    // Asked even when the keyboard already answered; joined in one short-circuit expression, the
    // controller's press would stay behind and count again later.
    const bool pad = TakePadKey(code);
    return key || pad;
}

namespace {

bool IsModifierKey(int code) {
    for (const int modifier : {key::LeftShift, key::RightShift, key::LeftCtrl, key::RightCtrl,
                               key::LeftAlt, key::RightAlt}) {
        if (code == modifier) {
            return true;
        }
    }
    return false;
}

} // namespace

// Shift, Ctrl and Alt are only ever held with a key: one pressed in the same frame as a letter
// (a quick typist's Shift+N) must not hide the letter behind its lower code.
int FindPressedKey() {
    for (int code = 1; code <= 255; ++code) {
        // The modifier test comes first because Pressed takes the press it reports. The scan stops
        // at the first hit, leaving higher codes unasked.
        if (!IsModifierKey(code) && Pressed(code)) {
            return code;
        }
    }
    return 0;
}

void TypeKey(TShortString& text, int code) {
    std::string typed = text.Text();
    if (IsLetterKey(code) && typed.size() < 10) {
        const char upper = KeyName(static_cast<std::uint16_t>(code))[0];
        // Letter keys have one-character upper-case names, and adding 32 gives the lower case in
        // ASCII: A is 65, a is 97.
        typed += ShiftHeld() ? upper : static_cast<char>(upper + 32);
    } else if (code == key::Backspace && !typed.empty()) {
        typed.pop_back();
    } else {
        return;
    }
    text.Assign(typed);
}
