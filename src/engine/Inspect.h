// What tests, the scripted-session runner and the benchmark may see and do inside the engine,
// beyond the game's own calls: its state as plain values, input injection and frame hooks.
// The state of an engine run stays readable after i3ImpactClose, until the next i3ImpactOpen
// starts an empty one.
#pragma once

#include "engine/FrameWork.h"
#include "engine/dll3impact.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct MeshInfo {
    int handle;
    bool visible;
    float x, y, z;    // world units
    float sx, sy, sz; // scale
    float alpha;
    int priority;
    int texture;
    int textureMode;
};

struct TextureInfo {
    int handle;
    int number;       // the texture number given with the bytes, 0 for files
    std::string file; // the file it came from; empty for bytes
    int width, height;
    bool decodedAhead; // iTextureDecodeAhead was asked for, and a thread was had
};

struct SpriteInfo {
    int handle;
    bool visible;
    float x, y;   // cursor units
    float sx, sy; // scale
    int priority;
    int texture;
};

struct PrintInfo {
    std::string text;
    float x, y;   // cursor units
    float sx, sy; // scale
    float spacing;
    int font;
    float r, g, b, a;
};

struct SoundInfo {
    int handle;
    std::string file;
    bool playing;
    bool looping;
    float volume;
    int starts; // how many times it was started since it was created
};

struct ParticleInfo {
    int system;
    int alive; // particles alive now
    bool shown;
};

std::vector<MeshInfo> Meshes();       // in drawing order
const MeshInfo* FindMesh(int handle); // valid until the next engine call
std::vector<TextureInfo> Textures();
std::vector<SpriteInfo> Sprites();
// Prints of the current frame (made since the last render, not hidden); once a frame has
// rendered, the prints it showed.
std::vector<PrintInfo> Prints();
std::vector<SoundInfo> Sounds();
std::vector<ParticleInfo> Particles();
float LightBrightness(); // 0 ... 1, what the directional light does to every colour
int OpenCount();         // engine runs opened since the program started
int ScreenMode();        // as given to i3ImpactSettings in the current run

// --- Input injection (headless backend) -------------------------------------------------
void PressKey(int code);
void ReleaseKey(int code);
void MoveMouse(float fractionX, float fractionY); // 0 ... 1 across the layout
// A movement of the mouse by so many layout pixels: while the pointer is captured only the
// movement counts; otherwise the pointer goes that far.
void MoveMouseBy(float layoutX, float layoutY);
void PressMouseButton(int button);
void ReleaseMouseButton(int button);
// A game controller, by its number, as the desktop's controller events give it.
void PressPadButton(int pad, int button);
void ReleasePadButton(int pad, int button);
void MovePadStick(int pad, int axis, float value); // -1 ... 1
void ForgetPad(int pad);                           // unplugged

// --- Frames -----------------------------------------------------------------------------
// Called at the start of every run phase, before the game's frame. Frames count from 1 in
// every engine run (each i3ImpactOpen starts again at 1).
void SetFrameHook(std::function<void(long frame)> hook);
// Called whenever a frame has sent pixels to the game window (never when headless).
void SetPresentHook(std::function<void()> hook);
// Seconds between run phases when the display has no refresh to follow (default 1/75).
void SetFramePeriod(double seconds);
// Draws the current scene with the same drawing code as the window into an 800 x 600 picture
// kept between calls (as in the window, only what changed since the last call is redrawn) and
// returns its pixels, 0xAARRGGBB row by row; valid until the next engine call.
std::span<const std::uint32_t> DrawFrame();
// DrawFrame, written to a PNG file.
bool SaveFramePng(const std::string& path);
// The work of every frame of this engine run so far, from the start of its run phase to the end
// of its render phase (the pacer's sleep and the frame hook left out).
const FrameWork& FrameWorkCounts();
// The same frames counted by the CPU time of the game's thread: the work without the time the
// system gave to other programs in the middle of a frame.
const FrameWork& FrameCpuCounts();
void ResetFrameWork(); // both counts from now on

} // namespace engine
