// A headless engine run in a scratch folder, with small pictures, fonts and sounds made on
// the spot, and a frame stepper that drives the phases the way the game's main loop does.
#pragma once

#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A PNG of one colour (0xAARRGGBB) or, with columns, of a column per colour.
Bytes PngBytes(int width, int height, const std::vector<std::uint32_t>& columns);
Bytes DdsBytes(int width, int height, std::uint32_t argb);
// 16-bit mono PCM silence of the given length.
Bytes WavBytes(double seconds);

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string Write(const std::string& name, const Bytes& bytes);
    std::string Write(const std::string& name, const std::string& text);
    int Texture(std::uint32_t argb);
    // A visible mesh of the given texture, side 128 layout pixels, centred on layout (x, y).
    int Square(int texture, int priority, float x, float y, float alpha = 1);

    void Frame(); // one pass of the phase loop that holds a run phase
    SDL_Color PixelOfFrame(int x, int y);

    std::filesystem::path folder_;
    std::string meshFile_;
};
