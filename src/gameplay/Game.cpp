/*
 * Loads and reloads the play screen's engine objects, resets the game's data between levels and
 * games, and shows or hides the play field. LoadPack fills the texture tables that the rest draws
 * from, so in both LoadResources and ReloadResources the actor and ball textures come before the
 * paddle, balls, bonuses and creatures are handed the game. Theme and BackdropLook are kept across
 * a reload, and the new meshes are dressed from them. NewGame resets the data and leaves the
 * engine objects in place. The level counter then stands at 0, ready for StartLevel to raise it.
 */
#include "gameplay/Game.h"

#include "display/AssetNames.h"
#include "display/TexturePack.h"
#include "engine/dll3impact.h"
#include "state/SceneHandles.h"

TGame Game;

namespace {

using TNumberOf = std::int32_t (*)(std::uint16_t Index);

// Images 0 ... Count - 1 of a pack into the slots from First on, in ascending order.
template <typename TTable>
void LoadPack(TTable& Table, std::size_t First, std::uint16_t Count, const char* Pack,
              TNumberOf Number) {
    for (std::uint16_t index = 0; index < Count; ++index) {
        Table[First + index] = LoadPackTexture(Pack, index, Number(index));
    }
}

// Three images share each ten numbers, so the last digit runs 0, 1, 2 and then the next ten
// begins: index 5 gives 1003020 + 10 + 2 = 1003032.
std::int32_t BlockAnimNumber(std::uint16_t Index) {
    return 1003020 + Index / 3 * 10 + Index % 3;
}

// Indices 0 to 26 run on from 1003050 to 1003076; the last image, 27, falls outside that run and
// needs its own number.
std::int32_t PaddleNumber(std::uint16_t Index) {
    return Index == 27 ? 1004000 : 1003050 + Index;
}

void ShowTexture(const TMeshSprite& Sprite, int Texture) {
    iMeshTextureReset(Sprite.Mesh);
    iMeshTextureSet(Sprite.Mesh, Texture);
}

} // namespace

void TGame::LoadActorTextures() {
    LoadPack(BlockTex, 1, 14, asset::BlocksStaticPack, [](std::uint16_t i) { return 1002080 + i; });
    LoadPack(ExploTex, 1, 16, asset::ExploPack, [](std::uint16_t i) { return 1003000 + i; });
    // Takes up where the static pack ends: image 0 goes to slot 15 and image 8 to slot 23. A
    // change to the 14 above must move this start too.
    LoadPack(BlockTex, 15, 9, asset::BlockAnimPack, BlockAnimNumber);
    LoadPack(PaddleTex, 1, 28, asset::BitaPack, PaddleNumber);
    // Its explosion comes all of a sudden, in large frames: decoding them then made frames late.
    for (std::int32_t Frame = 1; Frame <= TBita::DyingFrames; ++Frame) {
        // Needs the handles that the paddle pack has just put into PaddleTex, so this loop cannot
        // move above that load.
        iTextureDecodeAhead(PaddleTex[TBita::DyingTex + Frame]);
    }
    LoadPack(EnemyTex, 1, 15, asset::EnemiesPack, [](std::uint16_t i) { return 1004010 + i; });
    LoadPack(BonusTex, 1, 12, asset::BonusesPack, [](std::uint16_t i) { return 1003085 + i; });
}

void TGame::LoadBallTextures() {
    BubbleTex = iTextureCreate(asset::BallPicture);
    ArmoredBubbleTex = iTextureCreate(asset::ArmouredBallPicture);
}

void TGame::MakePauseSprite() {
    PauseSprite = TMeshSprite::Create(asset::PausePicture, 800, 600, 0, 0, 18, false);
}

// The level keeps the background it was drawn with.
void TGame::MakeBackdrop() {
    LoadPack(BackTex, 1, 3, asset::GameBackPack, [](std::uint16_t i) { return 1004060 + i; });
    Backdrop =
        TMeshSprite::CreateFromPack(asset::GameBackPack, 0, 1004060, 800, 600, 0, 0, 10, false);
    iMeshTextureModeSet(Backdrop.Mesh, 3);
    // BackdropLook is 1 before the first level and afterwards what StartLevel drew, so a reload in
    // mid-level brings back the same picture.
    iMeshTextureSet(Backdrop.Mesh, BackTex[BackdropLook]);
}

// The bar is made without a picture. Whoever calls this must set PanelTex[Theme] afterwards:
// StartLevel does so after the first load, ReloadResources by itself.
void TGame::MakeTopBar() {
    TopBar = TMeshSprite::CreateEmpty(17);
    SetMeshScreenSize(TopBar.Mesh, 802, 42);
    SetMeshScreenLocation(TopBar.Mesh, 400, 20);
    LoadPack(PanelTex, 1, 3, asset::InterfacePack, [](std::uint16_t i) { return 1002050 + i; });
}

void TGame::LoadWallTextures() {
    LoadPack(WallTex, 1, 4, asset::WallesPack, [](std::uint16_t i) { return 1002070 + i; });
}

void TGame::LoadResources() {
    MakePauseSprite();
    LoadActorTextures();
    LoadBallTextures();
    Scene.LoadingPicture.Show();
    // Renders one frame now, so that the loading picture is on the screen while the rest of the
    // loading holds up the main loop.
    iRender();
    MakeBackdrop();
    Paddle.Load(*this);
    for (TBubble& ball : Balls) {
        ball.Load(*this);
    }
    for (std::size_t n = 0; n < Bonuses.size(); ++n) {
        // The kind follows from the position: the first PerKind entries get kind 1, the next
        // PerKind kind 2, and so on. The creatures below are dealt out the same way.
        Bonuses[n].Load(*this, static_cast<std::int32_t>(n / PerKind + 1));
    }
    for (std::size_t n = 0; n < Enemies.size(); ++n) {
        Enemies[n].Load(*this, static_cast<std::int32_t>(n / PerKind + 1));
    }
    MakeTopBar();
    LoadWallTextures();
    ResourcesLoaded = true;
}

// The game is made in the ended state; the first level starts it.
void TGame::NewGame() {
    ResetGame();
    SetMissiles(0);
    Paddle.Renew(*this);
    for (TBubble& ball : Balls) {
        ball.Renew(*this);
    }
    for (TBonus& bonus : Bonuses) {
        bonus.Renew();
    }
    for (TEnemy& enemy : Enemies) {
        enemy.Renew(*this);
    }
    LevelGrid = {};
    TimeLeft = 0;
    // Update only counts down the game-over delay while this is set, so no play runs on the empty
    // field; StartLevel clears it.
    GameOver = true;
    GameOverDelay = GameOverSeconds;
    // A default TBanner has Running at -1, which OnScreen reads as gone.
    Intro = TimeOver = Complete = TBanner{};
    IntroActive = TimeOverActive = CompleteActive = PaddleEntering = false;
}

// The engine objects of the last run died with it; everything else stays as it was.
void TGame::ReloadResources() {
    MakePauseSprite();
    MakeBackdrop();
    LoadActorTextures();
    LoadWallTextures();
    LoadBallTextures();
    Paddle.Reload(*this);
    // Blocks can hold a level's bricks here, unlike at the first load, so they are reloaded in
    // place and keep their number and order.
    for (TBlock& block : Blocks) {
        block.Reload(*this);
    }
    for (TBubble& ball : Balls) {
        ball.Reload(*this);
    }
    for (TBonus& bonus : Bonuses) {
        bonus.Reload(*this);
    }
    for (TEnemy& enemy : Enemies) {
        enemy.Reload(*this);
    }
    MakeTopBar();
    ShowTexture(TopBar, PanelTex[Theme]);
}

void TGame::ResetGame() {
    ClearLevel();
    SetScore(0);
    SetLives(3);
    // StartLevel adds 1 before it reads the grid, so 0 here leads to level 1.
    SetLevel(0);
    GameOverDecodedAhead = false;
}

void TGame::ClearLevel() {
    for (TBlock& block : Blocks) {
        // Destroy has to run while the bricks still exist; after the clear there would be nothing
        // left to call it on.
        block.Destroy();
    }
    Blocks.clear();
    SetMissiles(0);
    StopMusic("2");
}

// Shows live things but hides nothing: a sprite left visible by something no longer active stays
// so until HidePlayfield or its owner hides it.
void TGame::ShowPlayfield() const {
    Backdrop.Show();
    for (const TBonus& bonus : Bonuses) {
        if (bonus.Active) {
            bonus.Sprite.Show();
        }
    }
    for (const TEnemy& enemy : Enemies) {
        if (!enemy.Active) {
            continue;
        }
        enemy.Sprite.Show();
        if (enemy.Explosion.Active) {
            enemy.Explosion.Sprite.Show();
        }
    }
    for (const TBlock& block : Blocks) {
        if (!block.Alive) {
            continue;
        }
        block.Sprite.Show();
        block.Overlay.Show();
        // The overlay is shown along with its brick but starts fully transparent.
        block.Overlay.SetAlpha(0);
        if (block.Explosion.Active) {
            block.Explosion.Sprite.Show();
        }
    }
    for (const TBubble& ball : Balls) {
        if (ball.InPlay) {
            ball.Sprite.Show();
        }
    }
    Paddle.Sprite.Show();
    for (const TBitaMissile& shot : Paddle.Shots) {
        if (shot.Active) {
            shot.Sprite.Show();
        }
    }
    TopBar.Show();
}

// Leaves the Active, Alive and InPlay flags alone, so a later ShowPlayfield can tell from them
// what to bring back.
void TGame::HidePlayfield() const {
    Backdrop.Hide();
    for (const TBonus& bonus : Bonuses) {
        bonus.Sprite.Hide();
    }
    for (const TBlock& block : Blocks) {
        block.Sprite.Hide();
        block.Overlay.Hide();
        block.Explosion.Sprite.Hide();
    }
    for (const TEnemy& enemy : Enemies) {
        enemy.Sprite.Hide();
        enemy.Explosion.Sprite.Hide();
    }
    Paddle.Sprite.Hide();
    for (const TBitaMissile& shot : Paddle.Shots) {
        shot.Sprite.Hide();
    }
    for (const TExplo& explosion : Paddle.Explosions) {
        explosion.Sprite.Hide();
    }
    for (const TBubble& ball : Balls) {
        ball.Sprite.Hide();
    }
    TopBar.Hide();
}
