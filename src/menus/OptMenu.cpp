/*
 * Builds, slides and draws the options panel, and puts edited settings in force. Build notes where
 * each sprite belongs, and Place then sets every sprite from that home and the current Slide.
 * Update moves the slide in every state, but lights the buttons and prints the texts only in the
 * three options states. What is drawn comes from EditedSettings, while Settings holds what is in
 * force until SaveSettings copies one over the other.
 */
#include "menus/OptMenu.h"

#include "display/AssetNames.h"
#include "engine/Coordinates.h"
#include "engine/dll3impact.h"
#include "menus/KeyName.h"
#include "menus/Keyboard.h"
#include "menus/MainMenu.h"
#include "platform/Platform.h"
#include "state/ReplayState.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

TOptMenu OptMenu;

namespace {

using asset::FormsPack;
namespace forms = asset::forms;

// Mark m is the picture asset::forms::OptionsRowMarks[m].
struct TMarkLayout {
    std::int32_t Number;
    float X, Y;
};

// The same index runs through MarkLayout, OptionsRowMarks, Marks and MarkRows, and it does not go
// from top to bottom: entries 3 and 5 (Y 364 and 322) belong to row 4, entries 4 and 6 (Y 456 and
// 415) to row 5. A reordering has to be made in all of them.
constexpr std::array<TMarkLayout, 7> MarkLayout{{
    {1001904, 355, 190},
    {1001905, 320, 235},
    {1001906, 317, 280},
    {1001907, 351, 364},
    {1001909, 350, 456},
    {1001908, 353, 322},
    {1001910, 358, 415},
}};

// Slots in Homes: the panel 0, the title 1, the marks 2 to 8, the buttons 9 to 14, which fills its
// 15 places. One more mark would run into the buttons unless FirstButtonHome and the size of Homes
// grow with it.
enum { PanelHome = 0, TitleHome = 1, FirstMarkHome = 2, FirstButtonHome = 9 };

TMeshButton OptionButton(int index, std::int32_t hoverNumber, float width, float x, float y,
                         float marginX, float marginY) {
    TMeshButton button = TMeshButton::Create(FormsPack, asset::LitIndex(index), index, hoverNumber,
                                             hoverNumber + 1, width, 50, x, y, 2, false);
    button.SetMargins(marginX, marginY);
    button.Show();
    return button;
}

void FadeOneOfTwo(bool first, TMeshButton& a, TMeshButton& b) {
    if (first) {
        a.FadeIn();
        b.FadeOut();
    } else {
        b.FadeIn();
        a.FadeOut();
    }
}

} // namespace

void TOptMenu::Init() {
    // Set before Build, which settles the slide from Visible.
    Visible = false;
    Build();
    DisplayModeChanged = false;
    BlinkInterval = 0.5;
    BlinkOn = true;
    LastBlink = 0;
}

// The order decides which home a button gets: Build stores and Place reads slot FirstButtonHome +
// b by walking this same list.
std::array<TMeshButton*, 6> TOptMenu::AllButtons() {
    return {&WindowedButton, &FullScreenButton, &MusicOnButton,
            &MusicOffButton, &SoundOnButton,    &SoundOffButton};
}

void TOptMenu::Build() {
    Slide = SettledSlide(Visible);
    Panel = TMeshSprite::CreateFromPack(FormsPack, forms::OptionsPanel, 1000001, 500, 400, 325, 170,
                                        1, false);
    Title = TMeshSprite::CreateFromPack(FormsPack, forms::OptionsTitle, 1001417, 400, 100, -20, 150,
                                        2, false);
    Panel.Show();
    Title.Show();
    for (std::size_t m = 0; m < Marks.size(); ++m) {
        const TMarkLayout& l = MarkLayout[m];
        Marks[m] = TMeshSprite::CreateFromPack(FormsPack, forms::OptionsRowMarks[m], l.Number, 450,
                                               80, l.X, l.Y, 2, false);
        Marks[m].Show();
    }
    // Music and sound share their on and off pictures.
    WindowedButton = OptionButton(forms::WindowedButton, 1001409, 200, 469, 203, 25, 15);
    FullScreenButton = OptionButton(forms::FullScreenButton, 1001411, 200, 607, 203, 30, 20);
    MusicOnButton = OptionButton(forms::OnButton, 1001413, 100, 545, 249, 15, 15);
    MusicOffButton = OptionButton(forms::OffButton, 1001415, 100, 605, 249, 15, 15);
    SoundOnButton = OptionButton(forms::OnButton, 1001413, 100, 545, 294, 15, 15);
    SoundOffButton = OptionButton(forms::OffButton, 1001415, 100, 605, 294, 15, 15);
    // The homes are read while the sprites still stand where they were created. After Place they
    // would already include the slide's offset.
    Homes[PanelHome] = HomeOf(Panel);
    Homes[TitleHome] = HomeOf(Title);
    for (std::size_t m = 0; m < Marks.size(); ++m) {
        Homes[FirstMarkHome + m] = HomeOf(Marks[m]);
    }
    const auto buttons = AllButtons();
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        Homes[FirstButtonHome + b] = HomeOf(buttons[b]->HoverLayer);
    }
    Place();
}

// Selected is left alone, so the panel opens on the row last chosen. AppState is not set here
// either, and until it is one of the options states Update only slides the panel.
void TOptMenu::Open() {
    Visible = true;
    Slide = 1;
    BlinkOn = false;
}

// A recorded game's New Game closes the panel too; watching it keeps the player's files as they
// are.
void TOptMenu::Close() {
    if (!Replay.Playing) {
        SaveSettings();
    }
    Visible = false;
    // Only a panel fully in place is moved off its end position; one closed halfway, at 40 say,
    // goes on from 40.
    if (Slide == 100) {
        Slide = 99;
    }
}

void TOptMenu::CloseToMenu() {
    // Update returns before its own iPrintsHide once the state is the main menu, so the country
    // and boss key texts have to be hidden here.
    iPrintsHide();
    Close();
    Screen.AppState = StateMainMenu;
    MainMenu.ShowButtons();
}

// Rows out of range count as the nearest end: 0 goes up to 5 and down to 2 as row 1 does, and 9
// goes up to 4 and down to 1 as row 5 does.
std::uint8_t TOptMenu::RowBeside(std::uint8_t Row, bool Up) {
    if (Row <= 1) {
        return Up ? 5 : 2;
    }
    if (Row >= 5) {
        return Up ? 4 : 1;
    }
    return static_cast<std::uint8_t>(Up ? Row - 1 : Row + 1);
}

void TOptMenu::MoveSelection(bool Up) {
    Selected = RowBeside(Selected, Up);
    if (Settings.SoundOn != 0) {
        iSoundPlay(Scene.MenuMoveSound, 0);
    }
}

// Positions are worked out from the homes each time, not from the last position, so repeated calls
// add up no error. The title gets the opposite offset and moves against the rest.
void TOptMenu::Place() {
    const float offset = SlideOffset(Slide);
    PlaceSprite(Panel, Homes[PanelHome], offset);
    PlaceSprite(Title, Homes[TitleHome], -offset);
    for (std::size_t m = 0; m < Marks.size(); ++m) {
        PlaceSprite(Marks[m], Homes[FirstMarkHome + m], offset);
    }
    const auto buttons = AllButtons();
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        PlaceButton(*buttons[b], Homes[FirstButtonHome + b], offset);
    }
}

// Row 1 lights the mode in force and leaves the other button to the pointer.
void TOptMenu::Highlight() {
    if (EditedSettings.Windowed != 0) {
        WindowedButton.FadeIn();
    } else {
        FullScreenButton.FadeIn();
    }
    // Run on every Update in the options states, this overrides the fades HoverOptions gives the
    // same four buttons: the setting in force stays lit wherever the pointer is.
    FadeOneOfTwo(EditedSettings.SoundOn != 0, SoundOnButton, SoundOffButton);
    FadeOneOfTwo(EditedSettings.MusicOn != 0, MusicOnButton, MusicOffButton);
    for (TMeshButton* button : AllButtons()) {
        button->UpdateFade();
    }
    for (std::size_t m = 0; m < Marks.size(); ++m) {
        // Rows 4 and 5 have two marks each, which light together.
        Marks[m].SetAlpha(Selected == MarkRows[m] ? 1.0f : 0.0f);
    }
}

void TOptMenu::PrintCountry() const {
    const std::string country = EditedSettings.Country.Text();
    // Each character moves the text 0.35 to the left: an empty country is printed at 7.5, one of
    // ten characters at 4.0, before the slide's offset. The length is taken without the blinking
    // I, so the name does not jump as the cursor blinks.
    const TVec2 at = Vec2(7.5f - 0.35f * static_cast<float>(country.size()) +
                              coords::CursorLengthFromLayout(SlideOffset(Slide)),
                          -4.1f);
    std::string shown = country;
    if (Screen.AppState == StateOptionsCountry) {
        iPrintColorSet(1, 1, 1, 1);
        if (BlinkOn) {
            shown += "I";
        }
    } else if (Selected == 4) {
        iPrintColorSet(1, 1, 1, 1);
    } else {
        iPrintColorSet(1.0f, 0.2f, 0.2f, 1.0f);
    }
    iPrint(shown.c_str(), at, Vec2(0.5f, 0.5f), 0.25f, Scene.MenuFont);
}

void TOptMenu::PrintBossKey() const {
    std::string text;
    if (Screen.AppState == StateOptionsBossKey) {
        // While a key is awaited the prefix follows the modifiers held at this moment, not the
        // saved ones.
        text = ModifierPrefix(HeldModifiers()) + "?";
    } else {
        text = ModifierPrefix(WantedModifiers(EditedSettings)) + KeyName(EditedSettings.BossKey);
    }
    if (Selected == 5) {
        iPrintColorSet(1, 1, 1, 1);
    } else {
        iPrintColorSet(1.0f, 0.2f, 0.2f, 1.0f);
    }
    const TVec2 at = Vec2(7.5f - 0.25f * static_cast<float>(text.size()) +
                              coords::CursorLengthFromLayout(SlideOffset(Slide)),
                          -7.8f);
    iPrint(text.c_str(), at, Vec2(0.5f, 0.5f), 0.1f, Scene.MenuFont);
}

void TOptMenu::Update() {
    // Stepped before the state is checked, so that a closed panel still slides away while another
    // screen is up.
    StepSlide(Slide, Visible);
    Place();
    if (Screen.AppState != StateOptions && Screen.AppState != StateOptionsCountry &&
        Screen.AppState != StateOptionsBossKey) {
        return;
    }
    iPrintsHide();
    Highlight();
    if (Screen.AppState == StateOptionsCountry) {
        const long double now = iSystemTimer();
        // One blink at most per call, counted again from now, so a long frame is not made up for
        // by a burst of blinks.
        if (now - LastBlink > BlinkInterval) {
            LastBlink = now;
            BlinkOn = !BlinkOn;
        }
    }
    PrintCountry();
    PrintBossKey();
}

void SaveSettings() {
    WriteSettingsFile(EditedSettings);
    if (EditedSettings.MusicOn == 0) {
        StopMusic("1");
    } else if (Settings.MusicOn == 0) {
        Settings.MusicOn = 1;
        PlayMusic("1");
    }
    // The copy has to follow the music check: made earlier, both sides would be equal and
    // switching music on would start nothing.
    Settings = EditedSettings;
    // The new mode starts on the main menu, the panel closed.
    if (OptMenu.DisplayModeChanged) {
        Screen.AppState = StateMainMenu;
        OptMenu.Visible = false;
        platform::MinimiseWindow(platform::FindWindowByTitle(GameWindowTitle));
        // Cleared so that the next save, of the sound switch say, does not ask for another
        // restart.
        OptMenu.DisplayModeChanged = false;
        RequestDisplayModeChange();
    }
}
