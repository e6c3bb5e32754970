/*
 * Plays a strip of pictures on one mesh, paced by the tick count and not by the number of calls.
 * Load, Renew and Stop leave it rewound and hidden, and Step does the same after the last picture,
 * ready for the next start.
 */
#include "objects/Explo.h"

#include "engine/dll3impact.h"
#include "objects/FieldPlace.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"

void TExplo::Load(const TPlayField& Field) {
    Sprite = TMeshSprite::CreateEmpty(13);
    SetMeshScreenSize(Sprite.Mesh, 128, 128);
    Renew(Field);
}

void TExplo::Renew(const TPlayField& Field) {
    // Set aside first, since the assignment below wipes the sprite along with the rest.
    const TMeshSprite Made = Sprite;
    *this = TExplo{};
    Sprite = Made;
    Stop(Field);
}

void TExplo::Reload(const TPlayField& Field) {
    Sprite = TMeshSprite::CreateEmpty(13);
    SetMeshScreenSize(Sprite.Mesh, 128, 128);
    // Frame survives a reload, so an explosion caught halfway keeps the picture it had reached.
    iMeshTextureSet(Sprite.Mesh, Field.ExploTex[Frame]);
    Place();
}

void TExplo::Step(const TPlayField& Field) {
    const std::uint32_t Now = FrameTicks();
    if (Now - StepTime <= FrameMilliseconds) {
        return;
    }
    StepTime = Now;
    if (Frame < FrameCount) {
        Frame += 1;
        SetMeshTexture(Sprite.Mesh, Field.ExploTex[Frame]);
    } else {
        SetMeshTexture(Sprite.Mesh, Field.ExploTex[1]);
        Frame = 1;
        Active = false;
        Sprite.Hide();
    }
}

void TExplo::Stop(const TPlayField& Field) {
    SetMeshTexture(Sprite.Mesh, Field.ExploTex[1]);
    Frame = 1;
    Active = false;
    Sprite.Hide();
}

void TExplo::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
}

void TExplo::Destroy() {
    Sprite.Destroy();
}
