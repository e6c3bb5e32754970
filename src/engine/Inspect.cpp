/*
 * Lets a caller look into the running engine and drive it. The lists are copies of the scene and
 * sounds at the time of the call, and the input calls feed the same Input as the window's events.
 * DrawFrame needs no window: it builds the scene's quads and draws them into a picture in memory
 * of the layout's size. That picture is kept from call to call and made anew when openCount
 * changes.
 */
#include "engine/Inspect.h"

#include "engine/Coordinates.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/EventWatch.h"
#include "engine/QuadCanvas.h"

#include <SDL_image.h>
#include <algorithm>

namespace engine {
namespace {

// Filled by position, so a field added to MeshInfo needs its value in the same place here.
MeshInfo Info(const Mesh& m) {
    return MeshInfo{m.handle,  m.visible, m.location.x, m.location.y, m.location.z, m.scale.x,
                    m.scale.y, m.scale.z, m.alpha,      m.priority,   m.texture,    m.textureMode};
}

// Info cannot be deduced, so callers name it. Sorting gives ascending handles whatever order the
// table is walked in.
template <class Info, class Table, class Convert>
std::vector<Info> SortedByHandle(const Table& table, Convert convert) {
    std::vector<Info> infos;
    for (const auto& [handle, item] : table)
        infos.push_back(convert(item));
    std::sort(infos.begin(), infos.end(),
              [](const Info& a, const Info& b) { return a.handle < b.handle; });
    return infos;
}

} // namespace

std::vector<MeshInfo> Meshes() {
    std::vector<MeshInfo> infos;
    // Not sorted by handle: the order is the one MeshOrder gives.
    for (const Mesh* mesh : TheEngine().scene.MeshOrder())
        infos.push_back(Info(*mesh));
    return infos;
}

const MeshInfo* FindMesh(int handle) {
    // One record serves every call, so the next mesh found overwrites what an earlier pointer
    // shows; copy it to compare two meshes. A search that finds nothing leaves it as it was.
    static MeshInfo found;
    const Mesh* mesh = Scene::Find(TheEngine().scene.meshes, handle);
    if (!mesh)
        return nullptr;
    found = Info(*mesh);
    return &found;
}

std::vector<TextureInfo> Textures() {
    return SortedByHandle<TextureInfo>(TheEngine().scene.textures, [](const auto& texture) {
        return TextureInfo{texture->Handle(), texture->Number(), texture->File(),
                           texture->Width(),  texture->Height(), texture->DecodedAhead()};
    });
}

std::vector<SpriteInfo> Sprites() {
    std::vector<SpriteInfo> infos;
    for (const Sprite* s : TheEngine().scene.SpriteOrder())
        infos.push_back(SpriteInfo{s->handle, s->visible, s->location.x, s->location.y, s->scale.x,
                                   s->scale.y, s->priority, s->texture});
    return infos;
}

std::vector<PrintInfo> Prints() {
    std::vector<PrintInfo> infos;
    for (const Print& p : TheEngine().scene.prints.Items())
        infos.push_back(PrintInfo{p.text, p.position.x, p.position.y, p.scale.x, p.scale.y,
                                  p.spacing, p.font, p.colour.r, p.colour.g, p.colour.b,
                                  p.colour.a});
    return infos;
}

std::vector<SoundInfo> Sounds() {
    const Engine& e = TheEngine();
    // Read once, so that all sounds are judged at the same moment.
    const double now = e.Seconds();
    return SortedByHandle<SoundInfo>(e.audio.Sounds(), [&](const Sound& s) {
        return SoundInfo{s.handle,  s.file,   e.audio.IsPlaying(s, now),
                         s.looping, s.volume, s.starts};
    });
}

std::vector<ParticleInfo> Particles() {
    std::vector<ParticleInfo> infos;
    for (const auto& [handle, system] : TheEngine().scene.particles.systems)
        infos.push_back(ParticleInfo{handle, static_cast<int>(system.alive.size()), system.shown});
    std::sort(infos.begin(), infos.end(),
              [](const ParticleInfo& a, const ParticleInfo& b) { return a.system < b.system; });
    return infos;
}

float LightBrightness() {
    const TVec3& light = TheEngine().scene.light;
    // The mean of the three components: 1, 0.5 and 0 give 0.5.
    return (light.x + light.y + light.z) / 3;
}

int OpenCount() {
    return TheEngine().openCount;
}
int ScreenMode() {
    return TheEngine().screenMode;
}

void PressKey(int code) {
    // Goes through KeyPressed rather than straight to Input, so that an injected Escape can end
    // the phase loop too.
    KeyPressed(code);
}
void ReleaseKey(int code) {
    TheEngine().input.ReleaseKey(code);
}
void MoveMouse(float fractionX, float fractionY) {
    TheEngine().input.MoveMouse(fractionX, fractionY);
}
void MoveMouseBy(float layoutX, float layoutY) {
    auto& input = TheEngine().input;
    // While captured only sideways motion counts and layoutY is unused. Otherwise the layout
    // pixels become fractions, which MoveMouse clamps at the edges.
    if (input.Captured()) {
        input.AddMotion(layoutX);
    } else {
        input.MoveMouse(input.MouseX() + layoutX / coords::LayoutWidth,
                        input.MouseY() + layoutY / coords::LayoutHeight);
    }
}
void PressMouseButton(int button) {
    TheEngine().input.PressButton(button);
}
void ReleaseMouseButton(int button) {
    TheEngine().input.ReleaseButton(button);
}
void PressPadButton(int pad, int button) {
    TheEngine().input.PressPadButton(pad, button);
}
void ReleasePadButton(int pad, int button) {
    TheEngine().input.ReleasePadButton(pad, button);
}
void MovePadStick(int pad, int axis, float value) {
    TheEngine().input.MovePadStick(pad, axis, value);
}
void ForgetPad(int pad) {
    TheEngine().input.ForgetPad(pad);
}

void SetFrameHook(std::function<void(long frame)> hook) {
    TheEngine().frameHook = std::move(hook);
}
void SetPresentHook(std::function<void()> hook) {
    // Replaces the hook set before; an empty function turns it off, as RenderFrame tests it before
    // the call.
    TheEngine().presentHook = std::move(hook);
}
void SetFramePeriod(double seconds) {
    TheEngine().pacer.SetRunPeriod(seconds);
}
const FrameWork& FrameWorkCounts() {
    // Refers to the live counts, which go on changing; copy them to keep a reading.
    return TheEngine().frameWork;
}
const FrameWork& FrameCpuCounts() {
    return TheEngine().frameCpu;
}
void ResetFrameWork() {
    // Both are cleared together because they count the same frames.
    TheEngine().frameWork = FrameWork{};
    TheEngine().frameCpu = FrameWork{};
}

namespace {

// The picture DrawFrame draws into, made anew for every engine run.
struct FrameImage {
    // openCount starts at 0, so -1 matches no run yet.
    int run = -1;
    SurfacePtr surface;
    // Declared after the surface and so destroyed before it, since it is given the surface's raw
    // pointer.
    std::unique_ptr<QuadCanvas> canvas;
    std::vector<Quad> quads;
};

FrameImage& Image() {
    static FrameImage image;
    Engine& e = TheEngine();
    // The canvas is tested too: if making the picture throws, the run is already noted but the
    // canvas is empty, and the next call tries again.
    if (image.run != e.openCount || !image.canvas) {
        image.run = e.openCount;
        // The old canvas goes before the surface it was given is replaced.
        image.canvas.reset();
        image.surface = MakeSurface(coords::LayoutWidth, coords::LayoutHeight);
        image.canvas = std::make_unique<QuadCanvas>(
            image.surface.get(), LayoutArea(FitLayout(coords::LayoutWidth, coords::LayoutHeight)));
    }
    return image;
}

} // namespace

// The span looks into the kept picture: the next DrawFrame or SaveFramePng draws over it, and the
// first one after a new engine run frees those pixels. Copy them to keep a frame.
std::span<const std::uint32_t> DrawFrame() {
    FrameImage& image = Image();
    Engine& e = TheEngine();
    // Clearing keeps the vector's storage for the next frame.
    image.quads.clear();
    BuildQuads(e.scene, FitLayout(coords::LayoutWidth, coords::LayoutHeight), image.quads);
    image.canvas->Draw(image.quads, e.background);
    // Given as one run of pixels, which relies on rows that follow each other without padding.
    return {static_cast<const std::uint32_t*>(image.surface->pixels),
            static_cast<std::size_t>(coords::LayoutWidth * coords::LayoutHeight)};
}

bool SaveFramePng(const std::string& path) {
    DrawFrame();
    // Image() returns the picture just drawn, as openCount has not changed in between. IMG_SavePNG
    // returns 0 on success.
    return IMG_SavePNG(Image().surface.get(), path.c_str()) == 0;
}

} // namespace engine
