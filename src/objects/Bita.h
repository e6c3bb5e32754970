// The player's paddle: steered by the arrow keys, the mouse or a game controller, it serves the
// resting balls, changes form by morphing, flashes when a ball hits it, trails exhaust particles,
// and explodes and falls out of the field when the last ball is lost.
#pragma once

#include "display/MeshSprite.h"
#include "engine/Coordinates.h"
#include "objects/BitaMissile.h"
#include "objects/Explo.h"
#include "objects/OneBased.h"

#include <array>
#include <cstdint>

class TPlayField;

struct TExhaust {
    int System = 0;
    int Emitter = 0;
};

// What a paddle frame or a caught bonus tells the play frame.
enum class TPaddleEvent : std::uint8_t {
    None,
    LeftField,    // the exploded paddle fell below the field: a life is lost (or the game)
    LastLifeLost, // the bonus that takes a life took the last one: the game ends
};

class TBita {
  public:
    static constexpr std::int32_t NoEffect = -1;
    static constexpr std::int32_t WideEffect = 6, CatchEffect = 8, SmallEffect = 9,
                                  MissileEffect = 12;
    static constexpr long double Limit = 12; // the paddle moves while its centre is inside ±Limit
    // However long a frame, the paddle stops this far beyond its limit: one move of a 19.5 ms
    // frame.
    static constexpr long double Overshoot = 0.45L;
    static constexpr long double Reach = Limit + Overshoot;
    // The picture's side edges: the paddle's ends stay inside them.
    static constexpr long double PictureEdge = coords::CursorLeft + coords::CursorWidth;
    static constexpr long double StepLength = 0.3L; // per frame step, steered by the keys
    // The mouse moves the paddle as far as the hand moves, times this, in layout pixels.
    static constexpr long double MouseSensitivity = 1;
    // But never faster than this per frame step: twice the keys' speed (15.4 layout pixels a
    // 75 Hz frame against 7.7).
    static constexpr long double MouseStepLength = 2 * StepLength;
    static constexpr std::uint32_t MorphMilliseconds = 100, FlashMilliseconds = 30;
    // A lost paddle explodes in frames PaddleTex[DyingTex + 1] ... [DyingTex + DyingFrames].
    static constexpr std::int32_t DyingTex = 22, DyingFrames = 5;
    static constexpr long double ShotOffset = 1.5L; // a missile leaves this far from the centre
    // The controller's shake when a life is lost: the paddle explodes, or a capsule takes it.
    struct TRumble {
        float Strength;
        int Milliseconds;
    };
    static constexpr TRumble LifeLostRumble{0.8f, 400};
    static constexpr TRumble LifeCapsuleRumble{0.5f, 250};

    void Load(const TPlayField& Field);
    void Reload(const TPlayField& Field);
    void Renew(const TPlayField& Field); // as Load made it, for a new game; engine objects kept
    // One frame of play. MouseClick is this frame's click (1 left, 2 right, 0 none).
    TPaddleEvent Update(TPlayField& Field, std::uint8_t MouseClick);
    // The bonus of a caught capsule (kind 1 ... 12), or of a form bonus that waited.
    TPaddleEvent ApplyBonus(TPlayField& Field, std::int32_t Kind);
    void Flash(const TPlayField& Field);
    void StartShrink();
    void Place();
    void SetForm(std::int32_t FormNumber, std::int32_t Look);
    void SetMorphFrame(std::int32_t Group, std::int32_t MorphFrame);
    void SetExplosionFrame(std::int32_t ExplosionFrame);
    void ShowTexture(int Texture) const;
    // ±Limit, or closer in for a paddle whose ends would leave the picture beyond it.
    long double SteeringLimit() const;
    long double SteeringReach() const; // how far out a move may carry it: the limit's overshoot

    TMeshSprite Sprite;
    long double X = 0, Y = 0;
    long double HalfHeight = 0, HalfWidth = 0;
    std::uint32_t AnimStamp = 0; // tick count of the last animation step or flash start
    bool Flashing = false;
    bool Morphing = false;
    bool Growing = false;
    std::int32_t Form = 1; // during a morph, the morph group
    std::int32_t AnimFrame = 0;
    bool Dying = false;
    std::int32_t Effect = NoEffect;
    std::int32_t PendingEffect = NoEffect;
    long double EffectTime = 0;
    std::uint8_t MouseDir = 0; // steering from the mouse in this frame: 0 none, 1 left, 2 right
    // How far the hand has moved the paddle that it has not gone yet (cursor units).
    long double MouseAhead = 0;
    TOneBased<TExplo, 30> Explosions;
    TOneBased<TBitaMissile, 10> Shots;
    bool ShotSide = false; // toggled before each shot; true fires from the right end
    TOneBased<TExhaust, 7> Exhausts;
    std::array<int, 13> Sounds{}; // [0] the explosion, [1 ... 12] one per bonus kind
    std::uint8_t MoveDir = 0;     // movement in this frame: 0 still, 1 left, 2 right
    long double FallSpeed = 0;

  private:
    void LoadSoundsAndExhausts();
    void ShowCurrentLook(const TPlayField& Field);
    TPaddleEvent StepDying(TPlayField& Field, std::uint32_t Now);
    void Respawn(TExplo& Explosion);
    void StepMorph(const TPlayField& Field, std::uint32_t Now);
    void Steer(TPlayField& Field, long double Direction);
    long double FollowHand(int Motion);
    void MoveBy(TPlayField& Field, long double DX);
    void KeepInside(TPlayField& Field);
    void Serve(TPlayField& Field);
    void Fire(TPlayField& Field);
    void StopShots();
    void ApplyForm(TPlayField& Field, std::int32_t Kind);
    void FireExhaust(int Source, long double DX, long double DY) const;
    void FireThruster(std::uint8_t Direction) const;
    void FireExhausts() const;
};
