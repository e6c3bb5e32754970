#include "menus/Keyboard.h"
#include "menus/MenuSounds.h"
#include "menus/OptMenu.h"
#include "menus/Routes.h"
#include "records/StoredFiles.h"
#include "scene/ScreenState.h"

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

bool IsBindableBossKey(int key) {
    return (key >= 2 && key <= 27) || (key >= 30 && key <= 38) || (key >= 44 && key <= 50) ||
           (key >= 59 && key <= 69) || key == 87 || key == 88;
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
    if (Pressed(KeyEscape)) {
        OptMenu.CloseToMenu();
    }
    if (Pressed(KeyUp)) {
        OptMenu.MoveSelection(true);
    }
    if (Pressed(KeyDown)) {
        OptMenu.MoveSelection(false);
    }
    const bool left = Pressed(KeyLeft);
    if ((Pressed(KeyRight) || left) && OptMenu.Selected <= 3) {
        ToggleRow(OptMenu.Selected);
        PlayClickSound();
    }
    // The click first, so that switching sound off is still heard.
    if (Pressed(KeyEnter)) {
        PlayClickSound();
        EnterRow(OptMenu.Selected);
    }
}

void RouteCountryKeys() {
    if (Pressed(KeyEscape)) {
        OptMenu.CloseToMenu();
    }
    const int key = FindPressedKey();
    if (key == 0) {
        return;
    }
    TypeKey(EditedSettings.Country, key);
    if (key == KeyUp) {
        --OptMenu.Selected;
        Screen.AppState = StateOptions;
    } else if (key == KeyDown) {
        ++OptMenu.Selected;
        Screen.AppState = StateOptions;
    } else if (key == KeyEnter) {
        Screen.AppState = StateOptions;
    }
    PlayClickSound();
}

void RouteBossKeyWait() {
    if (Pressed(KeyUp)) {
        --OptMenu.Selected;
        Screen.AppState = StateOptions;
    }
    if (Pressed(KeyDown)) {
        OptMenu.Selected = 1;
        Screen.AppState = StateOptions;
    }
    if (Pressed(KeyEnter) || Pressed(KeyEscape)) {
        Screen.AppState = StateOptions;
    }
    const int key = FindPressedKey();
    if (!IsBindableBossKey(key)) {
        return;
    }
    const TModifierSet held = HeldModifiers();
    EditedSettings.BossKey = static_cast<std::uint8_t>(key);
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
