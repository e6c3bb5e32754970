// What a caught capsule does to the game, the balls or the paddle's form.
#include "engine/dll3impact.h"
#include "objects/Bita.h"
#include "objects/FieldPlace.h"
#include "objects/PlayField.h"
#include "state/FrameClock.h"
#include "state/Random.h"

namespace {

// The values run on from 1 to 12, the range RollRelease draws from, and ApplyBonus uses them as
// indexes into the paddle's Sounds. A new or moved entry shifts both.
enum TKind : std::int32_t {
    ExtraLife = 1,
    MoreTime,
    LifeLost,
    LessTime,
    ArmouredBalls,
    WidePaddle,
    FastBalls,
    CatchingPaddle,
    SmallPaddle,
    SlowBalls,
    TwoMoreBalls,
    Missiles,
};

constexpr std::int32_t MaxLives = 3;
constexpr long double BonusSeconds = 15;
constexpr long double LeastTimeLeft = 0.01L;
constexpr std::int32_t Points = 100;
constexpr std::int32_t MissilesPerBonus = 6;

// A form bonus: the morph group it belongs to and its points when the form starts.
struct TFormBonus {
    std::int32_t Group, Points;
};

// The default row serves CatchingPaddle, the one form kind without a case of its own. Missiles
// give 5 * 100 = 500 points, and SmallPaddle takes 100 away.
TFormBonus FormBonusOf(std::int32_t Kind) {
    switch (Kind) {
    case SmallPaddle:
        return {1, -Points};
    case WidePaddle:
        return {2, Points};
    case Missiles:
        return {3, 5 * Points};
    default:
        return {4, Points};
    }
}

void AddPoints(TPlayField& Field, std::int32_t Change) {
    Field.SetScore(Field.GetScore() + Change);
}

// An armoured ball loses its armour when its speed changes, and starts from a higher speed.
void ChangeBallSpeeds(TPlayField& Field, long double Speed, long double FromArmour) {
    // Balls out of play are changed too, so one that AddTwoBalls brings in later starts with this
    // speed and mode.
    for (TBubble& Ball : Field.Balls) {
        if (Ball.Mode == TBubble::ModeArmored) {
            Ball.Speed = FromArmour;
            // The plain picture has to come back here: once the mode is ModeSpeed, TBubble::Update
            // restores only the speed when the effect ends.
            SetMeshTexture(Ball.Sprite.Mesh, Field.BubbleTex);
        } else {
            Ball.Speed = Speed;
        }
        // The time is set, not added to, so a second capsule restarts the effect. TBubble::Update
        // takes 0.013 off per call, which makes 15 last 1154 calls.
        Ball.EffectTime = BonusSeconds;
        Ball.Mode = TBubble::ModeSpeed;
    }
    Field.Paddle.EffectTime = BonusSeconds;
}

void ArmourBalls(TPlayField& Field) {
    for (TBubble& Ball : Field.Balls) {
        Ball.EffectTime = BonusSeconds;
        if (Ball.Mode != TBubble::ModeArmored) {
            Ball.Mode = TBubble::ModeArmored;
            SetMeshTexture(Ball.Sprite.Mesh, Field.ArmoredBubbleTex);
        }
    }
}

// Two balls out of play join at the place of the first ball in play, each at its own angle.
void AddTwoBalls(TPlayField& Field) {
    // Each pass searches afresh. The first marks its ball InPlay, so the second finds another one;
    // with a single ball free only one joins.
    for (int Pass = 0; Pass < 2; ++Pass) {
        TBubble* Free = nullptr;
        const TBubble* Playing = nullptr;
        for (TBubble& Ball : Field.Balls) {
            if (!Ball.InPlay) {
                Free = &Ball;
                break;
            }
        }
        if (Free == nullptr) {
            continue;
        }
        for (const TBubble& Ball : Field.Balls) {
            if (Ball.InPlay) {
                Playing = &Ball;
                break;
            }
        }
        if (Playing == nullptr) {
            continue;
        }
        Free->X = Playing->X;
        Free->Y = Playing->Y;
        Free->InPlay = true;
        // Without this TBubble::Update would return before moving the ball.
        Free->Launched = true;
        // Dividing by 10.0L keeps the tenths: a roll of 15 gives 1.5 radians. Angles count from
        // straight up, so 0 to 2.9 spreads the balls from upward, through the right, to steeply
        // down.
        Free->Angle = Random(30) / 10.0L;
        Free->Place();
        Free->Sprite.Show();
    }
}

} // namespace

TPaddleEvent TBita::ApplyBonus(TPlayField& Field, std::int32_t Kind) {
    iSoundPlayNow(Sounds[static_cast<std::size_t>(Kind)], 0);
    switch (Kind) {
    case ExtraLife:
        if (Field.GetLives() < MaxLives) {
            Field.SetLives(Field.GetLives() + 1);
        }
        AddPoints(Field, Points);
        break;
    case MoreTime:
        Field.TimeLeft += BonusSeconds;
        AddPoints(Field, Points);
        break;
    case LifeLost:
        iPadRumble(LifeCapsuleRumble.Strength, LifeCapsuleRumble.Milliseconds);
        AddPoints(Field, -Points);
        // On the last life the count stays at 1 and the event alone reports the loss; the points
        // are already taken. With two lives it drops to 1 and play goes on.
        if (Field.GetLives() <= 1) {
            return TPaddleEvent::LastLifeLost;
        }
        Field.SetLives(Field.GetLives() - 1);
        break;
    case LessTime:
        Field.TimeLeft -= BonusSeconds;
        // 20 seconds left become 5, while 10 would become -5 and are set to 0.01 instead.
        if (Field.TimeLeft < 0) {
            Field.TimeLeft = LeastTimeLeft;
        }
        AddPoints(Field, -Points);
        break;
    case ArmouredBalls:
        ArmourBalls(Field);
        AddPoints(Field, Points);
        break;
    case FastBalls:
        ChangeBallSpeeds(Field, 0.225L, 0.25L);
        AddPoints(Field, Points);
        break;
    case SlowBalls:
        ChangeBallSpeeds(Field, 0.1L, 0.15L);
        AddPoints(Field, -Points);
        break;
    case TwoMoreBalls:
        AddTwoBalls(Field);
        AddPoints(Field, Points);
        break;
    case Missiles:
        // The missiles are added before ApplyForm, which returns at once if the form is already
        // on, so a repeated capsule still brings its six.
        Field.SetMissiles(Field.GetMissiles() + MissilesPerBonus);
        ApplyForm(Field, Kind);
        break;
    default: // the paddle's forms
        ApplyForm(Field, Kind);
        break;
    }
    return TPaddleEvent::None;
}

// The same form again changes nothing; another form waits until the paddle is back in its
// normal form, and scores only when it starts.
void TBita::ApplyForm(TPlayField& Field, std::int32_t Kind) {
    // The running form's EffectTime is not renewed, and a form already waiting stays in
    // PendingEffect.
    if (Effect == Kind) {
        return;
    }
    // There is one waiting place, so a later capsule replaces the form that waits. During a morph
    // the kind is only noted; a paddle at rest in another form starts to shrink now.
    if (Morphing || Effect != NoEffect) {
        PendingEffect = Kind;
        if (!Morphing) {
            StartShrink();
        }
        return;
    }
    const TFormBonus Bonus = FormBonusOf(Kind);
    Morphing = true;
    Growing = true;
    // Each group has three textures in a row, and this takes the group's first: group 1 gives 11,
    // group 2 gives 14, group 4 gives 20.
    ShowTexture(Field.PaddleTex[static_cast<std::size_t>(7 + 3 * Bonus.Group + 1)]);
    Form = Bonus.Group;
    AnimFrame = 1;
    SetMorphFrame(Bonus.Group, 1);
    AnimStamp = FrameTicks();
    EffectTime = BonusSeconds;
    AddPoints(Field, Bonus.Points);
    Effect = Kind;
}
