/*
 * Builds the two lists that drive picture generation: packs, which gather indexed pictures into
 * one file, and loose pictures, which get a file each. Nothing is drawn here; a Picture carries
 * its size and a callable that EncodePicture runs later on a fresh canvas. WritePictures and
 * WriteContactSheets both walk these lists, so an entry added here is written and also appears on
 * a sheet.
 */
#include "Catalogue.h"

#include "BonusArt.h"
#include "BrickArt.h"
#include "CreatureArt.h"
#include "FieldArt.h"
#include "FormsArt.h"
#include "HelpArt.h"
#include "MenuArt.h"
#include "PaddleArt.h"
#include "display/AssetNames.h"

namespace datagen {

namespace {

// Fits a procedure with an extra integer to the Draw signature. Both the procedure and the
// argument are captured by value, so the Picture stays usable after this call returns.
Picture Frame(int index, double w, double h, void (*draw)(cairo_t*, double, double, int), int arg) {
    return {index, w, h, [draw, arg](cairo_t* cr, double pw, double ph) { draw(cr, pw, ph, arg); }};
}

std::vector<Picture> BackgroundPack() {
    namespace background = asset::background;
    // A fourth value overrides the default PNG format. The JPEG encoder keeps no alpha, so a
    // picture that needs transparency must stay with the default.
    return {{background::Orb, 118, 110, DrawDecorationOrb},
            {background::Streaks, 304, 92, DrawDecorationStreaks},
            {background::Sparks, 212, 47, DrawDecorationSparks},
            {background::Backdrop, 800, 600, DrawMenuBackdrop, Format::Jpeg}};
}

std::vector<Picture> CursorPack() {
    std::vector<Picture> pictures;
    // The loop counter serves as both pack index and animation argument, so slot i holds frame i.
    for (int i = 0; i < asset::cursor::FrameCount; ++i)
        pictures.push_back(Frame(i, CursorSize, CursorSize, DrawCursor, i));
    return pictures;
}

} // namespace

std::vector<PackSpec> Packs() {
    using asset::DiskPath;
    return {
        {DiskPath(asset::BackgroundPack), BackgroundPack()},
        {DiskPath(asset::CursorPack), CursorPack()},
        {DiskPath(asset::MainMenuPack), MainMenuPack()},
        {DiskPath(asset::FormsPack), FormsPack()},
        {DiskPath(asset::BlocksStaticPack), BlocksStaticPack()},
        {DiskPath(asset::BlockAnimPack), BlockAnimPack()},
        {DiskPath(asset::WallesPack), WallesPack()},
        {DiskPath(asset::ExploPack), ExploPack()},
        {DiskPath(asset::BitaPack), BitaPack()},
        {DiskPath(asset::EnemiesPack), EnemiesPack()},
        {DiskPath(asset::BonusesPack), BonusesPack()},
        {DiskPath(asset::GameBackPack), GameBackPack()},
        {DiskPath(asset::InterfacePack), InterfacePack()},
    };
}

std::vector<LooseSpec> LoosePictures() {
    using asset::DiskPath;
    // The format beside the path decides the encoding; WritePictures does not look at the format
    // or index inside a loose Picture.
    std::vector<LooseSpec> loose = {
        {DiskPath(asset::LoadingPicture), Format::Jpeg, {0, 800, 600, DrawLoadingScreen}},
        {DiskPath(asset::CursorPicture), Format::Png,
         Frame(0, CursorSize, CursorSize, DrawCursor, 0)},
        {DiskPath(asset::BallPicture), Format::Png, {0, 100, 100, DrawBall}},
        {DiskPath(asset::ArmouredBallPicture), Format::Png, {0, 100, 100, DrawArmouredBall}},
        {DiskPath(asset::ParticlePicture), Format::Dds, {0, 16, 16, DrawParticle}},
        {DiskPath(asset::PausePicture), Format::Png, {0, 800, 600, DrawPauseOverlay}},
        {DiskPath(asset::GameOverPicture), Format::Png, {0, 800, 600, DrawGameOverOverlay}},
        {DiskPath(asset::SplashPicture), Format::Png, {0, 800, 600, DrawSplashOverlay}},
    };
    // DrawHelpPage receives pages counted from 1 while the array counts from 0, so page 1 goes to
    // HelpPages[0].
    for (std::size_t page = 1; page <= asset::HelpPages.size(); ++page)
        loose.push_back(
            {DiskPath(asset::HelpPages[page - 1]), Format::Png,
             Frame(0, HelpPageWidth, HelpPageHeight, DrawHelpPage, static_cast<int>(page))});
    return loose;
}

} // namespace datagen
