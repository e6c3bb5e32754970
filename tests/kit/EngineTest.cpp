/*
 * Makes small picture and sound files in memory and carries the engine through its phases for the
 * tests built on EngineTest. SetUp takes the engine through its initialising phase, so a test can
 * at once create textures and meshes, step with Frame and read colours back with PixelOfFrame.
 * TearDown closes the engine while the scratch folder still exists, since that goes only with the
 * fixture object.
 */
#include "EngineTest.h"

#include "engine/Coordinates.h"

#include <SDL_image.h>
#include <cstring>

namespace {

// Stores v low byte first, so 124 becomes 7c 00 00 00. There is no bounds check: at + 3 must lie
// inside b.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

Bytes PngBytes(int width, int height, const std::vector<std::uint32_t>& columns) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < width; ++x) {
        SDL_Rect column{x, 0, 1, height};
        // Spreads the colours evenly over the width: with width 4 and two colours, x = 0 and 1
        // take the first, 2 and 3 the second. The list must not be empty.
        SDL_FillRect(surface, &column,
                     columns[static_cast<std::size_t>(x) * columns.size() /
                             static_cast<std::size_t>(width)]);
    }
    // A memory stream cannot grow, so the encoded picture has to fit into these 64 KiB.
    Bytes bytes(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open, because its position is needed next as the length of the file.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

Bytes JpegBytes(int side, std::uint32_t rgb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xff000000 | rgb);
    Bytes bytes(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // Quality 90 is lossy, so decoded colours may differ slightly from rgb.
    IMG_SaveJPG_RW(surface, out, 0, 90);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

Bytes DdsBytes(int width, int height, std::uint32_t argb) {
    // The 4-byte mark and a 124-byte header come before the pixels, which take four bytes each.
    Bytes b(128 + static_cast<std::size_t>(width * height) * 4);
    std::memcpy(b.data(), "DDS ", 4);
    Put32(b, 4, 124);
    Put32(b, 12, static_cast<std::uint32_t>(height));
    Put32(b, 16, static_cast<std::uint32_t>(width));
    Put32(b, 76, 32);
    Put32(b, 80, 0x41); // RGB with alpha
    Put32(b, 88, 32);
    // The red, green, blue and alpha masks describe the same 0xAARRGGBB layout as the argb
    // argument.
    Put32(b, 92, 0x00ff0000);
    Put32(b, 96, 0x0000ff00);
    Put32(b, 100, 0x000000ff);
    Put32(b, 104, 0xff000000);
    for (std::size_t at = 128; at < b.size(); at += 4)
        Put32(b, at, argb);
    return b;
}

Bytes WavBytes(double seconds) {
    // Rounds down to whole samples before doubling, so the size stays even: 0.5 s gives 22050
    // samples and 44100 bytes.
    const auto dataSize = static_cast<std::uint32_t>(seconds * 44100) * 2;
    Bytes b(44 + dataSize);
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out the first eight bytes: 44 - 8 = 36, plus the data.
    Put32(b, 4, 36 + dataSize);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    Put32(b, 16, 16);
    // Two 16-bit fields written as one word, the first in the low half.
    Put32(b, 20, 1 | 1 << 16); // PCM, mono
    Put32(b, 24, 44100);
    Put32(b, 28, 44100 * 2);
    Put32(b, 32, 2 | 16 << 16); // block align 2, 16 bits
    std::memcpy(&b[36], "data", 4);
    Put32(b, 40, dataSize);
    return b;
}

void EngineTest::SetUp() {
    // Comes first so that the engine opens on the simulated platform.
    HeadlessTest::SetUp();
    MeshFile = Write("sprite.x", std::string("brellomantikor-mesh 1\nsquare 1.6\n"));
    ASSERT_TRUE(i3ImpactOpen(0, 0));
    const std::int32_t settings[6] = {0, 0, 15360000, 0, 0, -1};
    ASSERT_TRUE(i3ImpactSettings(settings));
    i3ImpactMain();
    ASSERT_TRUE(i3ImpactIsInitializing());
    i3ImpactInitBegin();
    i3ImpactInitEnd();
}

void EngineTest::TearDown() {
    i3ImpactClose();
    // A hook left set could call into a test that has ended.
    engine::SetFrameHook(nullptr);
}

std::string EngineTest::Write(const std::string& name, const Bytes& bytes) {
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::string EngineTest::Write(const std::string& name, const std::string& text) {
    Folder.Write(name, text);
    return (Folder.Path() / name).string();
}

int EngineTest::Texture(std::uint32_t argb) {
    const Bytes png = PngBytes(4, 4, {argb});
    return iTextureCreateFromMemory(png.data(), static_cast<int>(png.size()), 0);
}

int EngineTest::Square(int texture, int priority, float x, float y, float alpha) {
    const int mesh = iMeshCreate(MeshFile.c_str());
    iMeshTextureSet(mesh, texture);
    iMeshScaleSet(mesh, 10, 10, 1); // 1.6 x 10 world units = 128 layout pixels
    iMeshLocationSet(mesh, Vec3(coords::WorldXFromLayout(x), coords::WorldYFromLayout(y), 1));
    iMeshRenderPrioritySet(mesh, priority);
    iMeshAlphaSet(mesh, alpha);
    iMeshShow(mesh);
    return mesh;
}

void EngineTest::Frame() {
    i3ImpactMain();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(i3ImpactIsExecuting());
    ASSERT_FALSE(i3ImpactIsSkippingRunPhase());
    i3ImpactRunBegin();
    i3ImpactRunEnd();
    if (!i3ImpactIsSkippingRenderPhase())
        i3ImpactRender();
}

SDL_Color EngineTest::PixelOfFrame(int x, int y) {
    // Draws the frame anew and picks from it row by row, so x and y must lie inside the layout.
    // The alpha returned is fixed at 255.
    const std::uint32_t pixel =
        engine::DrawFrame()[static_cast<std::size_t>(y * coords::LayoutWidth + x)];
    return SDL_Color{static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
                     static_cast<Uint8>(pixel), 255};
}
