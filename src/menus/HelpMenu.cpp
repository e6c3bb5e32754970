/*
 * Shows one help page at a time in a panel that slides in and out. Build creates the sprites and
 * notes where each belongs; Open and Close then only set Visible, nudge Slide and show or hide
 * pages. The movement itself happens in Update, which steps Slide and places everything from it,
 * so it has to keep running after the help has been closed. Build must come first, because placing
 * relies on the noted homes.
 */
#include "menus/HelpMenu.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "menus/MainMenu.h"
#include "menus/MenuSounds.h"
#include "state/ScreenState.h"

#include <string>

THelpMenu HelpMenu;

namespace {

using asset::FormsPack;
using asset::LitIndex;
namespace forms = asset::forms;

enum { PanelHome, PageHome, PreviousHome, NextHome, TitleHome };

} // namespace

void THelpMenu::Init() {
    Selected = 1;
    Page = 1;
    Build();
}

void THelpMenu::Build() {
    Visible = false;
    Slide = 0;
    Panel = TMeshSprite::CreateFromPack(FormsPack, forms::HelpPanel, 1000003, 500, 400, 325, 170, 1,
                                        false);
    Panel.Show();
    iMeshTextureModeSet(Panel.Mesh, 4);
    Title = TMeshSprite::CreateFromPack(FormsPack, forms::HelpTitle, 1001418, 400, 100, -20, 150, 2,
                                        false);
    Title.Show();
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        Pages[i] = TMeshSprite::Create(asset::HelpPages[i], 323, 241, 405, 210, 2, false);
    }
    iMeshTextureModeSet(Pages[0].Mesh, 4);
    PreviousButton =
        TMeshButton::Create(FormsPack, LitIndex(forms::PreviousButton), forms::PreviousButton,
                            1001419, 1001420, 300, 200, 315, 400, 2, false);
    PreviousButton.Show();
    PreviousButton.SetMargins(30, 20);
    NextButton = TMeshButton::Create(FormsPack, LitIndex(forms::NextButton), forms::NextButton,
                                     1001421, 1001422, 300, 200, 540, 400, 2, false);
    NextButton.Show();
    NextButton.SetMargins(30, 20);
    // The sprites have just been created at their resting places, so their homes must be read
    // before Place shifts them for Slide 0. Taken later, the homes would include the shift.
    Homes[PanelHome] = HomeOf(Panel);
    Homes[PageHome] = HomeOf(Pages[0]);
    Homes[PreviousHome] = HomeOf(PreviousButton.HoverLayer);
    Homes[NextHome] = HomeOf(NextButton.HoverLayer);
    Homes[TitleHome] = HomeOf(Title);
    Place();
}

void THelpMenu::Open() {
    Visible = true;
    Slide = 1;
    Page = 1;
    Pages[0].Show();
}

void THelpMenu::Close() {
    Visible = false;
    // Just as Open starts at 1 rather than 0, a fully open panel starts back from 99. One closed
    // halfway, say at 40, keeps its position and turns round from there.
    if (Slide == 100) {
        Slide = 99;
    }
    for (const TMeshSprite& page : Pages) {
        page.Hide();
    }
}

void THelpMenu::CloseToMenu() {
    Close();
    MainMenu.ShowButtons();
    Screen.AppState = StateMainMenu;
}

void THelpMenu::SelectButton(bool Left) {
    if (Left) {
        if (Selected == 2) {
            Selected = 1;
        } else {
            TurnPage(true);
        }
    } else if (Selected == 1) {
        Selected = 2;
    } else {
        TurnPage(false);
    }
}

void THelpMenu::TurnPage(bool Back) {
    if (Back) {
        // Page counts from 1 and Pages from 0, so page 1 turns back to 6, which is Pages[5]. The 6
        // is written out here and must agree with the size of asset::HelpPages.
        Page = Page == 1 ? 6 : Page - 1;
    } else {
        Page = Page == 6 ? 1 : Page + 1;
    }
    for (const TMeshSprite& page : Pages) {
        page.Hide();
    }
    Pages[Page - 1].Show();
    PlayClickSound();
}

void THelpMenu::Place() {
    const float offset = SlideOffset(Slide);
    PlaceSprite(Panel, Homes[PanelHome], offset);
    // The negated offset brings the title in from the opposite side to the panel.
    PlaceSprite(Title, Homes[TitleHome], -offset);
    for (const TMeshSprite& page : Pages) {
        PlaceSprite(page, Homes[PageHome], offset);
    }
    PlaceButton(PreviousButton, Homes[PreviousHome], offset);
    PlaceButton(NextButton, Homes[NextHome], offset);
}

void THelpMenu::Update() {
    StepSlide(Slide, Visible);
    Place();
    // The slide above runs in every state, so a closed panel can finish leaving over the main
    // menu; only the button highlights need the help state.
    if (Screen.AppState != StateHelp) {
        return;
    }
    if (Selected == 1) {
        PreviousButton.FadeIn();
        NextButton.FadeOut();
    } else if (Selected == 2) {
        NextButton.FadeIn();
        PreviousButton.FadeOut();
    }
    PreviousButton.UpdateFade();
    NextButton.UpdateFade();
}
