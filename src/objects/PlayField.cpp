/*
 * Keeps the masked score and lets capsules and creatures out of bricks. The pools are fixed: a
 * release reuses an inactive entry of the right kind and creates nothing.
 */
#include "objects/PlayField.h"

void TPlayField::SetScore(std::int32_t value) {
    if (value >= 0) {
        Score = value ^ CounterMask;
    }
}

void TPlayField::HitBlock(TBlock& Brick) {
    // Hit reports what to let loose and this method starts it, at the brick's own position.
    const TRelease Release = Brick.Hit(*this);
    if (Release.What == TRelease::TWhat::Bonus) {
        ReleaseBonus(Release.Kind, Brick.X, Brick.Y);
    } else if (Release.What == TRelease::TWhat::Enemy) {
        ReleaseEnemy(Release.Kind, Brick.X, Brick.Y);
    }
}

void TPlayField::ReleaseBonus(std::int32_t Kind, long double X, long double Y) {
    for (TBonus& Bonus : Bonuses) {
        if (!Bonus.Active && Bonus.Kind == Kind) {
            Bonus.Release(X, Y);
            // Stops at the first match, so one brick frees one capsule.
            return;
        }
    }
}

void TPlayField::ReleaseEnemy(std::int32_t Kind, long double X, long double Y) {
    for (TEnemy& Enemy : Enemies) {
        if (!Enemy.Active && Enemy.Kind == Kind) {
            Enemy.Release(X, Y);
            return;
        }
    }
}
