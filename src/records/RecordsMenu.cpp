#include "records/RecordsMenu.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "records/ButtonFade.h"
#include "records/ScoreTable.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

TRecordsMenu RecordsMenu;

namespace {

constexpr const char* Forms = asset::FormsPack;

enum { PanelHome, ClearHome, WebHome, TitleHome };

TMeshButton TableButton(std::uint16_t hoverIndex, std::int32_t hoverNumber, float x) {
    TMeshButton button =
        TMeshButton::Create(Forms, hoverIndex, static_cast<std::uint16_t>(hoverIndex - 1),
                            hoverNumber, hoverNumber + 1, 250, 150, x, 425, 2, false);
    button.SetMargins(40, 30);
    button.Show();
    return button;
}

} // namespace

void TRecordsMenu::Init() {
    Build();
    Selected = 1;
}

void TRecordsMenu::Build() {
    Visible = false;
    Slide = 0;
    Panel = TMeshSprite::CreateFromPack(Forms, 2, 1000002, 500, 400, 320, 120, 2, false);
    Panel.Show();
    Title = TMeshSprite::CreateFromPack(Forms, 40, 1001423, 400, 100, -35, 150, 2, false);
    Title.Show();
    ClearButton = TableButton(21, 1001424, 340);
    WebButton = TableButton(23, 1001426, 565);
    Homes[PanelHome] = HomeOf(Panel);
    Homes[ClearHome] = HomeOf(ClearButton.HoverLayer);
    Homes[WebHome] = HomeOf(WebButton.HoverLayer);
    Homes[TitleHome] = HomeOf(Title);
    Place();
}

void TRecordsMenu::Open() {
    Visible = true;
    Slide = 1;
}

void TRecordsMenu::Close() {
    Visible = false;
    if (Slide == 100) {
        Slide = 99;
    }
}

void TRecordsMenu::MoveSelection(bool Right) {
    if (Right && Selected == 1) {
        Selected = 2;
    } else if (!Right && Selected == 2) {
        Selected = 1;
    }
}

void TRecordsMenu::Place() {
    const float offset = SlideOffset(Slide);
    PlaceSprite(Panel, Homes[PanelHome], offset);
    PlaceButton(ClearButton, Homes[ClearHome], offset);
    PlaceButton(WebButton, Homes[WebHome], offset);
    PlaceSprite(Title, Homes[TitleHome], -offset);
}

// The list moves with the panel: a fifth of a cursor unit is five layout pixels.
void TRecordsMenu::PrintList() const {
    iPrintsHide();
    iPrintColorSet(1, 0, 0, 1);
    const float x = 3.5f + static_cast<float>(100 - Slide) / 5;
    for (int i = 1; i <= RecordCount; ++i) {
        iPrint(RecordLine(Records[i - 1]).c_str(), Vec2(x, 4.5f - 1.048f * static_cast<float>(i)),
               Vec2(0.4f, 0.4f), 0.2f, Scene.MenuFont);
    }
}

void TRecordsMenu::Update() {
    if (Slide > 0) {
        StepSlide(Slide, Visible);
        Place();
    }
    if (Screen.AppState != StateScoreTable) {
        return;
    }
    ClearButton.UpdateFade();
    WebButton.UpdateFade();
    FadeByChoice(ClearButton, Selected == 1);
    FadeByChoice(WebButton, Selected == 2);
    PrintList();
}
