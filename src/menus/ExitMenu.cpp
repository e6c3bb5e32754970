/*
 * Runs one yes/no dialog that serves several questions. The panel and the two buttons are shared,
 * and Screen.AppState alone picks the text, so the state has to be set before DrawTexts. Selected
 * holds the answer under the choice, 1 for yes and 2 for no, and Update turns it into button
 * fades. The free functions at the end carry out answers, closing the dialog and putting the
 * screens around it in order.
 */
#include "menus/ExitMenu.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/GameEnd.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSounds.h"
#include "menus/OptMenu.h"
#include "records/RecordsMenu.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <vector>

TExitMenu ExitMenu;

namespace {

using asset::FormsPack;
using asset::LitIndex;
namespace forms = asset::forms;

struct TQuestionLine {
    const char* Text;
    float X, Y; // cursor units
};

// Lines of one question are 1.5 units apart going down, as in 3.5, 2.0, 0.5. A state without a
// question gives an empty list, and DrawTexts then prints nothing.
std::vector<TQuestionLine> QuestionOf(std::uint8_t state) {
    switch (state) {
    case StateExitGame:
        return {{"Exit The Game?", -5.2f, 2.0f}};
    case StateExitToMenu:
        return {{"Exit To Menu?", -5.2f, 2.0f}};
    case StateClearTable:
        return {{"Do You Want To", -5.2f, 3.5f},
                {"Clear The High", -5.2f, 2.0f},
                {"Score Table?", -4.6f, 0.5f}};
    case StateSendScore:
        return {{"Send The result", -5.6f, 3.5f},
                {"To World's", -3.7f, 2.0f},
                {"Highscores page?", -5.5f, 0.5f}};
    case StateSending:
        return {{"Please wait...", -5.2f, 2.0f}};
    case StateSendFailed:
        return {{"Can't connect", -4.7f, 2.0f}, {"to server! Repeat?", -6.8f, 0.5f}};
    default:
        return {};
    }
}

} // namespace

// StateSending is left out although it has a text: it only asks the player to wait, so there is
// nothing to answer.
bool IsDialogState(std::uint8_t state) {
    return state == StateExitGame || state == StateClearTable || state == StateExitToMenu ||
           state == StateSendScore || state == StateSendFailed;
}

void TExitMenu::Init() {
    Build();
    Selected = 1;
}

// Makes the sprites and leaves Selected alone, so building them again does not lose the player's
// choice; Init is what puts it back to yes.
void TExitMenu::Build() {
    Panel = TMeshSprite::CreateFromPack(FormsPack, forms::DialogPanel, 1001408, 512, 256, 400, 300,
                                        20, true);
    YesButton = TMeshButton::Create(FormsPack, LitIndex(forms::YesButton), forms::YesButton,
                                    1001404, 1001405, 200, 100, 200, 300, 21, false);
    NoButton = TMeshButton::Create(FormsPack, LitIndex(forms::NoButton), forms::NoButton, 1001406,
                                   1001407, 200, 100, 400, 300, 21, false);
    YesButton.SetMargins(30, 20);
    NoButton.SetMargins(30, 20);
}

void TExitMenu::Open() {
    Panel.Show();
    YesButton.Show();
    NoButton.Show();
}

void TExitMenu::Close() {
    Panel.Hide();
    NoButton.Hide();
    YesButton.Hide();
}

// A value other than 1 or 2 stays as it is, but the sound plays all the same.
void TExitMenu::ToggleSelection() {
    if (Selected == 1) {
        Selected = 2;
    } else if (Selected == 2) {
        Selected = 1;
    }
    PlayMoveSound();
}

// The waiting and the failed connection are in pure red; the questions in the menus' red.
void TExitMenu::DrawTexts() {
    iPrintsHide();
    iPrintColorSet(1.0f, 0.2f, 0.2f, 1.0f);
    const bool alarm = Screen.AppState == StateSending || Screen.AppState == StateSendFailed;
    if (alarm) {
        iPrintColorSet(1.0f, 0.0f, 0.0f, 1.0f);
    }
    for (const TQuestionLine& line : QuestionOf(Screen.AppState)) {
        iPrint(line.Text, Vec2(line.X, line.Y), Vec2(0.7f, 0.7f), 0.1f, Scene.MenuFont);
    }
    if (alarm) {
        iPrintColorSet(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Both fades are set from Selected on every call, so a changed selection needs no call of its own
// to the buttons.
void TExitMenu::Update() {
    YesButton.UpdateFade();
    NoButton.UpdateFade();
    if (Selected == 1) {
        YesButton.FadeIn();
    } else {
        YesButton.FadeOut();
    }
    if (Selected == 2) {
        NoButton.FadeIn();
    } else {
        NoButton.FadeOut();
    }
}

void ExitGame() {
    iExit();
}

// Closes the records, options and help screens as well, so the main menu comes back alone
// whichever of them was open.
void CancelExitGame() {
    iPrintsHide();
    ExitMenu.Close();
    MainMenu.ShowButtons();
    Screen.AppState = StateMainMenu;
    RecordsMenu.Close();
    OptMenu.Close();
    HelpMenu.Close();
    PlayClickSound();
}

// Sets no AppState here. The pause and game-over pictures are both hidden, since the question can
// be left with either of them showing.
void ConfirmExitToMenu() {
    Game.PauseSprite.Hide();
    Scene.GameOverPicture.Hide();
    FinishGame();
    ExitMenu.Close();
}

// Touches only the screen state, the cursor, the music's volume and the pause picture. The level's
// clock and objects are left as they were, so play goes on from where it stopped.
void ResumePlay() {
    iPrintsHide();
    ExitMenu.Close();
    Screen.AppState = StatePlay;
    iSpriteHide(Scene.CursorSprite);
    iSoundVolumeSet(Scene.GameMusic, 1.0f);
    Game.PauseSprite.Hide();
}
