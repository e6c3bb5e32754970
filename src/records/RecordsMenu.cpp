#include "records/RecordsMenu.h"

#include "display/AssetNames.h"
#include "engine/Coordinates.h"
#include "engine/dll3impact.h"
#include "records/ButtonFade.h"
#include "records/ScoreTable.h"
#include "records/WorldTable.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <cmath>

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

// A move sound still playing plays on rather than starting over.
void PlayMoveSound() {
    if (Settings.SoundOn != 0) {
        iSoundPlay(Scene.MenuMoveSound, 0);
    }
}

// The list's lines, in cursor units: the first line's centre, and from one line to the next.
constexpr float ListTop = 4.5f;
constexpr float ListStep = 1.048f;
// The entries answer the pointer from the list's left end to the screen's right edge.
constexpr int ListLeft = 470;

float LineY(int row) {
    return ListTop - ListStep * static_cast<float>(row);
}

// The caption sits over the ranks, left of the list's heading; a notice in the list's middle.
constexpr float CaptionLeft = -2.2f;
constexpr float NoticeLeft = 2.8f;
constexpr int NoticeRow = 5;

// The entries the side shown has.
int RowCount() {
    return WorldTable.Shown ? static_cast<int>(WorldTable.Entries.size()) : RecordCount;
}

void PrintLine(const std::string& line, float x, int row) {
    iPrint(line.c_str(), Vec2(x, LineY(row)), Vec2(0.4f, 0.4f), 0.2f, Scene.MenuFont);
}

} // namespace

void TRecordsMenu::Init() {
    Visible = false;
    Build();
    Selected = 1;
    Row = 0;
}

void TRecordsMenu::Build() {
    Slide = SettledSlide(Visible);
    Panel = TMeshSprite::CreateFromPack(Forms, 2, 1000002, 500, 400, 320, 120, 2, false);
    Panel.Show();
    Title = TMeshSprite::CreateFromPack(Forms, 40, 1001423, 400, 100, -35, 150, 2, false);
    Title.Show();
    ClearButton = TableButton(21, 1001436, 340);
    WebButton = TableButton(23, 1001438, 565);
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
    PlayMoveSound();
}

void TRecordsMenu::MoveRow(bool Up) {
    if (RowCount() == 0) {
        return;
    }
    Row = std::clamp(Row + (Up ? -1 : 1), 1, RowCount());
    PlayMoveSound();
}

void TRecordsMenu::ShowWorld(bool world) {
    if (world || WorldTable.Shown) {
        ShowWorldSide(world);
        Row = 0;
    }
}

std::int32_t TRecordsMenu::RowAt(int x, int y) const {
    if (x <= ListLeft) {
        return 0;
    }
    const float halfLine = coords::LayoutLengthFromCursor(ListStep / 2);
    for (int row = 1; row <= RowCount(); ++row) {
        if (std::fabs(static_cast<float>(y) - coords::LayoutYFromCursor(LineY(row))) < halfLine) {
            return row;
        }
    }
    return 0;
}

void TRecordsMenu::Place() {
    const float offset = SlideOffset(Slide);
    PlaceSprite(Panel, Homes[PanelHome], offset);
    PlaceButton(ClearButton, Homes[ClearHome], offset);
    PlaceButton(WebButton, Homes[WebHome], offset);
    PlaceSprite(Title, Homes[TitleHome], -offset);
}

// The list moves with the panel: a fifth of a cursor unit is five layout pixels. The highlighted
// entry is white, the others red; the caption says which side is shown.
void TRecordsMenu::PrintList() const {
    iPrintsHide();
    const float slid = static_cast<float>(100 - Slide) / 5;
    const float x = 3.5f + slid;
    for (int i = 1; i <= RowCount(); ++i) {
        if (i == Row) {
            iPrintColorSet(1, 1, 1, 1);
        } else {
            iPrintColorSet(1, 0, 0, 1);
        }
        if (WorldTable.Shown) {
            const WorldListEntry& entry = WorldTable.Entries[static_cast<std::size_t>(i - 1)];
            PrintLine(RecordLine(entry.name, entry.score), x, i);
        } else {
            PrintLine(RecordLine(Records[static_cast<std::size_t>(i - 1)]), x, i);
        }
    }
    iPrintColorSet(0.55f, 0.9f, 1, 1);
    iPrint(TableCaption(), Vec2(CaptionLeft + slid, LineY(0)), Vec2(0.35f, 0.35f), 0.1f,
           Scene.MenuFont);
    if (const char* notice = WorldNotice(); *notice != '\0') {
        iPrint(notice, Vec2(NoticeLeft + slid, LineY(NoticeRow)), Vec2(0.35f, 0.35f), 0.1f,
               Scene.MenuFont);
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
    UpdateWorldTable();
    ClearButton.UpdateFade();
    WebButton.UpdateFade();
    FadeByChoice(ClearButton, Selected == 1);
    FadeByChoice(WebButton, Selected == 2);
    PrintList();
}
