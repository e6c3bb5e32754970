// The score table: a panel that slides in from the right and lists the ten best, with a button
// that asks whether to clear the table and one that opens the world table in the browser. One
// entry of the list may be highlighted: the game the watch key or a click plays again. The list
// is the player's own, or the world's best checked scores.
#pragma once

#include "display/MeshSprite.h"
#include "display/PanelSlide.h"

#include <array>
#include <cstdint>

class TRecordsMenu {
  public:
    void Init();
    void Build(); // keeps Selected, and the panel open or closed, slid all the way
    void Open();
    void Close();
    void MoveSelection(bool Right); // with the move sound
    void MoveRow(bool Up);          // the highlighted entry, with the move sound
    // The world's checked scores, or the player's own (WorldTable.h); a side newly shown has no
    // entry highlighted.
    void ShowWorld(bool world);
    // The entry under a layout point (1 ... 10), 0 for none.
    std::int32_t RowAt(int x, int y) const;
    void Update(); // the slide in every state; the highlight and the list in the score table

    std::uint8_t Selected = 1; // 1 clear button, 2 web button
    // The highlighted entry, 1 ... 10; 0 until the keys or the pointer pick one (or a new record
    // is kept), and then the watch key plays the best game.
    std::int32_t Row = 0;
    TMeshSprite Panel;
    TMeshSprite Title;
    bool Visible = false;
    std::int32_t Slide = 0; // 0 off screen ... 100 in place
    TMeshButton ClearButton;
    TMeshButton WebButton;
    // The panel, the clear button, the web button, the title.
    std::array<THome, 4> Homes;

  private:
    void Place();
    void PrintList() const;
};

extern TRecordsMenu RecordsMenu;
