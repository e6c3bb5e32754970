#include "objects/Bubble.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "objects/FieldPlace.h"
#include "objects/FlameTrail.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/StoredFiles.h"

#include <cmath>
#include <string>

namespace {

constexpr int WallSound = 10;
constexpr long double AboveTopWall = 11; // a ball this high has gone into the top wall

} // namespace

void TBubble::Load(const TPlayField& Field) {
    Reload(Field);
    Renew(Field);
}

void TBubble::Renew(const TPlayField& Field) {
    TBubble Made;
    Made.Sprite = Sprite;
    Made.HitSounds = HitSounds;
    Made.EnemySounds = EnemySounds;
    Made.Trail = Trail;
    Made.TrailEmitter = TrailEmitter;
    *this = Made;
    SetMeshTexture(Sprite.Mesh, Field.BubbleTex);
    Place();
}

void TBubble::Reload(const TPlayField& Field) {
    const TFlameTrail Made = MakeFlameTrail(Vec3(0, 0, 0), Vec2(0.15f, 0.15f), Vec2(0.15f, 0.15f));
    Trail = Made.System;
    TrailEmitter = Made.Emitter;
    for (int Slot = 1; Slot <= 9; ++Slot) {
        HitSounds[Slot] = iSoundCreate(asset::BrickHitSound, 0);
    }
    HitSounds[10] = iSoundCreate(asset::WallHitSound, 0);
    const char* const Sounds[] = {asset::EnemyBoingSound, asset::EnemySquelchSound,
                                  asset::EnemyZapSound};
    for (int Kind = 1; Kind <= 3; ++Kind) {
        EnemySounds[Kind] = iSoundCreate(Sounds[Kind - 1], 0);
    }
    Sprite = TMeshSprite::CreateEmpty(15);
    SetMeshScreenSize(Sprite.Mesh, 100, 100);
    iMeshTextureSet(Sprite.Mesh, Mode == ModeArmored ? Field.ArmoredBubbleTex : Field.BubbleTex);
    Place();
}

void TBubble::Place() {
    PlaceMesh(Sprite.Mesh, X, Y);
}

void TBubble::Update(TPlayField& Field) {
    if (EffectTime > 0) {
        EffectTime -= 0.013L;
        if (EffectTime < 0) {
            if (Mode == ModeSpeed) {
                Speed = NormalSpeed;
            } else if (Mode == ModeArmored) {
                SetMeshTexture(Sprite.Mesh, Field.BubbleTex);
            }
            Mode = ModeNormal;
        }
    }
    if (!Launched) {
        return;
    }
    if (Mode == ModeArmored) {
        iParticleEmitterLocationSet(
            TrailEmitter, Vec3(static_cast<float>(3.12L * X), static_cast<float>(3 * Y), 1.5f));
        iParticleEmitterEmit(TrailEmitter, 100, 1);
    }
    // On a slow frame the move is cut into pieces short enough that no contact is passed over.
    const int Pieces = SubSteps(Speed * FrameStep());
    StepShare = 1.0L / Pieces;
    for (int Piece = 0; Piece < Pieces && Launched; ++Piece) {
        MoveOnce(Field);
        if (Y > AboveTopWall) {
            Y = 10;
            if (std::cos(Angle) > 0) {
                Angle = WrapAngle(Pi - Angle);
            }
            Place();
        }
        if (Y < LostBelow || std::fabs(X) > LostBeside) {
            Launched = false;
            InPlay = false;
        }
    }
    StepShare = 1;
}

void TBubble::MoveOnce(TPlayField& Field) {
    Angle = WrapAngle(Angle);
    if (Collide(TopWall.CenterX, TopWall.CenterY, TopWall.HalfWidth, TopWall.HalfHeight, true)) {
        PlayHitSound(HitSounds[WallSound]);
        if (Y > AboveTopWall) {
            Y = 10;
        }
        return;
    }
    const std::size_t Walls = std::min<std::size_t>(TPlayField::WallCount, Field.Blocks.size());
    for (std::size_t i = 0; i < Walls; ++i) {
        TBlock& Wall = Field.Blocks[i];
        if (Collide(Wall.X, Wall.Y, Wall.HalfWidth, Wall.HalfHeight, false)) {
            Wall.Hit(Field);
        }
    }
    if (Collide(LeftWall.CenterX, LeftWall.CenterY, LeftWall.HalfWidth, LeftWall.HalfHeight,
                true)) {
        PlayHitSound(HitSounds[WallSound]);
        if (X < -15) {
            X = -14;
        }
        return;
    }
    if (Collide(RightWall.CenterX, RightWall.CenterY, RightWall.HalfWidth, RightWall.HalfHeight,
                true)) {
        PlayHitSound(HitSounds[WallSound]);
        if (X > 15) {
            X = 14;
        }
        return;
    }
    TBita& Paddle = Field.Paddle;
    if (Angle > Pi / 2 && Angle < 3 * Pi / 2 && Y > Paddle.Y &&
        Collide(Paddle.X, Paddle.Y, Paddle.HalfWidth, Paddle.HalfHeight, true)) {
        if (Paddle.Effect == TBita::CatchEffect) {
            Launched = false;
            Y = Paddle.Y + Paddle.HalfHeight + Radius - 0.1L;
            Place();
            return;
        }
        Paddle.Flash(Field);
        Angle = PaddleExitAngle(Angle, Paddle.MoveDir);
        PlayHitSound(HitSounds[WallSound]);
        return;
    }
    // A bounce off a brick has moved the ball already; otherwise the step's move follows.
    bool Rebounded = false;
    const bool Reflect = Mode != ModeArmored; // an armoured ball flies through creatures
    for (TEnemy& Enemy : Field.Enemies) {
        if (!Enemy.Active) {
            continue;
        }
        // A bounce off a creature only turns the ball: the move that follows is tested against
        // the bricks, as a creature may have just come out of the brick beside the ball.
        TurnOnly = true;
        const bool Contact = Collide(Enemy.X, Enemy.Y, Enemy.HalfWidth, Enemy.HalfHeight, Reflect);
        TurnOnly = false;
        if (Contact) {
            PlayHitSound(EnemySounds[static_cast<std::size_t>(Enemy.Kind)]);
            Enemy.Hit(Field);
            break;
        }
    }
    for (std::size_t i = TPlayField::WallCount; i < Field.Blocks.size(); ++i) {
        TBlock& Brick = Field.Blocks[i];
        if (!Brick.Alive || !WithinReach(Brick.X, Brick.Y, Brick.HalfWidth, Brick.HalfHeight)) {
            continue;
        }
        const TLevelGrid& Grid = Field.LevelGrid;
        const TNeighbours Around{
            Grid.Occupied(Brick.Row - 1, Brick.Column), Grid.Occupied(Brick.Row, Brick.Column + 1),
            Grid.Occupied(Brick.Row + 1, Brick.Column), Grid.Occupied(Brick.Row, Brick.Column - 1)};
        const bool Rebound = !(Mode == ModeArmored && Brick.Kind <= TBlock::LastCountingKind);
        const bool Contact =
            Collide(Brick.X, Brick.Y, Brick.HalfWidth, Brick.HalfHeight, Rebound, Around);
        if (Contact) {
            Rebounded = Rebound;
            PlayHitSound(HitSounds[Brick.Kind <= 9 ? Brick.Kind : WallSound]);
            Field.HitBlock(Brick);
            break;
        }
    }
    if (!Rebounded) {
        Advance();
        Place();
    }
}

// A contact band reaches 1.41 radii beyond an obstacle and a sub-step moves the ball at most
// MaxSubStep: a brick further away than both (twice over) cannot be touched in this step, so
// the many far bricks are passed over without working out where the ball goes next.
bool TBubble::WithinReach(long double CenterX, long double CenterY, long double ObstacleHalfWidth,
                          long double ObstacleHalfHeight) const {
    constexpr long double Margin = 2 * MaxSubStep;
    return std::fabs(X - CenterX) <= ObstacleHalfWidth + 1.41L * Radius + Margin &&
           std::fabs(Y - CenterY) <= ObstacleHalfHeight + 1.41L * Radius + Margin;
}

bool TBubble::Collide(long double CenterX, long double CenterY, long double ObstacleHalfWidth,
                      long double ObstacleHalfHeight, bool Reflect, const TNeighbours& Neighbours) {
    const long double NextX = X + std::sin(Angle) * Speed * FrameStep() * StepShare;
    const long double NextY = Y + std::cos(Angle) * Speed * FrameStep() * StepShare;
    const TFieldRect Probe{static_cast<double>(NextY + 0.001L), static_cast<double>(NextX - 0.001L),
                           static_cast<double>(NextY - 0.001L),
                           static_cast<double>(NextX + 0.001L)};
    TContact Contact =
        FindContact(Probe, CenterX, CenterY, ObstacleHalfWidth, ObstacleHalfHeight, Radius);
    // A bounce moves the ball untested; left inside a contact band, its next move can reach past
    // the band into the obstacle. A ball that bounces counts that as touching the side it came
    // from; an armoured ball goes on through.
    if (Contact == TContact::None && Reflect) {
        Contact = EnteredSide(X, Y, NextX, NextY, CenterX, CenterY, ObstacleHalfWidth,
                              ObstacleHalfHeight);
    }
    if (Contact == TContact::None) {
        return false;
    }
    if (Reflect) {
        const int Sign = 1 - 2 * Random(2);
        const int Size = Random(10);
        const long double Deviation = Sign * (Size + 1) / 50.0L;
        Angle = Bounced(BounceFor(Contact, Angle, Neighbours), Angle, Deviation);
        if (!TurnOnly) {
            Advance();
            Place();
        }
    }
    return true;
}

void TBubble::Advance() {
    X += std::sin(Angle) * Speed * FrameStep() * StepShare;
    Y += std::cos(Angle) * Speed * FrameStep() * StepShare;
}

void TBubble::PlayHitSound(int Sound) const {
    if (Settings.SoundOn) {
        iSoundPlayNow(Sound, 0);
    }
}
