/*
 * Builds the picture lists for the main menu and the forms. Index numbers come from asset, while
 * sizes, labels and colours are given here; the painting itself is left to DrawButton and the
 * panel functions, called later through the stored closures. AddButton turns one look into two
 * entries, resting and lit. Centred and Lifted work out where a plate lies inside its picture. An
 * entry is identified by its index, not by its place in the vector.
 */
#include "FormsArt.h"

#include "ButtonArt.h"
#include "PanelArt.h"
#include "display/AssetNames.h"

#include <utility>

namespace datagen {

namespace {

// A resting picture at index and its lit picture after it.
void AddButton(std::vector<Picture>& pack, int index, double w, double h, const ButtonLook& look) {
    // Both closures hold their own copy of look, since the caller's is often a temporary that is
    // gone before they run. They ignore the size they are passed, because the look already
    // contains the plate's position and size.
    pack.push_back(
        {index, w, h, [look](cairo_t* cr, double, double) { DrawButton(cr, look, false); }});
    pack.push_back({asset::LitIndex(index), w, h,
                    [look](cairo_t* cr, double, double) { DrawButton(cr, look, true); }});
}

ButtonLook Centred(double w, double h, double plateW, double plateH, const char* label,
                   double textSize, Rgb accent, Arrow arrow = Arrow::None) {
    // A plate of 128 x 36 in a picture of 200 x 100 starts at x 36, y 32. The picture size given
    // here must equal the one given to AddButton, or the plate lands off centre.
    return {(w - plateW) / 2, (h - plateH) / 2, plateW, plateH, label, textSize, accent, arrow};
}

// The score table's buttons sit low on its panel: their plates are lifted clear of its frame.
ButtonLook Lifted(ButtonLook look) {
    // look is a copy, so the change stays local. A 36-high plate in a 150-high picture moves from
    // y 57 to 47.
    look.y -= 10;
    return look;
}

Picture Titled(int index, const char* title) {
    // The closure keeps the bare pointer, not the text, so title must outlive the pack; string
    // literals do.
    return {index, 400, 100,
            [title](cairo_t* cr, double w, double h) { DrawScreenTitle(cr, w, h, title); }};
}

} // namespace

std::vector<Picture> MainMenuPack() {
    namespace mainmenu = asset::mainmenu;
    // One row for each button of the column, which share a picture size and differ in index and
    // label.
    const std::pair<int, const char*> column[] = {
        {mainmenu::NewGameButton, "NEW GAME"},       {mainmenu::OptionsButton, "OPTIONS"},
        {mainmenu::HighScoresButton, "HIGH SCORES"}, {mainmenu::HelpButton, "HELP"},
        {mainmenu::MoreGamesButton, "MORE GAMES"},   {mainmenu::ExitButton, "EXIT"}};
    std::vector<Picture> pack;
    for (const auto& [index, label] : column)
        AddButton(pack, index, 366, 133, MainMenuColumnButton(label));
    AddButton(pack, mainmenu::TellAFriendButton, 256, 128, TellAFriendButton());
    AddButton(pack, mainmenu::SubscribeButton, 256, 128, SubscribeButton());
    return pack;
}

std::vector<Picture> FormsPack() {
    namespace forms = asset::forms;
    std::vector<Picture> pack = {
        {forms::OptionsPanel, 500, 400, DrawOptionsPanel},
        {forms::HelpPanel, 500, 400, DrawHelpPanel},
        {forms::ScorePanel, 500, 400, DrawScorePanel},
        {forms::DialogPanel, 512, 256, DrawDialogPanel},
        {forms::NameEntryPanel, 500, 400, DrawNameEntryPanel},
        Titled(forms::OptionsTitle, "OPTIONS"),
        Titled(forms::HighScoresTitle, "HIGH SCORES"),
        Titled(forms::HelpTitle, "HELP"),
    };
    // The same drawing is stored once under each of these indices.
    for (int index : forms::OptionsRowMarks)
        pack.push_back({index, 450, 80, DrawRowMark});
    // Magenta marks buttons that carry out an action, cyan those that choose a setting.
    const Rgb action = colour::Magenta, toggle = colour::Cyan;
    AddButton(pack, forms::YesButton, 200, 100, Centred(200, 100, 128, 36, "YES", 28, action));
    AddButton(pack, forms::NoButton, 200, 100, Centred(200, 100, 128, 36, "NO", 28, action));
    AddButton(pack, forms::WindowedButton, 200, 50,
              Centred(200, 50, 128, 26, "WINDOWED", 20, toggle));
    AddButton(pack, forms::FullScreenButton, 200, 50,
              Centred(200, 50, 128, 26, "FULL SCREEN", 20, toggle));
    AddButton(pack, forms::OnButton, 100, 50, Centred(100, 50, 56, 26, "ON", 20, toggle));
    AddButton(pack, forms::OffButton, 100, 50, Centred(100, 50, 56, 26, "OFF", 20, toggle));
    // The help panel's Next button, centred at x 690, keeps its glow left of the screen's edge.
    AddButton(pack, forms::PreviousButton, 300, 200,
              Centred(300, 200, 172, 38, "PREVIOUS", 26, action, Arrow::Left));
    AddButton(pack, forms::NextButton, 300, 200,
              Centred(300, 200, 172, 38, "NEXT", 26, action, Arrow::Right));
    // These two are centred like the rest and then raised by 10.
    AddButton(pack, forms::ClearTableButton, 250, 150,
              Lifted(Centred(250, 150, 170, 36, "CLEAR TABLE", 24, action)));
    AddButton(pack, forms::WorldScoresButton, 250, 150,
              Lifted(Centred(250, 150, 170, 36, "WORLD SCORES", 24, action)));
    AddButton(pack, forms::OkButton, 200, 100, Centred(200, 100, 128, 36, "OK", 28, action));
    AddButton(pack, forms::CancelButton, 200, 100,
              Centred(200, 100, 128, 36, "CANCEL", 28, action));
    return pack;
}

} // namespace datagen
