/*
 * Creates the home screen's eight buttons from a table and keeps one of them selected. The button
 * number ties the parts together: place i of the table is button i + 1, and the same number is
 * used by Selected, by the moves in MoveSelection and by RunMainMenuAction. Reordering the table
 * therefore means changing the other two as well. Update turns the selection into fades, and the
 * actions hand over to other screens by setting Screen.AppState.
 */
#include "menus/MainMenu.h"

#include "display/AssetNames.h"
#include "menus/ExitMenu.h"
#include "menus/MainMenuActions.h"
#include "menus/MenuSounds.h"
#include "menus/WebLinks.h"
#include "state/ScreenState.h"

TMainMenu MainMenu;

namespace {

struct TButtonLayout {
    int Index; // in the main menu's pack; lit at the next
    std::int32_t HoverNumber, BaseNumber;
    float Width, Height, X, Y, MarginX, MarginY;
};

// The column's negative margin widens its hit bands by 20 pixels on each side.
constexpr std::array<TButtonLayout, 8> Layout{{
    {asset::mainmenu::NewGameButton, 1000016, 1000010, 366, 133, -19, 261, -20, 40},
    {asset::mainmenu::OptionsButton, 1000019, 1000013, 366, 133, -20, 300, -20, 40},
    {asset::mainmenu::HighScoresButton, 1000018, 1000012, 366, 133, -21, 340, -20, 40},
    {asset::mainmenu::HelpButton, 1000017, 1000011, 366, 133, -18, 380, -20, 40},
    {asset::mainmenu::MoreGamesButton, 1000020, 1000014, 366, 133, -21, 420, -20, 40},
    {asset::mainmenu::ExitButton, 1000021, 1000015, 366, 133, -22, 460, -20, 40},
    {asset::mainmenu::TellAFriendButton, 1001402, 1001400, 256, 128, -68, 20, 30, 20},
    {asset::mainmenu::SubscribeButton, 1001403, 1001401, 256, 128, -55, -35, 40, 20},
}};

} // namespace

void TMainMenu::Init() {
    Selected = 1;
    CreateButtons();
}

void TMainMenu::CreateButtons() {
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        const TButtonLayout& l = Layout[i];
        Buttons[i] =
            TMeshButton::Create(asset::MainMenuPack, asset::LitIndex(l.Index), l.Index,
                                l.HoverNumber, l.BaseNumber, l.Width, l.Height, l.X, l.Y, 1, false);
        Buttons[i].SetMargins(l.MarginX, l.MarginY);
    }
}

void TMainMenu::MoveSelection(bool Up) {
    // The numbers do not follow the order on screen: the two corner buttons, 8 and 7, come above
    // 1. Up from 1 therefore leads to 7 and then 8, and Down from 7 leads to 1. The ends, 8 and 6,
    // keep their selection, and the default case covers 2 to 5, where a plain step of one is
    // right.
    switch (Selected) {
    case 1:
        Selected = Up ? 7 : 2;
        break;
    case 6:
        Selected = Up ? 5 : 6;
        break;
    case 7:
        Selected = Up ? 8 : 1;
        break;
    case 8:
        Selected = Up ? 8 : 7;
        break;
    default:
        Selected = static_cast<std::uint8_t>(Up ? Selected - 1 : Selected + 1);
    }
    // Heard for a key press at either end too, although the selection stays there.
    PlayMoveSound();
}

void TMainMenu::HideButtons() {
    for (TMeshButton& button : Buttons) {
        button.Hide();
    }
}

void TMainMenu::ShowButtons() {
    for (TMeshButton& button : Buttons) {
        button.Show();
    }
}

void TMainMenu::Update() {
    for (TMeshButton& button : Buttons) {
        button.UpdateFade();
    }
    for (int b = 1; b <= 8; ++b) {
        // The fades are asked for again on each call, so code that changes Selected, whether by
        // key or pointer, needs no call to the buttons themselves.
        if (b == Selected) {
            Button(b).FadeIn();
        } else {
            Button(b).FadeOut();
        }
    }
}

void TMainMenu::OpenExitDialog() {
    // Selected is not set here, so the dialog opens on the answer it last had; the state set next
    // decides which question it asks.
    ExitMenu.Open();
    Screen.AppState = StateExitGame;
    PlayClickSound();
}

// A number outside 1 to 8 does nothing.
void RunMainMenuAction(int b) {
    switch (b) {
    case 1:
        StartNewGame();
        break;
    case 2:
        ToggleOptions();
        break;
    case 3:
        ToggleScoreTable();
        break;
    case 4:
        ToggleHelp();
        break;
    case 5:
        OpenPublisherSite();
        break;
    case 6:
        MainMenu.OpenExitDialog();
        break;
    case 7:
        TellAFriend();
        break;
    case 8:
        OpenSubscribePage();
        break;
    }
}
