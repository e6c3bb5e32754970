// Text, sound, input and particles.
#include "engine/Engine.h"
#include "engine/dll3impact.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"

#include <algorithm>

using engine::Scene;
using engine::TheEngine;

// --- Text ----------------------------------------------------------------------------------

int iFontCreate(const char* fontFile, int) {
    auto& e = TheEngine();
    // A null name is looked up as an empty one.
    const auto bytes = engine::ReadFileBytes(platform::ResolvePath(fontFile ? fontFile : ""));
    const auto font = engine::ParseFontFile(bytes);
    if (!font)
        return 0;
    // The atlas is a texture with a handle of its own, drawn before the bytes are decoded, so a
    // picture that fails to decode still uses one up.
    auto atlas = engine::Texture::FromBytes({font->atlas.begin(), font->atlas.end()}, e.NewHandle(),
                                            0, fontFile);
    if (!atlas)
        return 0;
    // Prints come at many sizes (a banner zooms in): each is scaled from the atlas decoded once.
    atlas->DecodeAhead();
    // The font's handle is a second one, apart from the atlas's; this is the one the game passes
    // to iPrint.
    const int handle = e.NewHandle();
    // The font takes over the atlas here, so the local pointer must not be used afterwards.
    e.scene.fonts.emplace(handle, engine::Font{handle, font->metrics, std::move(atlas)});
    return handle;
}

void iPrintColorSet(float r, float g, float b, float a) {
    TheEngine().scene.printColour = {r, g, b, a};
}

// The colour is not an argument: a print gets whatever iPrintColorSet stored last, so the colour
// has to be set before the print it is meant for.
void iPrint(const char* text, const TVec2& position, const TVec2& scale, float spacing, int font) {
    auto& scene = TheEngine().scene;
    scene.prints.Add(text, position, scale, spacing, font, scene.printColour);
}

void iPrintsHide() {
    TheEngine().scene.prints.Hide();
}

// --- Sound ---------------------------------------------------------------------------------

int iSoundCreate(const char* file, int) {
    // The handle is drawn before the file is tried. A sound that cannot be created returns 0, and
    // the number drawn for it is not given to the game.
    auto& e = TheEngine();
    const int handle = e.NewHandle();
    return e.audio.Create(handle, file ? file : "") ? handle : 0;
}

void iSoundPlay(int sound, int loop) {
    auto& e = TheEngine();
    e.audio.Play(sound, loop != 0, false, e.Seconds());
}

// Differs from iSoundPlay only in the third argument, true here and false there. In both, any loop
// value other than 0 asks for looping.
void iSoundPlayNow(int sound, int loop) {
    auto& e = TheEngine();
    e.audio.Play(sound, loop != 0, true, e.Seconds());
}

void iSoundStop(int sound) {
    TheEngine().audio.Stop(sound);
}
void iSoundVolumeSet(int sound, float volume) {
    TheEngine().audio.SetVolume(sound, volume);
}

// --- Input ---------------------------------------------------------------------------------

int iKeyClick(int code) {
    return TheEngine().input.TakeKeyClick(code);
}
int iKeyDown(int code) {
    return TheEngine().input.KeyDown(code);
}
float iMouseX() {
    return TheEngine().input.MouseX();
}
float iMouseY() {
    return TheEngine().input.MouseY();
}
int iMouseButtonClick(int button) {
    return TheEngine().input.TakeButtonClick(button);
}

// Moves the pointer too, while it is over the game window.
void iMouseReset(const TVec2& position) {
    auto& e = TheEngine();
    // The input state is set first, because the window position below is worked out from what it
    // then holds, not from the argument.
    e.input.PlaceMouse(position.x, position.y);
    // Without a window there is no pointer to move, and while the pointer is over another
    // program's window it must not be pulled away from there.
    if (e.display && SDL_GetMouseFocus() == e.display->Window()) {
        int x = 0, y = 0;
        e.display->ToWindow(e.input.MouseX(), e.input.MouseY(), x, y);
        SDL_WarpMouseInWindow(e.display->Window(), x, y);
    }
}

int iMouseMotionX() {
    return TheEngine().input.MotionX();
}

void iInputFrameGet(TInputFrame& frame) {
    frame = TheEngine().input.Frame();
}

// Once this frame's input phase has started, the given frame replaces the current input; before
// that it is left for the input that is about to start.
void iInputFrameSet(const TInputFrame& frame) {
    auto& e = TheEngine();
    if (e.phases.inputStarted)
        e.input.Replace(frame);
    else
        e.input.ReplaceNext(frame);
}

// SDL's relative mode hides the pointer and keeps it in the window; the window's focus events
// drop the capture while another window has the focus and take it up again on return.
void iMouseCapture(int capture) {
    auto& e = TheEngine();
    const bool captured = capture != 0;
    // Asking for the state already in force ends here, so the game may call this every frame
    // without touching SDL's mouse mode.
    if (captured == e.input.Captured())
        return;
    // The wish is recorded even with no window or without the focus, so that the focus events know
    // whether to take the capture up later.
    e.input.Capture(captured);
    // Letting go is done at once whatever has the focus, but taking hold waits until the game
    // window has it.
    if (e.display && (!captured || SDL_GetKeyboardFocus() == e.display->Window()))
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

// The pointer is always given as fractions of the layout.
void iMouseResolutionSet(int) {}

int iPadButtonClick(int button) {
    return TheEngine().input.TakePadClick(button);
}
int iPadButtonDown(int button) {
    // The range test comes first and && stops there, so a negative number or one past the last
    // button reads as not down and never reaches test.
    return button >= 0 && button < pad::ButtonCount && TheEngine().input.Pad().down.test(button);
}
TVec2 iPadStick() {
    const auto& frame = TheEngine().input.Pad();
    return Vec2(frame.stickX, frame.stickY);
}
void iPadRumble(float strength, int milliseconds) {
    // A negative time becomes 0 before the cast; -1 would otherwise turn into 4294967295
    // milliseconds, over 49 days.
    platform::RumbleControllers(strength, static_cast<std::uint32_t>(std::max(milliseconds, 0)));
}

// --- Particles -----------------------------------------------------------------------------

namespace {

// Callers test the result for null, so a setter given a handle that belongs to no system does
// nothing.
engine::ParticleSystem* FindSystem(int particle) {
    return Scene::Find(TheEngine().scene.particles.systems, particle);
}

engine::Emitter* FindEmitter(int emitter) {
    return Scene::Find(TheEngine().scene.particles.emitters, emitter);
}

} // namespace

int iParticleCreate(const char* textureFile, int maxParticles) {
    auto& e = TheEngine();
    auto picture = e.scene.particles.Picture(textureFile ? textureFile : "", e.NewHandle());
    // The picture is asked for before the count is checked, so a count of 0 or less returns 0 only
    // after that request.
    if (!picture || maxParticles <= 0)
        return 0;
    const int handle = e.NewHandle();
    // emplace gives back the stored system, and the room is reserved on that one, since a copied
    // vector need not keep its capacity. Up to maxParticles particles then fit without the vector
    // growing.
    auto& system = e.scene.particles.systems
                       .emplace(handle, engine::ParticleSystem{handle, picture, maxParticles})
                       .first->second;
    system.alive.reserve(static_cast<std::size_t>(maxParticles));
    return handle;
}

void iParticleGravitySet(int particle, const TVec3& gravity) {
    if (auto* s = FindSystem(particle))
        s->gravity = gravity;
}

void iParticleAirResistanceSet(int particle, float resistance) {
    if (auto* s = FindSystem(particle))
        s->airResistance = resistance;
}

void iParticleColorSet(int particle, const TVec3& from, const TVec3& to) {
    if (auto* s = FindSystem(particle)) {
        s->colourFrom = from;
        s->colourTo = to;
    }
}

void iParticleLifeTimeSet(int particle, float seconds) {
    // A time of zero or less is ignored, and the earlier life time stays.
    if (auto* s = FindSystem(particle); s && seconds > 0)
        s->lifeTime = seconds;
}

// Particles always add their light to what lies behind them.
void iParticleRenderModeSet(int, int) {}

void iParticleShow(int particle) {
    if (auto* s = FindSystem(particle))
        s->shown = true;
}

int iParticleEmitterCreate(int particle) {
    auto& e = TheEngine();
    if (!FindSystem(particle))
        return 0;
    const int handle = e.NewHandle();
    // The emitter keeps its system's handle, not a pointer, so the system has to exist first.
    e.scene.particles.emitters.emplace(handle, engine::Emitter{handle, particle});
    return handle;
}

void iParticleEmitterLocationSet(int emitter, const TVec3& location) {
    if (auto* m = FindEmitter(emitter))
        m->location = location;
}

void iParticleEmitterDirectionSet(int emitter, const TVec3& from, const TVec3& to) {
    if (auto* m = FindEmitter(emitter)) {
        m->directionFrom = from;
        m->directionTo = to;
    }
}

void iParticleEmitterSpeedSet(int emitter, float from, float to) {
    if (auto* m = FindEmitter(emitter)) {
        m->speedFrom = from;
        m->speedTo = to;
    }
}

void iParticleEmitterScaleSet(int emitter, const TVec2& from, const TVec2& to) {
    if (auto* m = FindEmitter(emitter)) {
        m->scaleFrom = from;
        m->scaleTo = to;
    }
}

// count particles at once; the rate plays no part.
void iParticleEmitterEmit(int emitter, float, int count) {
    // The emitter alone is passed on; it carries the handle of the system it belongs to.
    if (const auto* m = FindEmitter(emitter))
        TheEngine().scene.particles.Emit(*m, count);
}
