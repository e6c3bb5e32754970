/*
 * Checks that the scene is complete when the engine starts, when it starts again and when it is
 * drawn. The first two tests share one list of expectations, looked up in the engine by the
 * handles the game keeps, and differ in the light level: 1 at the first start, 200 after a
 * restart. The last test saves a frame as a picture and measures its pixels.
 */
#include "engine/Inspect.h"
#include "kit/EngineWatch.h"
#include "kit/ScratchFolder.h"
#include "menus/OptMenu.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "shell/MLCore.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <set>

namespace {

// A mesh without a texture does not count as shown, nor does a handle the engine does not know.
bool Shown(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = engine::FindMesh(sprite.Mesh);
    return mesh != nullptr && mesh->visible && mesh->texture != 0;
}

// Requires looping too, as music that plays just once would fall silent in the menu.
bool Playing(int sound) {
    const engine::SoundInfo* info = FindSound(sound);
    return info != nullptr && info->playing && info->looping;
}

bool PointerShown() {
    for (const auto& sprite : engine::Sprites()) {
        if (sprite.handle == Scene.CursorSprite) {
            return sprite.visible && sprite.texture != 0;
        }
    }
    return false;
}

// Holds from the first frame of a run, whether or not the fade is still to come.
void ExpectMenuScene() {
    EXPECT_EQ(Screen.AppState, StateMainMenu);
    EXPECT_TRUE(Screen.MenuActive);
    EXPECT_TRUE(Shown(Scene.MenuBackground));
    EXPECT_TRUE(Shown(Scene.DecorSprite1));
    EXPECT_TRUE(Shown(Scene.DecorSprite2));
    EXPECT_TRUE(Shown(Scene.DecorSprite3));
    EXPECT_FALSE(Shown(Scene.LoadingPicture));
    EXPECT_TRUE(PointerShown());
    EXPECT_TRUE(Playing(Scene.MenuMusic));
    EXPECT_NE(Scene.MenuFont, 0);
    EXPECT_NE(Scene.HudFont, 0);
}

TEST(SceneInit, TheFirstStartOpensTheMainMenuAndStartsTheFade) {
    GameFolder folder;
    RunHeadlessProgram([&](long frame) {
        if (frame == 1) {
            ExpectMenuScene();
            EXPECT_EQ(Animation.LightLevel, 1);
            EXPECT_EQ(EditedSettings, Settings);
            CloseGameWindow();
        }
    });
}

// A restart makes every engine object anew and puts the same screen back, without a fade.
TEST(SceneInit, ALaterStartRestoresTheMenuSide) {
    GameFolder folder;
    int runs = 0;
    RunHeadlessProgram([&](long frame) {
        // The first run passes frame 1 with runs still 0, so the second branch waits for the
        // restart. Asking at frame 160 lets the fade finish first.
        if (frame == 160 && runs == 0) {
            ++runs;
            RequestDisplayModeChange();
        } else if (frame == 1 && runs == 1) {
            ++runs;
            ExpectMenuScene();
            EXPECT_EQ(Animation.LightLevel, 200);
            CloseGameWindow();
        }
    });
    EXPECT_EQ(runs, 2);
}

TEST(SceneInit, TheMenuSceneIsDrawnAfterTheFade) {
    GameFolder folder;
    // Saved beside the run folder and not in the scratch folder, so the picture is still there
    // after the test.
    const std::string shot = (RunFolder().parent_path() / "artefacts" / "main-menu.png").string();
    std::filesystem::create_directories(RunFolder().parent_path() / "artefacts");
    RunHeadlessProgram([&](long frame) {
        if (frame == 160) {
            ASSERT_TRUE(engine::SaveFramePng(shot));
            CloseGameWindow();
        }
    });
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    // Brings the file to four bytes a pixel, whatever its own format, so that a pixel can be read
    // as one 32-bit number.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(picture->w, 800);
    ASSERT_EQ(picture->h, 600);
    // The backdrop fills the screen: bright enough, and far from one flat colour.
    long long sum = 0;
    std::set<std::uint32_t> colours;
    const auto* pixels = static_cast<const std::uint32_t*>(picture->pixels);
    for (int y = 0; y < 600; y += 10) {
        for (int x = 0; x < 800; x += 10) {
            // The pitch is in bytes and may include padding, so a quarter of it is the step from
            // row to row.
            const std::uint32_t pixel = pixels[y * picture->pitch / 4 + x];
            sum += (pixel & 0xff) + (pixel >> 8 & 0xff) + (pixel >> 16 & 0xff);
            colours.insert(pixel);
        }
    }
    SDL_FreeSurface(picture);
    // Every tenth pixel both ways gives 60 * 80 samples of three colour values, 14400 in all. The
    // division drops the fraction, so the sum must reach 21 * 14400 = 302400.
    EXPECT_GT(sum / (60 * 80 * 3), 20);
    EXPECT_GT(colours.size(), 200u);
}

} // namespace
