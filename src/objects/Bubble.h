// A ball: its flight, its bounces off walls, paddle and bricks, and its loss below the field.
#pragma once

#include "display/MeshSprite.h"
#include "objects/FieldGeometry.h"
#include "objects/OneBased.h"

#include <cstdint>

class TPlayField;

class TBubble {
  public:
    static constexpr long double NormalSpeed = 0.2L;
    static constexpr std::int32_t ModeNormal = 0, ModeSpeed = 2, ModeArmored = 3;
    // A ball is out of play once it is below LostBelow or further out to a side than LostBeside.
    static constexpr long double LostBelow = -15, LostBeside = 17;

    void Load(const TPlayField& Field);
    void Reload(const TPlayField& Field);
    void Renew(const TPlayField& Field); // as Load made it, for a new game; engine objects kept
    void Place();
    void Update(TPlayField& Field);
    // True when the ball's next position touches the obstacle; with Reflect it also bounces.
    bool Collide(long double CenterX, long double CenterY, long double ObstacleHalfWidth,
                 long double ObstacleHalfHeight, bool Reflect, const TNeighbours& Neighbours = {});
    // False when the obstacle is too far away to be touched in this step.
    bool WithinReach(long double CenterX, long double CenterY, long double ObstacleHalfWidth,
                     long double ObstacleHalfHeight) const;

    TMeshSprite Sprite;
    long double X = 0, Y = 0;
    long double Radius = 0.4L;
    long double Angle = 0;
    long double Speed = NormalSpeed;
    bool Launched = false;
    bool InPlay = false;
    long double EffectTime = 0;
    std::int32_t Mode = ModeNormal;
    TOneBased<int, 10> HitSounds;
    TOneBased<int, 3> EnemySounds;
    int Trail = 0;
    int TrailEmitter = 0;

  private:
    void Advance(); // one move along Angle
    void MoveOnce(TPlayField& Field);
    void PlayHitSound(int Sound) const;

    long double StepShare = 1; // the part of the frame step one sub-step moves
    bool TurnOnly = false;     // a bounce turns the ball; the step's tested move follows
};
