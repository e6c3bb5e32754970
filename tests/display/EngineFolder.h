// An open headless engine in a scratch folder with a "data" folder, for tests of pictures.
#pragma once

#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class EngineFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // Headless mode has to be on before the window is created below.
        platform::UseHeadless(true);
        platform::test::ResetHeadless();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        Folder = std::filesystem::temp_directory_path() /
                 ("brello-display-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder / "data");
        std::filesystem::current_path(Folder);
        ASSERT_NE(
            i3ImpactOpen(platform::CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600), 0),
            0);
    }
    void TearDown() override {
        i3ImpactClose();
        // Step out first, or the process would stand in a folder that is being deleted.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(Folder);
    }
    // The pointer leads into a static copy of the engine's list, so it holds only until the next
    // call, which replaces that copy. An unknown handle gives null.
    static const engine::TextureInfo* FindTexture(int handle) {
        static std::vector<engine::TextureInfo> textures;
        textures = engine::Textures();
        for (const auto& texture : textures) {
            if (texture.handle == handle) {
                return &texture;
            }
        }
        return nullptr;
    }
    std::filesystem::path Folder;
};
