/*
 * Follows the pointer and turns its moves and clicks into selections and actions. ReadFramePointer
 * stores the position in Pointer, and PointerLayoutPoint converts it to the layout units in which
 * buttons are tested. TrackPointer passes a move to the hover of the current screen, and
 * RouteMouseClicks passes a click to that screen's handler. Both work from the stored position, so
 * they see this frame's pointer only if ReadFramePointer has run before them.
 */
#include "menus/Pointer.h"

#include "engine/Coordinates.h"
#include "engine/dll3impact.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSounds.h"
#include "menus/OneAnswer.h"
#include "menus/OptMenu.h"
#include "menus/OptionsRoutes.h"
#include "menus/PlayRoutes.h"
#include "menus/ScoreRoutes.h"
#include "platform/Platform.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "state/ReplayState.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <cstdlib>

TPointerState Pointer;

namespace {

// Only the picture is shifted by 0.1 and 0.4; hit tests use Pointer.X and Pointer.Y as they are.
void PlacePointerSprite() {
    iSpriteLocationSet(Scene.CursorSprite, Vec2(static_cast<float>(Pointer.X - 0.1L),
                                                static_cast<float>(Pointer.Y - 0.4L)));
}

void PlacePointer(long double fractionX, long double fractionY) {
    Pointer.FractionX = static_cast<float>(fractionX);
    Pointer.FractionY = static_cast<float>(fractionY);
    // Worked out from the fractions already narrowed to float, so the position matches the stored
    // fractions exactly.
    Pointer.X = coords::CursorXFromFraction(static_cast<long double>(Pointer.FractionX));
    Pointer.Y = coords::CursorYFromFraction(static_cast<long double>(Pointer.FractionY));
    PlacePointerSprite();
}

} // namespace

// Windowed, the game follows the desktop cursor over its window and hides it there; full
// screen, it reads the engine's pointer, as does a recording played (which holds what was read).
void ReadFramePointer() {
    if (Settings.Windowed == 0 || Replay.Playing) {
        PlacePointer(iMouseX(), iMouseY());
        return;
    }
    int cx = 0, cy = 0;
    platform::GetCursorPos(cx, cy);
    platform::Rect rect = platform::WindowRect(platform::FindWindowByTitle(GameWindowTitle));
    // The caption does not count as part of the picture: over it the system cursor shows.
    rect.top += platform::CaptionHeight();
    // Outside the window Pointer keeps its last position, so TrackPointer sees no move and the
    // selection stays.
    if (cx < rect.left || cx > rect.right || cy < rect.top || cy > rect.bottom) {
        platform::ShowSystemCursor(true);
        return;
    }
    // The picture keeps its 4:3 in a window of any shape, with bars beside or above it.
    const long double width = std::abs(rect.right - rect.left);
    const long double height = std::abs(rect.bottom - rect.top);
    // The smaller scale fits the whole layout into the window. An area of 1600 by 900 holds a
    // picture of 1200 by 900 with bars of 200 on the left and right.
    const long double scale = std::min(width / coords::LayoutWidth, height / coords::LayoutHeight);
    const long double left = rect.left + (width - coords::LayoutWidth * scale) / 2;
    const long double top = rect.top + (height - coords::LayoutHeight * scale) / 2;
    // Over a bar the pointer sticks to the picture's edge: in that 1600 by 900 area, a cursor 100
    // from the left gives (100 - 200) / 1200, which is below 0 and becomes 0.
    PlacePointer(std::clamp((cx - left) / (coords::LayoutWidth * scale), 0.0L, 1.0L),
                 std::clamp((cy - top) / (coords::LayoutHeight * scale), 0.0L, 1.0L));
    platform::ShowSystemCursor(false);
}

TLayoutPoint PointerLayoutPoint() {
    return {static_cast<int>(coords::LayoutXFromFraction(coords::FractionXFromCursor(Pointer.X))),
            static_cast<int>(coords::LayoutYFromFraction(coords::FractionYFromCursor(Pointer.Y)))};
}

// The questions of these two states can come up while the menu is active; its buttons must then
// neither follow the pointer nor take the click.
bool MainMenuReachable() {
    return Screen.MenuActive && Screen.AppState != StateExitGame &&
           Screen.AppState != StateClearTable;
}

namespace {

// Where hit rectangles overlap, the later button wins.
void HoverMainMenu(TLayoutPoint point) {
    // Compared after the whole loop, so passing over overlapping buttons sounds once at most. Off
    // all the buttons, Selected keeps its last value.
    const std::uint8_t before = MainMenu.Selected;
    for (int b = 1; b <= 8; ++b) {
        if (MainMenu.Button(b).Contains(point.X, point.Y)) {
            MainMenu.Selected = static_cast<std::uint8_t>(b);
        }
    }
    if (MainMenu.Selected != before) {
        PlayMoveSound();
    }
}

// Leaving the button fades it but keeps the selection, so the keys go on from the last button
// pointed at.
void HoverButton(TMeshButton& button, std::uint8_t& selected, std::uint8_t value,
                 TLayoutPoint point) {
    if (button.Contains(point.X, point.Y)) {
        selected = value;
        button.FadeIn();
    } else {
        button.FadeOut();
    }
}

void HoverDialog(TLayoutPoint point) {
    if (ExitMenu.YesButton.Contains(point.X, point.Y)) {
        ExitMenu.Selected = 1;
    }
    if (ExitMenu.NoButton.Contains(point.X, point.Y)) {
        ExitMenu.Selected = 2;
    }
}

void HoverHelp(TLayoutPoint point) {
    HoverButton(HelpMenu.PreviousButton, HelpMenu.Selected, 1, point);
    HoverButton(HelpMenu.NextButton, HelpMenu.Selected, 2, point);
}

// The hover of the screen of the current state; the move sound when its selection changed.
void HoverScreen(TLayoutPoint point) {
    // Each branch picks a selection and the function that may change it, so the comparison and the
    // sound below serve every screen. States without a hover return before either pointer is used.
    std::uint8_t* selected = nullptr;
    void (*hover)(TLayoutPoint) = nullptr;
    if (IsDialogState(Screen.AppState)) {
        selected = &ExitMenu.Selected;
        hover = HoverDialog;
    } else if (Screen.AppState == StateOptions || Screen.AppState == StateOptionsCountry ||
               Screen.AppState == StateOptionsBossKey) {
        selected = &OptMenu.Selected;
        hover = HoverOptions;
    } else if (Screen.AppState == StateHelp) {
        selected = &HelpMenu.Selected;
        hover = HoverHelp;
    } else if (Screen.AppState == StateScoreTable) {
        selected = &RecordsMenu.Selected;
        hover = HoverScoreTable;
    } else if (IsNameEntryState(Screen.AppState)) {
        selected = &RecordInputMenu.Selected;
        hover = HoverNameEntry;
    } else {
        return;
    }
    const std::uint8_t before = *selected;
    hover(point);
    if (*selected != before) {
        PlayMoveSound();
    }
}

// Both buttons take a click where they overlap: the page turns forward and back again.
void ClickHelp(TLayoutPoint point) {
    if (HelpMenu.NextButton.Contains(point.X, point.Y)) {
        HelpMenu.TurnPage(false);
    }
    if (HelpMenu.PreviousButton.Contains(point.X, point.Y)) {
        HelpMenu.TurnPage(true);
    }
}

void ClickExitGame(TLayoutPoint point) {
    // Yes is tested first and wins where the two overlap. TakeAnswer comes after the hit test, so
    // that a miss leaves the frame's answer free.
    if (ExitMenu.YesButton.Contains(point.X, point.Y) && TakeAnswer()) {
        ExitGame();
    } else if (ExitMenu.NoButton.Contains(point.X, point.Y) && TakeAnswer()) {
        CancelExitGame();
    }
}

void ClickScreen(TLayoutPoint point) {
    switch (Screen.AppState) {
    case StateOptions:
    case StateOptionsCountry:
    case StateOptionsBossKey:
        ClickOptions(point);
        break;
    case StateHelp:
        ClickHelp(point);
        break;
    case StateExitGame:
        ClickExitGame(point);
        break;
    case StateExitToMenu:
        ClickExitToMenu(point);
        break;
    case StateScoreTable:
        ClickScoreTable(point);
        break;
    case StateClearTable:
        ClickClearTable(point);
        break;
    case StateNameEntry:
    case StateNameTyping:
    case StateCountryTyping:
        ClickNameEntry(point);
        break;
    case StateLeaveNameEntry:
        ClickLeaveNameEntry(point);
        break;
    case StateSendScore:
    case StateSendFailed:
        ClickSend(point);
        break;
    default:
        break;
    }
}

} // namespace

void TrackPointer() {
    // Hover runs only on a move. With a pointer at rest on a button, it would otherwise undo each
    // selection made with the keys.
    if (Pointer.X != Pointer.LastX || Pointer.Y != Pointer.LastY) {
        const TLayoutPoint point = PointerLayoutPoint();
        if (MainMenuReachable()) {
            HoverMainMenu(point);
        }
        HoverScreen(point);
    }
    Pointer.LastX = Pointer.X;
    Pointer.LastY = Pointer.Y;
}

void RouteMouseClicks() {
    // Set anew on every call, so no click lingers: 1 for button 0, which wins if both are clicked,
    // 2 for button 1, and 0 for neither. Only 1 goes further here.
    if (iMouseButtonClick(0) != 0) {
        Pointer.MouseClick = 1;
    } else {
        Pointer.MouseClick = iMouseButtonClick(1) != 0 ? 2 : 0;
    }
    if (Pointer.MouseClick != 1) {
        return;
    }
    const TLayoutPoint point = PointerLayoutPoint();
    if (MainMenuReachable()) {
        const int b = MainMenu.Selected;
        // The keys may have moved the selection away from a resting pointer, so the selected
        // button acts only if the click is really on it.
        if (b >= 1 && b <= 8 && MainMenu.Button(b).Contains(point.X, point.Y)) {
            RunMainMenuAction(b);
            // Without this return the same click would also reach ClickScreen, and act on the
            // screen the menu action has just opened.
            return;
        }
    }
    ClickScreen(point);
}
