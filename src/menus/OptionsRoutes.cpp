#include "menus/OptionsRoutes.h"

#include "menus/Keyboard.h"
#include "menus/MenuSounds.h"
#include "menus/OptMenu.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

namespace {

std::uint8_t Toggled(std::uint8_t flag) {
    return flag != 0 ? 0 : 1;
}

// Rows 1 to 3 switch their option and save at once; a new display mode restarts the engine
// and returns to the main menu.
void ToggleRow(int row) {
    switch (row) {
    case 1:
        EditedSettings.Windowed = Toggled(EditedSettings.Windowed);
        OptMenu.DisplayModeChanged = !OptMenu.DisplayModeChanged;
        break;
    case 2:
        EditedSettings.MusicOn = Toggled(EditedSettings.MusicOn);
        break;
    case 3:
        EditedSettings.SoundOn = Toggled(EditedSettings.SoundOn);
        break;
    default:
        return;
    }
    SaveSettings();
}

// 1 ... ] (the digits, the Q row and the keys between), A ... L, Z ... M, F1 ... F10 and Num
// Lock, F11 and F12.
bool IsBindableBossKey(int code) {
    return (code >= key::Digit1 && code <= key::RightBracket) ||
           (code >= key::A && code <= key::L) || (code >= key::Z && code <= key::M) ||
           (code >= key::F1 && code <= key::NumLock) || code == key::F11 || code == key::F12;
}

// The row bands of the panel, top to bottom; 0 outside them.
int RowAt(TLayoutPoint point) {
    if (point.X <= 400 || point.X >= 760) {
        return 0;
    }
    constexpr int Bands[5][2] = {{210, 255}, {260, 300}, {305, 345}, {345, 425}, {430, 545}};
    for (int row = 1; row <= 5; ++row) {
        if (point.Y > Bands[row - 1][0] && point.Y < Bands[row - 1][1]) {
            return row;
        }
    }
    return 0;
}

// Rows 4 and 5 start typing the country or waiting for a boss key.
void EnterRow(int row) {
    if (row == 4) {
        Screen.AppState = StateOptionsCountry;
    } else if (row == 5) {
        Screen.AppState = StateOptionsBossKey;
    } else {
        ToggleRow(row);
    }
}

} // namespace

void RouteOptionsKeys() {
    if (Pressed(key::Escape)) {
        OptMenu.CloseToMenu();
    }
    if (Pressed(key::Up)) {
        OptMenu.MoveSelection(true);
    }
    if (Pressed(key::Down)) {
        OptMenu.MoveSelection(false);
    }
    const bool left = Pressed(key::Left);
    if ((Pressed(key::Right) || left) && OptMenu.Selected <= 3) {
        ToggleRow(OptMenu.Selected);
        PlayClickSound();
    }
    // The click first, so that switching sound off is still heard.
    if (Pressed(key::Enter)) {
        PlayClickSound();
        EnterRow(OptMenu.Selected);
    }
}

void RouteCountryKeys() {
    if (Pressed(key::Escape)) {
        OptMenu.CloseToMenu();
    }
    const int code = FindPressedKey();
    if (code == 0) {
        return;
    }
    TypeKey(EditedSettings.Country, code);
    if (code == key::Up) {
        --OptMenu.Selected;
        Screen.AppState = StateOptions;
    } else if (code == key::Down) {
        ++OptMenu.Selected;
        Screen.AppState = StateOptions;
    } else if (code == key::Enter) {
        Screen.AppState = StateOptions;
    }
    PlayClickSound();
}

void RouteBossKeyWait() {
    if (Pressed(key::Up)) {
        --OptMenu.Selected;
        Screen.AppState = StateOptions;
    }
    if (Pressed(key::Down)) {
        OptMenu.Selected = 1;
        Screen.AppState = StateOptions;
    }
    if (Pressed(key::Enter) || Pressed(key::Escape)) {
        Screen.AppState = StateOptions;
    }
    const int code = FindPressedKey();
    if (!IsBindableBossKey(code)) {
        return;
    }
    const TModifierSet held = HeldModifiers();
    EditedSettings.BossKey = static_cast<std::uint8_t>(code);
    EditedSettings.BossShift = (held & 1) != 0 ? 1 : 0;
    EditedSettings.BossAlt = (held & 2) != 0 ? 1 : 0;
    EditedSettings.BossCtrl = (held & 4) != 0 ? 1 : 0;
    SaveSettings();
    PlayClickSound();
    Screen.AppState = StateOptions;
}

// The six buttons pick their row and light under the pointer; the row bands, wider, then
// pick the row as well.
void HoverOptions(TLayoutPoint point) {
    const std::pair<TMeshButton*, std::uint8_t> buttons[] = {
        {&OptMenu.WindowedButton, 1}, {&OptMenu.FullScreenButton, 1}, {&OptMenu.MusicOnButton, 2},
        {&OptMenu.MusicOffButton, 2}, {&OptMenu.SoundOnButton, 3},    {&OptMenu.SoundOffButton, 3}};
    for (const auto& [button, row] : buttons) {
        if (button->Contains(point.X, point.Y)) {
            OptMenu.Selected = row;
            button->FadeIn();
        } else {
            button->FadeOut();
        }
    }
    if (const int row = RowAt(point); row != 0) {
        OptMenu.Selected = static_cast<std::uint8_t>(row);
    }
}

void ClickOptions(TLayoutPoint point) {
    const int row = RowAt(point);
    if (row == 0) {
        return;
    }
    if (row == 2 || row == 3) {
        Screen.AppState = StateOptions;
    }
    EnterRow(row);
    PlayClickSound();
}
