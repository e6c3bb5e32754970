// The name entry after a game whose score enters the table: the score, the player's name and
// country as two text fields, an OK and a Cancel button. The routes type into it and answer it.
#pragma once

#include "display/MeshSprite.h"
#include "state/StoredFiles.h"

#include <cstdint>

class TRecordInputMenu {
  public:
    void Init();
    void Build(); // nothing shown
    // Shows the panel and typing starts in the name. The name and the selection keep what they
    // held, so the last name typed is offered again; the caller fills Country first.
    void Open();
    void Close();
    void MoveSelection(bool Up); // and the state that goes with the new selection
    void Update();

    std::uint8_t Selected = 1; // 1 name, 2 country, 3 OK, 4 Cancel
    TMeshSprite Panel;
    TMeshSprite CountryMark, NameMark;
    TMeshButton OkButton, CancelButton;
    long double LastBlink = 0; // engine time of the text cursor's last blink
    long double BlinkInterval = 0.5;
    bool BlinkOn = true; // the text cursor "I" is shown
    TShortString Country;
    TShortString Name;

  private:
    void PrintField(const TShortString& text, float y, bool typing, bool chosen);
};

extern TRecordInputMenu RecordInputMenu;

// States 18 ... 20: the selection on the buttons, typing the name, typing the country.
bool IsNameEntryState(std::uint8_t state);
