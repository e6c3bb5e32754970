// The engine as the game sees it: every call the game makes to draw, sound, read input,
// emit particles and pace its frames. The implementation lives in src/engine/.
//
// Conventions
// - Handles are 32-bit integers; 0 means "none" (a load that failed gives 0, and every call
//   accepts 0 or an unknown handle and does nothing).
// - "True" results are non-zero.
// - World space: the plane z = 1 seen straight on through an orthographic camera; world
//   x -50 ... 50 and y -37.5 ... 37.5 fill the 800 x 600 layout. z is ignored for placement.
// - Cursor units (sprites, prints, mouse): x -16 (left) ... 16 (right), y 12 (top) ... -12
//   (bottom), 25 layout pixels to the unit. engine/Coordinates.h converts between the units.
// - Texture modes (iMeshTextureModeSet) and mip levels (iTextureMipLevelsSet) are accepted and
//   stored but change nothing in the drawing.
#pragma once

#include "platform/PadButtons.h"

#include <bitset>
#include <cstdint>

struct TVec2 {
    float x, y;
};

struct TVec3 {
    float x, y, z;
};

struct TColor4 {
    float r, g, b, a;
};

inline TVec2 Vec2(float x, float y) {
    return TVec2{x, y};
}
inline TVec3 Vec3(float x, float y, float z) {
    return TVec3{x, y, z};
}
inline TColor4 Color4(float r, float g, float b, float a) {
    return TColor4{r, g, b, a};
}

// The platform's window handle, as given by platform::CreateGameWindow.
using TWindowHandle = std::uint32_t;

// --- Phases ------------------------------------------------------------------------------
// Open binds the engine to a window made by the platform layer (hidden until the engine
// shows it). Settings takes the six-value block {0, 0, param3, param4, screenMode, param6};
// screenMode 0 is windowed, -1 full screen at the desktop's resolution.
int i3ImpactOpen(TWindowHandle window, int flags);
int i3ImpactSettings(const std::int32_t* block);
void i3ImpactClose();
// One step of the engine's own clock: decides which phases are due. Sleeps (never spins)
// until the next frame is due: a run phase every 1/75 s (the window has no vertical sync to
// follow); when the game falls behind, render phases are left out, never run phases. The
// first pass after i3ImpactOpen is the init phase alone.
void i3ImpactMain();
int i3ImpactIsActive();
int i3ImpactIsReady();
int i3ImpactIsExecuting();
int i3ImpactIsInitializing();
int i3ImpactIsRendering();
void i3ImpactIsRenderingSet(int rendering);
int i3ImpactIsSkippingRunPhase();
int i3ImpactIsSkippingRenderPhase();
void i3ImpactInitBegin();
void i3ImpactInitEnd();
void i3ImpactRunBegin();
void i3ImpactRunEnd();
void i3ImpactExitBegin();
void i3ImpactExitEnd();
void i3ImpactRender();
int i3ImpactErrorFlag();
void i3ImpactErrorFlagSet(int flag);
int iDisplayMode(); // > 0 in full screen, 0 windowed
void iFrqSet(float periodSeconds);
void iSimulationFrqSet(float periodSeconds);
// Run phases come `times` as often as the simulation frequency says (a recording watched fast);
// 1, the game's own pace, until told otherwise. Render phases are left out to keep up.
void iSimulationSpeedSet(float times);
void iExit(); // ends the phase loop after the current phase

// --- Frame -------------------------------------------------------------------------------
// Outside a run phase (a loading picture) iRender draws the scene at once; within one, the
// render phase that follows draws it. iRenderingDisable keeps render phases from drawing until
// the next iRender.
void iRender();
void iRenderingDisable();
// The colour behind the layout and of the bars beside it; the next frame repaints everything.
void iScreenWipe(int r, int g, int b);
void iEscEnable(int enable); // while enabled (so at every open) Escape ends the phase loop
double iSystemTimer();       // seconds since the engine opened

// --- View --------------------------------------------------------------------------------
int iCameraCreate(float x, float y, float width, float height);
void iCameraEulerOrientationSet(int camera, float x, float y, float z, const char* order);
void iCameraFovSet(int camera, float fov); // negative: orthographic, -fov world units wide
// Every mesh colour is scaled by colour / 2, clamped to 0 ... 1.
void iLightDirectionalSet(const TVec3& direction, const TColor4& colour);

// --- Meshes ------------------------------------------------------------------------------
// Meshes are hidden when created and drawn in order of render priority, equal priorities in
// creation order, blended by texture alpha x mesh alpha (clamped to 0 ... 1). Render modes
// are accepted; every mesh blends source alpha over inverse source alpha.
int iMeshCreate(const char* meshFile);
void iMeshDestroy(int mesh);
void iMeshShow(int mesh);
void iMeshHide(int mesh);
void iMeshAlphaSet(int mesh, float alpha);
void iMeshLocationSet(int mesh, const TVec3& location);
TVec3 iMeshLocation(int mesh);
void iMeshScaleSet(int mesh, float x, float y, float z);
void iMeshRenderPrioritySet(int mesh, int priority);
void iMeshRenderModeSet(int mesh, int sourceBlend, int destinationBlend, int a, int b);
void iMeshTextureSet(int mesh, int texture);
void iMeshTextureReset(int mesh);
void iMeshTextureModeSet(int mesh, int mode);

// --- Textures ----------------------------------------------------------------------------
// PNG, JPEG and uncompressed 32-bit DDS, recognised by their bytes. The engine copies the
// bytes it is given before returning.
int iTextureCreate(const char* file);
int iTextureCreateFromMemory(const void* bytes, int size, int textureNumber);
void iTextureDestroy(int texture);
void iTextureMipLevelsSet(int levels);
// Decodes the texture on a thread of its own while the game goes on, so that it shows at once
// when it is first used: for large pictures shown all of a sudden in play.
void iTextureDecodeAhead(int texture);

// --- Sprites (drawn above every mesh and print; cursor units) -----------------------------
// A sprite is the square of its mesh file, side x scale x 8 layout pixels (the size a mesh
// of that scale has), centred on its location, never darkened by the light. Hidden when made.
int iSpriteCreate(const char* meshFile, int flags);
void iSpriteTextureSwap(int sprite, int texture);
void iSpriteTextureSet(int sprite, int texture);
void iSpriteTextureReset(int sprite);
void iSpriteScaleSet(int sprite, const TVec2& scale);
void iSpriteLocationSet(int sprite, const TVec2& location);
void iSpriteShow(int sprite);
void iSpriteHide(int sprite);
void iSpritePrioritySet(int sprite, int priority);

// --- Text --------------------------------------------------------------------------------
// A print shows until the frame it was made in has been rendered, or until iPrintsHide.
// position: left end of the line, at its vertical centre, in cursor units. Each character
// advances by the font's advance x scale.x + 1.33 x spacing.
int iFontCreate(const char* fontFile, int camera);
void iPrintColorSet(float r, float g, float b, float a);
void iPrint(const char* text, const TVec2& position, const TVec2& scale, float spacing, int font);
void iPrintsHide();

// --- Sound -------------------------------------------------------------------------------
// Each handle is its own voice. loop: 0 once, -1 for ever.
int iSoundCreate(const char* file, int flags);
void iSoundPlay(int sound, int loop);    // starts it unless it is playing
void iSoundPlayNow(int sound, int loop); // restarts it from the start at full volume
void iSoundStop(int sound);
void iSoundVolumeSet(int sound, float volume); // 0 ... 1

// --- Input (DirectInput key codes) -------------------------------------------------------
int iKeyClick(int code); // true once per press, in the first frame after the press
int iKeyDown(int code);
float iMouseX();                          // 0 ... 1 across the drawn layout, left to right
float iMouseY();                          // 0 ... 1 top to bottom
int iMouseButtonClick(int button);        // 0 left, 1 right; once per press like iKeyClick
void iMouseReset(const TVec2& position);  // moves the real pointer too while over the window
void iMouseResolutionSet(int resolution); // accepted; the mouse is always in fractions
// Horizontal pointer movement gathered since the previous run phase, in layout pixels (negative
// to the left); 0 when the mouse rested. Counts only while the pointer is captured in play.
int iMouseMotionX();
// While captured the pointer is hidden, held in the window and only its movements count; the
// capture lapses while another window has the focus. The game captures it in play.
void iMouseCapture(int capture);
// What the game can read of keyboard, mouse and game controllers in this run phase, for
// recordings: the keys down, the clicks of keys and buttons not yet taken, the pointer and its
// movement, the controllers' buttons down and pressed and their stick. Takes no click.
struct TInputFrame {
    std::bitset<256> KeysDown, KeyClicks;
    std::bitset<3> ButtonClicks;
    float MouseX = 0.5f, MouseY = 0.5f;
    std::int32_t MotionX = 0;
    std::bitset<pad::ButtonCount> PadDown, PadClicks;
    float StickX = 0, StickY = 0;
};
void iInputFrameGet(TInputFrame& frame);
// A recording played in the window: this run phase reads exactly `frame` from keyboard and mouse,
// and nothing from the controllers, whatever the player does (called before the run phase begins,
// from a frame hook, it is the next run phase). What the player does is still gathered, for
// iInputFrameGet, and read again from the run phase after.
void iInputFrameSet(const TInputFrame& frame);

// --- Game controllers (buttons numbered as in platform/PadButtons.h) ---------------------
// Every controller plugged in counts, all as one: a button is down while any of them holds it,
// and the stick is the left stick pushed furthest. engine::PadFrame holds what one frame gives.
int iPadButtonClick(int button); // true once per press, like iKeyClick
int iPadButtonDown(int button);
TVec2 iPadStick(); // the left stick, -1 ... 1: x to the right, y downward; 0 at rest
// Shakes every controller that can, at strength 0 ... 1.
void iPadRumble(float strength, int milliseconds);

// --- Particles (world units) -------------------------------------------------------------
// Drawn additively after the meshes of priority 16 and below and before those of priority 17
// and above. A particle of scale 1 is 16 world units square; it starts at the emitter with a
// direction and speed drawn between the emitter's bounds, is pulled by gravity and slowed by
// air resistance (acceleration = gravity - resistance x velocity), and fades from the first
// colour to the second and to black over its life time. z plays no part. Render modes are
// accepted and change nothing; a system holds at most maxParticles at a time.
int iParticleCreate(const char* textureFile, int maxParticles);
void iParticleGravitySet(int particle, const TVec3& gravity);
void iParticleAirResistanceSet(int particle, float resistance);
void iParticleColorSet(int particle, const TVec3& from, const TVec3& to);
void iParticleLifeTimeSet(int particle, float seconds);
void iParticleRenderModeSet(int particle, int mode);
void iParticleShow(int particle);
int iParticleEmitterCreate(int particle);
void iParticleEmitterLocationSet(int emitter, const TVec3& location);
void iParticleEmitterDirectionSet(int emitter, const TVec3& from, const TVec3& to);
void iParticleEmitterSpeedSet(int emitter, float from, float to);
void iParticleEmitterScaleSet(int emitter, const TVec2& from, const TVec2& to);
void iParticleEmitterEmit(int emitter, float rate, int count); // count at once; rate unused
