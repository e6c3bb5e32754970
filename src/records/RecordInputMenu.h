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
    void Show(); // the panel and its buttons, as they were; the state stays
    void Close();
    void MoveSelection(bool Up); // and the state that goes with the new selection
    void Update();
    // The text cursor blinks on from now (shown) or off (the letter under a pad cursor shown).
    void ShowCursorNow(bool shown);

    std::uint8_t Selected = 1; // 1 name, 2 country, 3 OK, 4 Cancel
    TMeshSprite Panel;
    TMeshSprite CountryMark, NameMark;
    TMeshButton OkButton, CancelButton;
    long double LastBlink = 0; // engine time of the text cursor's last blink
    long double BlinkInterval = 0.5;
    bool BlinkOn = true; // the text cursor "I" is shown
    // The letter a game controller edits in the field being typed (LetterPicker.h), blinking as
    // "_"; NoPadCursor while the keyboard types, or before the controller is used.
    static constexpr int NoPadCursor = -1;
    int PadCursor = NoPadCursor;
    TShortString Country;
    TShortString Name;

  private:
    void PrintField(const TShortString& text, float y, bool typing, bool chosen);
};

extern TRecordInputMenu RecordInputMenu;

// States 18 ... 20: the selection on the buttons, typing the name, typing the country.
bool IsNameEntryState(std::uint8_t state);
