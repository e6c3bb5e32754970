/*
 * Runs the name entry panel: its sprites, the selection, the blinking text cursor and the
 * application state that goes with them. Init builds the sprites, Open shows them and starts
 * typing, MoveSelection changes the selection together with Screen.AppState, and Close hides the
 * panel. Update draws from Selected and Screen.AppState, so a change to either shows at the next
 * Update.
 */
#include "records/RecordInputMenu.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "records/ButtonFade.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <string>

TRecordInputMenu RecordInputMenu;

namespace {

constexpr const char* Forms = asset::FormsPack;

const TColor4 Reddish = Color4(1, 0.2f, 0.2f, 1);
const TColor4 White = Color4(1, 1, 1, 1);

// The second picture lies one below the hover picture and the second number one above: OK takes 49
// and 48 with 1001912 and 1001913, Cancel 51 and 50 with 1001914 and 1001915.
TMeshButton EntryButton(std::uint16_t hoverIndex, std::int32_t hoverNumber, float x) {
    TMeshButton button =
        TMeshButton::Create(Forms, hoverIndex, static_cast<std::uint16_t>(hoverIndex - 1),
                            hoverNumber, hoverNumber + 1, 200, 100, x, 400, 20, false);
    button.SetMargins(30, 20);
    return button;
}

void PrintIn(const TColor4& colour, const std::string& text, float x, float y) {
    iPrintColorSet(colour.r, colour.g, colour.b, colour.a);
    iPrint(text.c_str(), Vec2(x, y), Vec2(0.6f, 0.6f), 0.1f, Scene.MenuFont);
}

void ShowIf(const TMeshSprite& sprite, bool shown) {
    if (shown) {
        sprite.Show();
    } else {
        sprite.Hide();
    }
}

} // namespace

bool IsNameEntryState(std::uint8_t state) {
    return state == StateNameEntry || state == StateNameTyping || state == StateCountryTyping;
}

void TRecordInputMenu::Init() {
    Build();
    Selected = 1;
    BlinkInterval = 0.5;
    BlinkOn = true;
    LastBlink = 0;
}

void TRecordInputMenu::Build() {
    Panel = TMeshSprite::CreateFromPack(Forms, 54, 1001911, 500, 400, 150, 120, 19, false);
    OkButton = EntryButton(49, 1001912, 200);
    CancelButton = EntryButton(51, 1001914, 400);
    CountryMark = TMeshSprite::CreateFromPack(Forms, 46, 1001907, 450, 80, 167, 351, 20, false);
    NameMark = TMeshSprite::CreateFromPack(Forms, 46, 1001907, 450, 80, 166, 266, 20, false);
}

void TRecordInputMenu::Open() {
    Show();
    PadCursor = NoPadCursor;
    Screen.AppState = StateNameTyping;
    BlinkOn = false;
}

// The two field marks are left out, since Update shows or hides them by Selected.
void TRecordInputMenu::Show() {
    Panel.Show();
    OkButton.Show();
    CancelButton.Show();
}

void TRecordInputMenu::Close() {
    Panel.Hide();
    OkButton.Hide();
    CancelButton.Hide();
    CountryMark.Hide();
    NameMark.Hide();
}

// Restarting the clock holds the cursor in this state for a whole BlinkInterval.
void TRecordInputMenu::ShowCursorNow(bool shown) {
    BlinkOn = shown;
    LastBlink = iSystemTimer();
}

// The selection stops at 1 and 4 without wrapping. The pad cursor is dropped because it is a
// position in the field being left. Moving down from 2 gives 3 and StateNameEntry.
void TRecordInputMenu::MoveSelection(bool Up) {
    PadCursor = NoPadCursor;
    if (Up && Selected > 1) {
        --Selected;
    } else if (!Up && Selected < 4) {
        ++Selected;
    }
    Screen.AppState = Selected == 1   ? StateNameTyping
                      : Selected == 2 ? StateCountryTyping
                                      : StateNameEntry;
}

// The field being typed is white with the blinking text cursor; otherwise the chosen field is
// white and the other reddish.
void TRecordInputMenu::PrintField(const TShortString& text, float y, bool typing, bool chosen) {
    std::string shown = text.Text();
    if (typing) {
        const long double now = iSystemTimer();
        if (now - LastBlink > BlinkInterval) {
            LastBlink = now;
            BlinkOn = !BlinkOn;
        }
        // For NoPadCursor this is a huge number, so the test for NoPadCursor has to come before
        // any use of it.
        const auto padAt = static_cast<std::size_t>(PadCursor);
        if (PadCursor == NoPadCursor) {
            shown += BlinkOn ? "I" : "";
        } else if (BlinkOn && padAt < shown.size()) {
            // `shown` is a copy, so the underscore covers the letter without changing the stored
            // text.
            shown[padAt] = '_';
        } else if (BlinkOn) {
            shown += "_";
        }
    }
    // The start moves left 0.3 for each stored character, so ten letters begin at -3. The cursor
    // is not counted, which keeps the line from jumping as it blinks.
    PrintIn(typing || chosen ? White : Reddish, shown,
            -0.3f * static_cast<float>(text.Text().size()), y);
}

void TRecordInputMenu::Update() {
    ShowIf(NameMark, Selected == 1);
    ShowIf(CountryMark, Selected == 2);
    FadeByChoice(OkButton, Selected == 3);
    FadeByChoice(CancelButton, Selected == 4);
    OkButton.UpdateFade();
    CancelButton.UpdateFade();

    // The texts are printed anew on each call, so the earlier ones are hidden first.
    iPrintsHide();
    const std::string score = std::to_string(Game.GetScore());
    // The digits in front of the last three widen the line: 45200 gives "45", two digits, and a
    // start at -5.8. Below 1000 the "0" still counts as one.
    const auto thousands = static_cast<float>(std::to_string(Game.GetScore() / 1000).size());
    PrintIn(Reddish, "Your score is " + score, -5.2f - 0.3f * thousands, 4);
    PrintIn(Reddish, "Please enter your name:", -7.5f, 1.5f);
    PrintField(Name, -0.15f, Screen.AppState == StateNameTyping, Selected == 1);
    PrintIn(Reddish, "Your country:", -4, -2);
    PrintField(Country, -3.65f, Screen.AppState == StateCountryTyping, Selected == 2);
}
