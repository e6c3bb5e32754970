/*
 * Runs the paddle: Update takes one frame through the loss check, morph and effect timers, waiting
 * bonuses, shots, steering, then serving and firing. Once no ball is in play, StepDying replaces
 * all of that until the paddle has fallen out. Form, AnimFrame and Growing together select the
 * picture and size, while AnimStamp is one clock shared by flash, morph and explosion. Movement
 * goes through MoveBy, which carries resting balls along. Load must create the engine objects
 * before Renew can reset the play state around them; Reload recreates them and keeps the play
 * state.
 */
#include "objects/Bita.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "objects/FieldPlace.h"
#include "objects/PadSteering.h"
#include "objects/PlayField.h"
#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"
#include "state/FrameClock.h"
#include "state/Random.h"

#include <algorithm>

namespace {

// The first three are picture sizes, FlashHeight being used for look 2. The halves are the extent
// in the units of X and Y: for the normal form 82 / 3.28 gives 25 pixels a unit. Change a width
// and its half together.
struct TLook {
    float Width, Height, FlashHeight;
    long double HalfWidth, HalfHeight;
};

// Forms 1 normal, 2 small, 3 wide, 4 missile launcher, 5 catcher.
constexpr TLook Looks[] = {
    {164, 48, 45, 3.28L, 0.96L}, {99, 48, 45, 1.96L, 0.96L}, {296, 48, 46, 5.92L, 0.96L},
    {164, 67, 63, 3.28L, 0.96L}, {164, 51, 48, 3.28L, 1.0L},
};

struct TSize {
    float Width, Height;
};

constexpr TSize ExplosionSizes[] = {{397, 93}, {457, 86}, {530, 103}, {480, 106}, {416, 109}};

// Where the exhausts sit, by the form's effect: the inner and outer ones under each end
// (mirrored on the right), and the thruster that blows sideways.
struct TExhaustPlaces {
    // Distances from the paddle's centre; the callers supply the sign for the left or right end.
    long double Inner, Outer, Thruster;
};

TExhaustPlaces PlacesFor(std::int32_t Effect) {
    switch (Effect) {
    case TBita::SmallEffect:
        return {0.9L, 1.1L, 1.5L};
    case TBita::WideEffect:
        return {3.2L, 3.9L, 5.7L};
    // Covers the normal paddle and the catcher, which are equally wide. The missile launcher never
    // asks, as its callers return first.
    default:
        return {1.8L, 2.2L, 3};
    }
}

struct TExhaustKind {
    TVec3 Gravity, Direction;
    float LifeTime;
    TVec2 ScaleFrom, ScaleTo;
};

// Source 1 is the larger middle jet, 4 blows left from the left end, 7 blows right from the right
// end, and the others are the small downward jets.
TExhaustKind KindOf(int Source) {
    const TVec3 Down = Vec3(0, -100, 80), Left = Vec3(-100, 0, 80), Right = Vec3(100, 0, 80);
    switch (Source) {
    case 1:
        return {Down, Vec3(0, -1, 0), 0.2f, Vec2(0.1f, 0.05f), Vec2(0.1f, 0.2f)};
    case 4:
        return {Left, Vec3(-1, 0, 0), 0.1f, Vec2(0.05f, 0.05f), Vec2(0.05f, 0.1f)};
    case 7:
        return {Right, Vec3(1, 0, 0), 0.1f, Vec2(0.05f, 0.05f), Vec2(0.05f, 0.1f)};
    default:
        return {Down, Vec3(0, -1, 0), 0.2f, Vec2(0.05f, 0.05f), Vec2(0.05f, 0.1f)};
    }
}

} // namespace

void TBita::Load(const TPlayField& Field) {
    LoadSoundsAndExhausts();
    for (TBitaMissile& Shot : Shots) {
        Shot.Load(Field);
    }
    Sprite = TMeshSprite::CreateEmpty(15);
    for (TExplo& Explosion : Explosions) {
        Explosion.Load(Field);
    }
    Renew(Field);
}

void TBita::Renew(const TPlayField& Field) {
    // A fresh object supplies the default for every member not copied below. A new member that
    // holds an engine object must be added to this list, or a new game loses its handle.
    TBita Made;
    Made.Sprite = Sprite;
    Made.Explosions = Explosions;
    Made.Shots = Shots;
    Made.Exhausts = Exhausts;
    Made.Sounds = Sounds;
    *this = Made;
    // The copied explosions and shots still carry the last game's state, so each is reset
    // separately.
    for (TExplo& Explosion : Explosions) {
        Explosion.Renew(Field);
    }
    for (TBitaMissile& Shot : Shots) {
        Shot.Renew();
    }
    ShowTexture(Field.PaddleTex[1]);
    SetForm(Form, 1);
    Growing = true;
    Place();
}

void TBita::Reload(const TPlayField& Field) {
    LoadSoundsAndExhausts();
    for (TBitaMissile& Shot : Shots) {
        Shot.Reload(Field);
    }
    Sprite = TMeshSprite::CreateEmpty(15);
    // Needs the new sprite from the line above, since it sets texture and size on that mesh.
    ShowCurrentLook(Field);
    for (TExplo& Explosion : Explosions) {
        Explosion.Reload(Field);
    }
    Place();
}

void TBita::LoadSoundsAndExhausts() {
    Sounds[0] = iSoundCreate(asset::PaddleExplosionSound, 0);
    // All twelve bonus slots load the same sound, so a bonus kind can index the array directly.
    for (std::size_t Kind = 1; Kind < Sounds.size(); ++Kind) {
        Sounds[Kind] = iSoundCreate(asset::BonusCaughtSound, 0);
    }
    for (int Source = 1; Source <= 7; ++Source) {
        const TExhaustKind Kind = KindOf(Source);
        TExhaust& Exhaust = Exhausts[Source];
        Exhaust.System = iParticleCreate(asset::ParticlePicture, 100);
        iParticleGravitySet(Exhaust.System, Kind.Gravity);
        iParticleAirResistanceSet(Exhaust.System, 10);
        iParticleColorSet(Exhaust.System, Vec3(1, 1, 0), Vec3(1, 0, 0));
        iParticleLifeTimeSet(Exhaust.System, Kind.LifeTime);
        Exhaust.Emitter = iParticleEmitterCreate(Exhaust.System);
        // Only a starting place: FireExhaust moves the emitter before each emission.
        iParticleEmitterLocationSet(Exhaust.Emitter, Vec3(0, -3, 0));
        iParticleEmitterDirectionSet(Exhaust.Emitter, Kind.Direction, Kind.Direction);
        iParticleEmitterSpeedSet(Exhaust.Emitter, 4.0f, 4.1f);
        iParticleEmitterScaleSet(Exhaust.Emitter, Kind.ScaleFrom, Kind.ScaleTo);
        iParticleRenderModeSet(Exhaust.System, 0);
        iParticleShow(Exhaust.System);
    }
}

// After an engine restart the new sprite shows what the paddle was showing, with the size
// that goes with it, so picture and hit box agree.
void TBita::ShowCurrentLook(const TPlayField& Field) {
    if (Dying) {
        // AnimFrame is 6 once the explosion has played out. The clamp keeps the texture index at
        // 22 + 5 = 27 at most, and the sprite is then hidden.
        const std::int32_t Shown = std::clamp(AnimFrame, 1, DyingFrames);
        iMeshTextureSet(Sprite.Mesh, Field.PaddleTex[DyingTex + Shown]);
        SetExplosionFrame(Shown);
        if (AnimFrame > DyingFrames) {
            Sprite.Hide();
        }
        return;
    }
    if (Morphing) {
        // The whole form the morph started from: normal when growing, otherwise Form + 1, because
        // StartShrink lowered Form. A shrinking wide paddle has Form 2, so Left is 3 and its
        // picture is PaddleTex[5].
        const std::int32_t Left = Growing ? 1 : Form + 1;
        iMeshTextureSet(Sprite.Mesh, Field.PaddleTex[2 * Left - 1]);
        SetForm(Left, 1);
        // Frames 1 and 2 have pictures of their own, PaddleTex[14] and [15] for group 2. A shrink
        // that has just begun is at frame 3 and keeps the whole form.
        if (AnimFrame == 1 || AnimFrame == 2) {
            SetMeshTexture(Sprite.Mesh, Field.PaddleTex[7 + 3 * Form + AnimFrame]);
            SetMorphFrame(Form, AnimFrame);
        }
        return;
    }
    // Each form has a pair of textures, normal then flashing: 5 and 6 for form 3.
    iMeshTextureSet(Sprite.Mesh, Field.PaddleTex[Flashing ? 2 * Form : 2 * Form - 1]);
    SetForm(Form, Flashing ? 2 : 1);
}

TPaddleEvent TBita::Update(TPlayField& Field, std::uint8_t MouseClick) {
    // The Dying test lets the explosion start once; without it every later frame would restart it
    // at frame 1.
    if (!Dying && std::none_of(Field.Balls.begin(), Field.Balls.end(),
                               [](const TBubble& Ball) { return Ball.InPlay; })) {
        ShowTexture(Field.PaddleTex[DyingTex + 1]);
        AnimFrame = 1;
        SetExplosionFrame(1);
        Dying = true;
        iSoundPlayNow(Sounds[0], 0);
        iPadRumble(LifeLostRumble.Strength, LifeLostRumble.Milliseconds);
        AnimStamp = 0;
        StopShots(); // they are not flown on while the paddle explodes
    }
    const std::uint32_t Now = FrameTicks();
    if (Dying) {
        return StepDying(Field, Now);
    }
    // Runs before the timers, so a morph that ends in this frame already lets the effect count
    // down or a waiting bonus start.
    StepMorph(Field, Now);
    if (!Morphing && EffectTime > 0) {
        // Time stands still during a morph. By the header's figures a 19.5 ms frame is 0.45 / 0.3
        // = 1.5 steps, which takes off 0.0195, so EffectTime is in seconds.
        EffectTime -= FrameStep() * 0.013L;
        if (EffectTime < 0) {
            // These effects changed the form, so they end through a shrink, and StepMorph clears
            // Effect when it is done. Other timed effects end at once.
            if (Effect == WideEffect || Effect == CatchEffect || Effect == SmallEffect ||
                Effect == MissileEffect) {
                StartShrink();
            } else {
                Effect = NoEffect;
            }
        }
    }
    // The Morphing test also covers a shrink started just above. A second StartShrink would lower
    // Form again and select the wrong morph group.
    if (!Morphing && Effect == MissileEffect && Field.GetMissiles() == 0) {
        StartShrink();
    }
    // A waiting form bonus starts from the normal paddle: Effect stays set until the old form has
    // shrunk completely.
    if (Effect == NoEffect && !Morphing && PendingEffect != NoEffect) {
        ApplyBonus(Field, PendingEffect);
        PendingEffect = NoEffect;
    }
    // Unsigned subtraction gives the right elapsed time even when the tick count wraps.
    if (Flashing && Now - AnimStamp > FlashMilliseconds) {
        Flashing = false;
        // During a morph Form holds the morph group: the morph's own picture stays.
        if (!Morphing) {
            ShowTexture(Field.PaddleTex[2 * Form - 1]);
            SetForm(Form, 1);
        }
    }
    // Comes after the form changes above, which may have altered HalfWidth and with it the limits.
    KeepInside(Field);
    for (TBitaMissile& Shot : Shots) {
        if (Shot.Active) {
            Shot.Update(Field);
        }
    }
    const bool LeftKey = iKeyDown(key::Left), RightKey = iKeyDown(key::Right);
    // The limit decides whether a move may start, and Steer decides how far it may go, so the last
    // move can end in the overshoot zone.
    if (LeftKey && X > -SteeringLimit()) {
        MoveDir = 1;
        FireThruster(MoveDir);
        Steer(Field, -1);
    }
    if (RightKey && X < SteeringLimit()) {
        MoveDir = 2;
        FireThruster(MoveDir);
        Steer(Field, 1);
    }
    // The controller steers while no arrow key does, so steering is never faster than the keys.
    const long double Pad = LeftKey || RightKey
                                ? 0
                                : PadSteering(iPadButtonDown(pad::Left) != 0,
                                              iPadButtonDown(pad::Right) != 0, iPadStick().x);
    // The sign of Pad gives the direction, and its size scales the speed in Steer.
    if ((Pad < 0 && X > -SteeringLimit()) || (Pad > 0 && X < SteeringLimit())) {
        MoveDir = Pad < 0 ? 1 : 2;
        FireThruster(MoveDir);
        Steer(Field, Pad);
    }
    // Called even when the mouse is still, because MouseAhead may hold distance not yet covered.
    const long double MouseMove = FollowHand(iMouseMotionX());
    MouseDir = MouseMove < 0 ? 1 : MouseMove > 0 ? 2 : 0;
    if (MouseDir != 0) {
        MoveDir = MouseDir;
        FireThruster(MoveDir);
        MoveBy(Field, MouseMove);
    }
    if (!LeftKey && !RightKey && Pad == 0 && MouseDir == 0) {
        MoveDir = 0;
    }
    if (iKeyClick(key::Space) || MouseClick == 1 || iKeyClick(key::LeftCtrl) ||
        iKeyClick(key::RightCtrl) || iPadButtonClick(pad::A) ||
        iPadButtonClick(pad::RightShoulder)) {
        // One press does both: Serve touches resting balls only, and Fire does nothing without the
        // launcher and a missile left.
        Serve(Field);
        Fire(Field);
    }
    FireExhausts();
    return TPaddleEvent::None;
}

TPaddleEvent TBita::StepDying(TPlayField& Field, std::uint32_t Now) {
    if (Now - AnimStamp > MorphMilliseconds) {
        AnimStamp = Now;
        AnimFrame += 1;
        if (AnimFrame <= DyingFrames) {
            ShowTexture(Field.PaddleTex[DyingTex + AnimFrame]);
            SetExplosionFrame(AnimFrame);
        } else {
            Sprite.Hide();
        }
    }
    Y -= FrameStep() * (0.02L + FallSpeed);
    FallSpeed += 0.002L;
    Place();
    // The fall ends the frame before the explosions are handled, and the caller learns of it
    // through the result.
    if (Y < -15) {
        return TPaddleEvent::LeftField;
    }
    for (TExplo& Explosion : Explosions) {
        if (!Explosion.Active) {
            Respawn(Explosion);
        } else if (Random(4) != 0) {
            Explosion.Step(Field);
            Explosion.Y -= FrameStep() * 0.02L;
            Explosion.Place();
        } else {
            Explosion.Stop(Field);
            Respawn(Explosion);
        }
    }
    return TPaddleEvent::None;
}

void TBita::Respawn(TExplo& Explosion) {
    // A draw of 0 gives 1 and a draw of 1 gives -1, which picks the side. The offset is in tenths,
    // so 37 puts the explosion 3.7 from the paddle's present centre and the bursts follow its
    // fall.
    const int SignX = 1 - 2 * Random(2);
    Explosion.X = X + SignX * Random(50) / 10.0L;
    const int SignY = 1 - 2 * Random(2);
    Explosion.Y = Y + SignY * Random(20) / 10.0L;
    Explosion.Place();
    Explosion.Active = true;
    Explosion.Sprite.Show();
}

void TBita::StepMorph(const TPlayField& Field, std::uint32_t Now) {
    if (!Morphing || Now - AnimStamp <= MorphMilliseconds) {
        return;
    }
    AnimStamp = Now;
    // Growing counts AnimFrame up through 1 and 2 and finishes at 3; shrinking counts down from 3
    // through 2 and 1 and finishes at 0. Both use the same two pictures of the group, in opposite
    // order.
    if (Growing) {
        AnimFrame += 1;
        if (AnimFrame < 3) {
            ShowTexture(Field.PaddleTex[7 + 3 * Form + AnimFrame]);
            SetMorphFrame(Form, AnimFrame);
        } else {
            Morphing = false;
            // The group becomes the form: group 2 ends as form 3, the wide paddle. From here Form
            // again indexes Looks and the texture pairs.
            SetForm(Form + 1, 1);
            Form += 1;
            Growing = false;
            ShowTexture(Field.PaddleTex[2 * Form - 1]);
        }
        return;
    }
    AnimFrame -= 1;
    if (AnimFrame > 0) {
        ShowTexture(Field.PaddleTex[7 + 3 * Form + AnimFrame]);
        SetMorphFrame(Form, AnimFrame);
    } else {
        // Every shrink ends at form 1, whichever group it passed through. Clearing Effect here is
        // what lets a waiting bonus start.
        Morphing = false;
        SetForm(1, 1);
        Form = 1;
        Growing = false;
        Effect = NoEffect;
        ShowTexture(Field.PaddleTex[1]);
    }
}

void TBita::Steer(TPlayField& Field, long double Direction) {
    const long double Out = SteeringReach();
    // The destination is clamped, then turned back into a distance. With a limit of 12, three
    // steps from 11.9 aim at 12.8, stop at 12.45 and move 0.55.
    MoveBy(Field, std::clamp(X + Direction * FrameStep() * StepLength, -Out, Out) - X);
}

// The hand's movement sets where the paddle is headed, never past its limits (a hand that
// pushes against the edge moves nothing more); it goes there at up to MouseStepLength a step.
long double TBita::FollowHand(int Motion) {
    const long double Inside = SteeringLimit();
    const long double Hand =
        Motion * MouseSensitivity / static_cast<long double>(coords::LayoutPixelsPerCursorUnit);
    // The range stretches to X when the keys have carried the paddle past the limit. At 12.3 with
    // a limit of 12 it is -12 to 12.3, so the mouse does not pull the paddle back by itself.
    const long double Target =
        std::clamp(X + MouseAhead + Hand, std::min(-Inside, X), std::max(Inside, X));
    const long double Most = FrameStep() * MouseStepLength;
    const long double Move = std::clamp(Target - X, -Most, Most);
    // What the speed cap held back is kept for later frames. A hand movement of 2 units in a
    // one-step frame moves 0.6 and leaves 1.4.
    MouseAhead = Target - X - Move;
    return Move;
}

// Balls resting on the paddle move with it.
void TBita::MoveBy(TPlayField& Field, long double DX) {
    if (DX == 0) {
        return;
    }
    X += DX;
    Place();
    for (TBubble& Ball : Field.Balls) {
        if (Ball.InPlay && !Ball.Launched) {
            // The ball gets the same distance as the paddle, so it keeps its place on it.
            Ball.X += DX;
            Ball.Place();
        }
    }
}

// A paddle that grew near the edge is pulled in, so its ends stay on the picture.
void TBita::KeepInside(TPlayField& Field) {
    const long double Out = SteeringReach();
    // Inside the reach the difference is 0 and MoveBy returns without placing anything.
    MoveBy(Field, std::clamp(X, -Out, Out) - X);
}

long double TBita::SteeringLimit() const {
    // Overshoot is subtracted here because SteeringReach adds it back: at the farthest point X +
    // HalfWidth is at most PictureEdge. Wider forms may therefore have a limit below 12.
    return std::min(Limit, PictureEdge - HalfWidth - Overshoot);
}

long double TBita::SteeringReach() const {
    return SteeringLimit() + Overshoot;
}

void TBita::Serve(TPlayField& Field) {
    for (TBubble& Ball : Field.Balls) {
        if (Ball.InPlay && !Ball.Launched) {
            Ball.Launched = true;
            const int Sign = 1 - 2 * Random(2);
            // The added 0.1 keeps a draw of 0 from giving a zero angle; a draw of 4 gives 0.5 to
            // either side.
            Ball.Angle = Sign * (Random(10) / 10.0L + 0.1L);
            Ball.Speed = TBubble::NormalSpeed;
        }
    }
}

// With all ten in flight nothing leaves and the counter stays, but the side still changes.
void TBita::Fire(TPlayField& Field) {
    if (Field.GetMissiles() <= 0 || Effect != MissileEffect) {
        return;
    }
    ShotSide = !ShotSide;
    // The first idle shot is reused, and a missile is counted off only when one leaves. When the
    // count reaches 0, the next Update starts the shrink.
    for (TBitaMissile& Shot : Shots) {
        if (!Shot.Active) {
            Shot.Launch(ShotSide ? X + ShotOffset : X - ShotOffset, Y);
            Field.SetMissiles(Field.GetMissiles() - 1);
            return;
        }
    }
}

void TBita::StopShots() {
    for (TBitaMissile& Shot : Shots) {
        Shot.Stop();
    }
}

void TBita::FireExhaust(int Source, long double DX, long double DY) const {
    const int Emitter = Exhausts[Source].Emitter;
    // DX and DY are offsets from the paddle's centre; the factors turn field units into those of
    // the particle emitters.
    iParticleEmitterLocationSet(Emitter, Vec3(static_cast<float>((X + DX) * 3.12L),
                                              static_cast<float>((Y + DY) * 3), 1.5f));
    iParticleEmitterEmit(Emitter, 100, 1);
}

// The sideways exhaust blows against the move: 1 left, 2 right.
void TBita::FireThruster(std::uint8_t Direction) const {
    if (Effect == MissileEffect) { // the missile launcher has no thrusters
        return;
    }
    const long double Side = PlacesFor(Effect).Thruster;
    // A move to the left fires source 7 at the right end, blowing right; a move to the right
    // mirrors this with source 4.
    if (Direction == 1) {
        FireExhaust(7, Side, 0.1L);
    } else {
        FireExhaust(4, -Side, 0.1L);
    }
}

void TBita::FireExhausts() const {
    // The middle jet belongs to every form; the launcher has no other.
    FireExhaust(1, 0, -1.2L);
    if (Effect == MissileEffect) {
        return;
    }
    const TExhaustPlaces Places = PlacesFor(Effect);
    FireExhaust(2, -Places.Inner, -1.4L);
    FireExhaust(3, -Places.Outer, -1.1L);
    FireExhaust(5, Places.Inner, -1.4L);
    FireExhaust(6, Places.Outer, -1.1L);
}

void TBita::Flash(const TPlayField& Field) {
    // A second hit does not prolong a running flash. During a morph Form is a group number, so 2 *
    // Form would pick the wrong picture.
    if (Flashing || Morphing) {
        return;
    }
    ShowTexture(Field.PaddleTex[2 * Form]);
    SetForm(Form, 2);
    Flashing = true;
    AnimStamp = FrameTicks();
}

void TBita::StartShrink() {
    Morphing = true;
    Growing = false;
    // Turns the form into the morph group, undone in spirit by the increment that ends growing:
    // the catcher, form 5, shrinks through group 4. Call it only for a changed form that is not
    // morphing, since form 1 would give group 0.
    Form -= 1;
    // One above the last morph picture, so the first step shows frame 2.
    AnimFrame = 3;
}

void TBita::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
}

void TBita::SetForm(std::int32_t FormNumber, std::int32_t Look) {
    // A number outside 1 to 5 leaves size and extent as they were. The member Form is not set
    // here; callers do that themselves.
    if (FormNumber < 1 || FormNumber > 5) {
        return;
    }
    const TLook& Of = Looks[FormNumber - 1];
    if (Look == 1 || Look == 2) {
        SetMeshScreenSize(Sprite.Mesh, Of.Width, Look == 1 ? Of.Height : Of.FlashHeight);
    }
    HalfWidth = Of.HalfWidth;
    HalfHeight = Of.HalfHeight;
}

void TBita::SetMorphFrame(std::int32_t Group, std::int32_t MorphFrame) {
    // Only the wide group changes size on the way, from 164 through 201 and 243 to 296. The other
    // groups keep the size they started with until the morph ends.
    if (Group != 2 || (MorphFrame != 1 && MorphFrame != 2)) {
        return;
    }
    SetMeshScreenSize(Sprite.Mesh, MorphFrame == 1 ? 201 : 243, 49);
    HalfWidth = MorphFrame == 1 ? 4.0L : 4.84L;
    HalfHeight = 0.96L;
}

void TBita::SetExplosionFrame(std::int32_t ExplosionFrame) {
    if (ExplosionFrame < 1 || ExplosionFrame > DyingFrames) {
        return;
    }
    const TSize& Size = ExplosionSizes[ExplosionFrame - 1];
    // Only the picture changes size; HalfWidth and HalfHeight keep the values of the lost paddle.
    SetMeshScreenSize(Sprite.Mesh, Size.Width, Size.Height);
}

void TBita::ShowTexture(int Texture) const {
    SetMeshTexture(Sprite.Mesh, Texture);
}
