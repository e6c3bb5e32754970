// Six help pages, one at a time, in a panel that slides in on the right; two buttons under
// the page turn back and forward, wrapping at both ends.
#pragma once

#include "display/AssetNames.h"
#include "display/MeshSprite.h"
#include "display/PanelSlide.h"

#include <array>
#include <cstdint>

class THelpMenu {
  public:
    void Init();
    void Build(); // keeps Selected, Page, and the panel open or closed, slid all the way
    void Open();  // page 1, sliding in
    void Close(); // the page goes at once, the rest slides out
    void CloseToMenu();
    void SelectButton(bool Left); // first the highlight moves to that side, then pages turn
    void TurnPage(bool Back);
    void Update();

    std::uint8_t Selected = 1; // 1 previous-page button, 2 next-page button
    std::uint8_t Page = 1;     // 1 ... 6
    TMeshSprite Panel;
    std::array<TMeshSprite, asset::HelpPages.size()> Pages;
    TMeshButton PreviousButton;
    TMeshButton NextButton;
    TMeshSprite Title;
    // The panel, page 1 (all pages share it), the previous and next buttons, the title.
    std::array<THome, 5> Homes;
    std::int32_t Slide = 0; // 0 off screen ... 100 in place
    bool Visible = false;

  private:
    void Place();
};

extern THelpMenu HelpMenu;
