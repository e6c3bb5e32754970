#include "menus/Keyboard.h"

#include "engine/dll3impact.h"
#include "menus/KeyName.h"

namespace {

constexpr TModifierSet Shift = 1, Alt = 2, Ctrl = 4;

bool Held(int left, int right) {
    return iKeyDown(left) != 0 || iKeyDown(right) != 0;
}

bool IsLetterKey(int key) {
    return (key >= 16 && key <= 25) || (key >= 30 && key <= 38) || (key >= 44 && key <= 50);
}

} // namespace

bool ShiftHeld() {
    return Held(42, 54);
}

TModifierSet HeldModifiers() {
    return static_cast<TModifierSet>((ShiftHeld() ? Shift : 0) | (Held(56, 184) ? Alt : 0) |
                                     (Held(29, 157) ? Ctrl : 0));
}

TModifierSet WantedModifiers(const TSettings& settings) {
    return static_cast<TModifierSet>((settings.BossShift != 0 ? Shift : 0) |
                                     (settings.BossAlt != 0 ? Alt : 0) |
                                     (settings.BossCtrl != 0 ? Ctrl : 0));
}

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
    return iKeyClick(code) != 0;
}

int FindPressedKey() {
    for (int code = 1; code <= 255; ++code) {
        if (Pressed(code)) {
            return code;
        }
    }
    return 0;
}

void TypeKey(TShortString& text, int key) {
    std::string typed = text.Text();
    if (IsLetterKey(key) && typed.size() < 10) {
        const char upper = KeyName(static_cast<std::uint16_t>(key))[0];
        typed += ShiftHeld() ? upper : static_cast<char>(upper + 32);
    } else if (key == KeyBackspace && !typed.empty()) {
        typed.pop_back();
    } else {
        return;
    }
    text.Assign(typed);
}
