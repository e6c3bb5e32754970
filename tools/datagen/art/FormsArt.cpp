#include "FormsArt.h"

#include "ButtonArt.h"
#include "PanelArt.h"

namespace datagen {

namespace {

// A resting picture at index and its hover picture at index + 1.
void AddButton(std::vector<Picture>& pack, int index, double w, double h, const ButtonLook& look) {
    pack.push_back(
        {index, w, h, [look](cairo_t* cr, double, double) { DrawButton(cr, look, false); }});
    pack.push_back(
        {index + 1, w, h, [look](cairo_t* cr, double, double) { DrawButton(cr, look, true); }});
}

ButtonLook Centred(double w, double h, double plateW, double plateH, const char* label,
                   double textSize, Rgb accent, Arrow arrow = Arrow::None) {
    return {(w - plateW) / 2, (h - plateH) / 2, plateW, plateH, label, textSize, accent, arrow};
}

// The score table's buttons sit low on its panel: their plates are lifted clear of its frame.
ButtonLook Lifted(ButtonLook look) {
    look.y -= 10;
    return look;
}

Picture Titled(int index, const char* title) {
    return {index, 400, 100,
            [title](cairo_t* cr, double w, double h) { DrawScreenTitle(cr, w, h, title); }};
}

} // namespace

std::vector<Picture> MainMenuPack() {
    std::vector<Picture> pack;
    const char* labels[] = {"NEW GAME", "OPTIONS", "HIGH SCORES", "HELP", "MORE GAMES", "EXIT"};
    for (int b = 0; b < 6; ++b)
        AddButton(pack, 2 * b, 366, 133, MainMenuColumnButton(labels[b]));
    AddButton(pack, 12, 256, 128, TellAFriendButton());
    AddButton(pack, 14, 256, 128, SubscribeButton());
    return pack;
}

std::vector<Picture> FormsPack() {
    std::vector<Picture> pack = {
        {0, 500, 400, DrawOptionsPanel},    {1, 500, 400, DrawHelpPanel},
        {2, 500, 400, DrawScorePanel},      {3, 512, 256, DrawDialogPanel},
        {54, 500, 400, DrawNameEntryPanel}, Titled(39, "OPTIONS"),
        Titled(40, "HIGH SCORES"),          Titled(41, "HELP"),
    };
    for (int index : {43, 44, 45, 46, 47, 52, 53})
        pack.push_back({index, 450, 80, DrawRowMark});
    const Rgb action = colour::Magenta, toggle = colour::Cyan;
    AddButton(pack, 4, 200, 100, Centred(200, 100, 128, 36, "YES", 28, action));
    AddButton(pack, 6, 200, 100, Centred(200, 100, 128, 36, "NO", 28, action));
    AddButton(pack, 8, 200, 50, Centred(200, 50, 128, 26, "WINDOWED", 20, toggle));
    AddButton(pack, 10, 200, 50, Centred(200, 50, 128, 26, "FULL SCREEN", 20, toggle));
    AddButton(pack, 12, 100, 50, Centred(100, 50, 56, 26, "ON", 20, toggle));
    AddButton(pack, 14, 100, 50, Centred(100, 50, 56, 26, "OFF", 20, toggle));
    // The help panel's Next button, centred at x 690, keeps its glow left of the screen's edge.
    AddButton(pack, 16, 300, 200, Centred(300, 200, 172, 38, "PREVIOUS", 26, action, Arrow::Left));
    AddButton(pack, 18, 300, 200, Centred(300, 200, 172, 38, "NEXT", 26, action, Arrow::Right));
    AddButton(pack, 20, 250, 150, Lifted(Centred(250, 150, 170, 36, "CLEAR TABLE", 24, action)));
    AddButton(pack, 22, 250, 150, Lifted(Centred(250, 150, 170, 36, "WORLD SCORES", 24, action)));
    AddButton(pack, 48, 200, 100, Centred(200, 100, 128, 36, "OK", 28, action));
    AddButton(pack, 50, 200, 100, Centred(200, 100, 128, 36, "CANCEL", 28, action));
    return pack;
}

} // namespace datagen
