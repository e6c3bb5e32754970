#include "Catalogue.h"

#include "BonusArt.h"
#include "BrickArt.h"
#include "CreatureArt.h"
#include "FieldArt.h"
#include "FormsArt.h"
#include "HelpArt.h"
#include "MenuArt.h"
#include "PaddleArt.h"

namespace datagen {

namespace {

Picture Frame(int index, double w, double h, void (*draw)(cairo_t*, double, double, int), int arg) {
    return {index, w, h, [draw, arg](cairo_t* cr, double pw, double ph) { draw(cr, pw, ph, arg); }};
}

std::vector<Picture> BackgroundPack() {
    return {{0, 118, 110, DrawDecorationOrb},
            {1, 304, 92, DrawDecorationStreaks},
            {2, 212, 47, DrawDecorationSparks},
            {3, 800, 600, DrawMenuBackdrop}};
}

std::vector<Picture> CursorPack() {
    std::vector<Picture> pictures;
    for (int i = 0; i < CursorFrames; ++i)
        pictures.push_back(Frame(i, CursorSize, CursorSize, DrawCursor, i));
    return pictures;
}

} // namespace

std::vector<PackSpec> Packs() {
    return {
        {"data/Background.dat", BackgroundPack()},
        {"data/Cursor.dat", CursorPack()},
        {"data/MainMenu.dat", MainMenuPack()},
        {"data/Forms.dat", FormsPack()},
        {"data/BlocksStatic.dat", BlocksStaticPack()},
        {"data/BlockAnim.dat", BlockAnimPack()},
        {"data/Walles.dat", WallesPack()},
        {"data/Explo.dat", ExploPack()},
        {"data/Bita.dat", BitaPack()},
        {"data/Enemies.dat", EnemiesPack()},
        {"data/Bonuses.dat", BonusesPack()},
        {"data/GameBack.dat", GameBackPack()},
        {"data/Interface.dat", InterfacePack()},
    };
}

std::vector<LooseSpec> LoosePictures() {
    std::vector<LooseSpec> loose = {
        {"data/loading.jpg", Format::Jpeg, {0, 800, 600, DrawLoadingScreen}},
        {"data/cursor.png", Format::Png, Frame(0, CursorSize, CursorSize, DrawCursor, 0)},
        {"data/Bubble.png", Format::Png, {0, 100, 100, DrawBall}},
        {"data/BubbleArmored.png", Format::Png, {0, 100, 100, DrawArmouredBall}},
        {"data/particle_clot.dds", Format::Dds, {0, 16, 16, DrawParticle}},
        {"data/Pause.png", Format::Png, {0, 800, 600, DrawPauseOverlay}},
        {"data/GameOver.png", Format::Png, {0, 800, 600, DrawGameOverOverlay}},
        {"data/splash.png", Format::Png, {0, 800, 600, DrawSplashOverlay}},
    };
    for (int page = 1; page <= HelpPageCount; ++page)
        loose.push_back({"data/Over" + std::to_string(page) + ".png", Format::Png,
                         Frame(0, HelpPageWidth, HelpPageHeight, DrawHelpPage, page)});
    return loose;
}

} // namespace datagen
