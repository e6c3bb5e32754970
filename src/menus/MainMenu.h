// The home screen: a column of six buttons on the left and two small ones in the top-left
// corner, over the menu backdrop.
#pragma once

#include "display/MeshSprite.h"

#include <array>
#include <cstdint>

class TMainMenu {
  public:
    void Init();
    void CreateButtons();
    void MoveSelection(bool Up); // keyboard order 8, 7, 1 ... 6, no wrap
    void HideButtons();
    void ShowButtons();
    void Update(); // the selected button fades in, the others out
    void OpenExitDialog();

    TMeshButton& Button(int b) { return Buttons[static_cast<std::size_t>(b - 1)]; } // 1 ... 8

    std::uint8_t Selected = 1;
    std::array<TMeshButton, 8> Buttons;
};

extern TMainMenu MainMenu;

// What button b (1 ... 8) does.
void RunMainMenuAction(int b);
