/*
 * Flies a missile up the field and lets it hit bricks and creatures. Launch puts it in play,
 * Update moves it frame by frame, and Stop takes it out after a hit or above the field. Update
 * does not test Active itself, so it is for missiles in flight only.
 */
#include "objects/BitaMissile.h"

#include "engine/dll3impact.h"
#include "objects/FieldGeometry.h"
#include "objects/FieldPlace.h"
#include "objects/FlameTrail.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"

void TBitaMissile::Load(const TPlayField& Field) {
    Reload(Field);
    Renew();
}

void TBitaMissile::Renew() {
    // A default missile resets each field to its initial value, and only the engine handles are
    // carried over. A new handle must be copied here too, or Renew loses it.
    TBitaMissile Made;
    Made.Sprite = Sprite;
    Made.Trail = Trail;
    Made.TrailEmitter = TrailEmitter;
    *this = Made;
    Place();
    Stop();
}

void TBitaMissile::Reload(const TPlayField& Field) {
    const TFlameTrail Made = MakeFlameTrail(Vec3(0, -1, 0), Vec2(0.05f, 0.05f), Vec2(0.05f, 0.1f));
    Trail = Made.System;
    TrailEmitter = Made.Emitter;
    Sprite = TMeshSprite::CreateEmpty(16);
    SetMeshScreenSize(Sprite.Mesh, 18, 49);
    iMeshTextureSet(Sprite.Mesh, Field.PaddleTex[28]);
    Place();
}

void TBitaMissile::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
}

void TBitaMissile::Launch(long double AtX, long double AtY) {
    X = AtX;
    Y = AtY;
    Place();
    Sprite.Show();
    Active = true;
}

void TBitaMissile::Stop() {
    Sprite.Hide();
    Active = false;
}

// The creatures are tested with the same box even when a brick has just stopped the missile,
// so one missile can hit a brick and a creature in the same frame.
void TBitaMissile::Update(TPlayField& Field) {
    iParticleEmitterLocationSet(TrailEmitter, Vec3(static_cast<float>(3.12L * X),
                                                   static_cast<float>(3 * (Y - 0.1L)), 1.5f));
    iParticleEmitterEmit(TrailEmitter, 100, 1);
    // The box is taken before the move, so hits are tested at the place the last frame showed.
    const TFieldRect Box = BoxAround(X, Y, HalfWidth, HalfHeight);
    for (TBlock& Brick : Field.Blocks) {
        if (Brick.Alive &&
            RectsOverlap(Box, BoxAround(Brick.X, Brick.Y, Brick.HalfWidth, Brick.HalfHeight))) {
            Field.HitBlock(Brick);
            Stop();
            break;
        }
    }
    for (TEnemy& Enemy : Field.Enemies) {
        if (Enemy.Active &&
            RectsOverlap(Box, BoxAround(Enemy.X, Enemy.Y, Enemy.HalfWidth, Enemy.HalfHeight))) {
            Enemy.Hit(Field);
            Stop();
            break;
        }
    }
    // A missile that was just stopped still moves this once, hidden; Launch sets both coordinates
    // anew.
    Y += FlightSpeed * FrameStep();
    Place();
    if (Y > LostAbove) {
        Stop();
    }
}
