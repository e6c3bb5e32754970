/*
 * Runs the creatures that bricks let loose. Load builds the sound, sprite and explosion and ends
 * in Renew, which leaves the creature hidden and inactive; Release puts it in play and the last
 * Hit takes it out again. In between Update steers, moves and animates it, and Place carries the
 * explosion along, so the burst appears where the creature stood. Kind picks both the look and the
 * block of pictures, so it must be set before a sprite is made.
 */
#include "objects/Enemy.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "objects/FieldGeometry.h"
#include "objects/FieldPlace.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"
#include "state/Random.h"

#include <cmath>

namespace {

struct TLook {
    float Width, Height;
    long double HalfHeight;
    std::int32_t Points;
};

constexpr TLook Looks[] = {{48, 58, 1.04L, 50}, {47, 56, 1.04L, 75}, {56, 49, 0.96L, 100}};

// Kind counts from 1 and must be 1 to 3 here; a default-made creature has kind 0 and no row.
const TLook& LookOf(std::int32_t Kind) {
    return Looks[Kind - 1];
}

int Picture(const TPlayField& Field, std::int32_t Kind, std::int32_t Frame) {
    return Field.EnemyTex[TEnemy::FrameCount * (Kind - 1) + Frame];
}

// A heading toward Base, off by up to 0.4 either way.
long double Deviated(long double Base) {
    const int Sign = 1 - 2 * Random(2);
    const int Size = Random(5);
    return Base + Sign * Size / 10.0L;
}

} // namespace

void TEnemy::Load(const TPlayField& Field, std::int32_t NewKind) {
    HitSound = iSoundCreate(asset::EnemyHurtSound, 0);
    Explosion.Load(Field);
    Kind = NewKind;
    MakeSprite(Field);
    Renew(Field);
}

void TEnemy::Renew(const TPlayField& Field) {
    // Starting from a fresh object resets the fields that are not copied below, so a new engine
    // handle has to be carried over here or it is lost.
    TEnemy Made;
    Made.Kind = Kind;
    Made.Sprite = Sprite;
    Made.Explosion = Explosion;
    Made.HitSound = HitSound;
    *this = Made;
    Explosion.Renew(Field);
    HalfHeight = LookOf(Kind).HalfHeight;
    HalfWidth = 0.96L;
    TurnTimer = Random(150) + 50;
    Sprite.Hide();
    Place();
}

void TEnemy::Reload(const TPlayField& Field) {
    HitSound = iSoundCreate(asset::EnemyHurtSound, 0);
    Explosion.Reload(Field);
    MakeSprite(Field);
    Place();
}

void TEnemy::MakeSprite(const TPlayField& Field) {
    Sprite = TMeshSprite::CreateEmpty(14);
    SetMeshScreenSize(Sprite.Mesh, LookOf(Kind).Width, LookOf(Kind).Height);
    iMeshTextureSet(Sprite.Mesh, Picture(Field, Kind, 1));
}

void TEnemy::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
    Explosion.X = X;
    Explosion.Y = Y;
    Explosion.Place();
}

void TEnemy::Release(long double AtX, long double AtY) {
    X = AtX;
    Y = AtY;
    Place();
    Active = true;
    Sprite.Show();
    // Kind 3 starts with 4 points: three hits only hurt it and the fourth bursts it.
    HitPoints = Kind + 1;
}

std::int32_t TEnemy::Points() const {
    return LookOf(Kind).Points;
}

// Of the tests that keep it inside, each draws its own deviation and the later one decides.
void TEnemy::Update(const TPlayField& Field) {
    const std::uint32_t Now = FrameTicks();
    if (TurnTimer > 0) {
        TurnTimer -= 1;
    }
    if (TurnTimer == 0) {
        Heading = Random(600) / 100.0L;
        TurnTimer = Random(150) + 50;
    }
    // These tests follow the random turn so that they override it. At 3 pi / 2 the sine is -1,
    // which flies the creature left, and a deviation of 0.4 is too small to turn it outward again.
    if (X > RightLimit) {
        Heading = Deviated(3 * Pi / 2);
    }
    if (X < LeftLimit) {
        Heading = Deviated(Pi / 2);
    }
    if (Y > TopLimit) {
        Heading = Deviated(Pi);
    }
    if (Y < BottomLimit) {
        Heading = Deviated(0);
    }
    X += std::sin(Heading) * Speed * FrameStep();
    Y += std::cos(Heading) * Speed * FrameStep();
    Place();
    if (Now - FrameStamp > FrameMilliseconds) {
        FrameStamp = Now;
        Animate(Field);
    }
}

// The frames swing 1 ... 5 ... 1 and back.
void TEnemy::Animate(const TPlayField& Field) {
    if (FrameRising) {
        Frame += 1;
        // Rising from 5 gives 6, which becomes 4; falling from 1 gives 0, which becomes 2, so
        // neither end frame is shown twice running.
        if (Frame > FrameCount) {
            Frame = FrameCount - 1;
            FrameRising = false;
        }
    } else {
        Frame -= 1;
        if (Frame < 1) {
            Frame = 2;
            FrameRising = true;
        }
    }
    SetMeshTexture(Sprite.Mesh, Picture(Field, Kind, Frame));
}

void TEnemy::Hit(TPlayField& Field) {
    if (HitPoints > 1) {
        iSoundPlay(HitSound, 0);
        HitPoints -= 1;
        return;
    }
    Field.SetScore(Field.GetScore() + Points());
    Sprite.Hide();
    Active = false;
    Explosion.Active = true;
    Explosion.Sprite.Show();
}
