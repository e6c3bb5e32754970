// A headless engine, open and past its start-up phase, in a scratch folder (made current, with
// a "data" folder) where the test writes the pictures, fonts and sounds it makes on the spot;
// and a frame stepper that drives the phases the way the game's main loop does.
#pragma once

#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "kit/HeadlessTest.h"
#include "kit/ScratchFolder.h"

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A PNG of one colour (0xAARRGGBB) or, with columns, of a column per colour.
Bytes PngBytes(int width, int height, const std::vector<std::uint32_t>& columns);
// A square JPEG of one colour (0xRRGGBB).
Bytes JpegBytes(int side, std::uint32_t rgb);
Bytes DdsBytes(int width, int height, std::uint32_t argb);
// 16-bit mono PCM silence of the given length.
Bytes WavBytes(double seconds);

class EngineTest : public HeadlessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the scratch folder ("data/x.png" for the game's own folder) and
    // returns its full path.
    std::string Write(const std::string& name, const Bytes& bytes);
    std::string Write(const std::string& name, const std::string& text);
    int Texture(std::uint32_t argb);
    // A visible mesh of the given texture, side 128 layout pixels, centred on layout (x, y).
    int Square(int texture, int priority, float x, float y, float alpha = 1);

    void Frame(); // one pass of the phase loop that holds a run phase
    SDL_Color PixelOfFrame(int x, int y);

    ScratchFolder Folder;
    std::string MeshFile;
};
