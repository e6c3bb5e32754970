/*
 * Drops a capsule from where Release puts it and passes its Kind to the paddle's ApplyBonus on
 * contact. Update does not test Active, so it is for capsules in play. Active and the sprite's
 * visibility change together.
 */
#include "objects/Bonus.h"

#include "engine/dll3impact.h"
#include "objects/FieldGeometry.h"
#include "objects/FieldPlace.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"

void TBonus::Load(const TPlayField& Field, std::int32_t NewKind) {
    // Kind comes first because Reload picks the texture by it.
    Kind = NewKind;
    Reload(Field);
    Renew();
}

void TBonus::Renew() {
    // Whatever is not copied into Made falls back to its default, Active included.
    TBonus Made;
    Made.Sprite = Sprite;
    Made.Kind = Kind;
    *this = Made;
    Sprite.Hide();
    Place();
}

void TBonus::Reload(const TPlayField& Field) {
    Sprite = TMeshSprite::CreateEmpty(15);
    iMeshTextureSet(Sprite.Mesh, Field.BonusTex[Kind]);
    SetMeshScreenSize(Sprite.Mesh, 46, 44);
    Place();
}

void TBonus::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
}

void TBonus::Release(long double AtX, long double AtY) {
    X = AtX;
    Y = AtY;
    Place();
    Active = true;
    Sprite.Show();
}

// The catch is tested where the capsule was last frame, before it falls on.
TPaddleEvent TBonus::Update(TPlayField& Field) {
    TBita& Paddle = Field.Paddle;
    if (RectsOverlap(BoxAround(X, Y, HalfWidth, HalfHeight),
                     BoxAround(Paddle.X, Paddle.Y, Paddle.HalfWidth, Paddle.HalfHeight))) {
        const TPaddleEvent Event = Paddle.ApplyBonus(Field, Kind);
        Active = false;
        Sprite.Hide();
        // Returning here keeps a caught capsule from falling on.
        return Event;
    }
    Y -= FallSpeed * FrameStep();
    Place();
    if (Y < LostBelow) {
        Active = false;
        Sprite.Hide();
    }
    return TPaddleEvent::None;
}
