/*
 * Works out how a flying ball meets an obstacle and where it goes next. FindContact names the
 * touched region, BounceFor turns region, flight angle and covered neighbours into a kind of
 * bounce, and Bounced turns that into a new angle. EnteredSide judges by the path of a point
 * instead of a probe box. The functions share no state; BounceFor needs an angle in [0, 2pi),
 * which is what WrapAngle yields.
 */
#include "objects/FieldGeometry.h"

#include <cmath>

namespace {

bool Within(double Value, double Low, double High) {
    return Value >= Low && Value <= High;
}

// P needs its left or right edge and its top or bottom edge within Q. A small box inside a large
// one passes in one direction only, which is why RectsOverlap asks both ways.
bool HasEdgeInside(const TFieldRect& P, const TFieldRect& Q) {
    return (Within(P.Left, Q.Left, Q.Right) || Within(P.Right, Q.Left, Q.Right)) &&
           (Within(P.Top, Q.Bottom, Q.Top) || Within(P.Bottom, Q.Bottom, Q.Top));
}

TFieldRect Span(long double Left, long double Right, long double Bottom, long double Top) {
    return {static_cast<double>(Top), static_cast<double>(Left), static_cast<double>(Bottom),
            static_cast<double>(Right)};
}

// The two sides of a corner: the one above or below it, the one beside it.
struct TCornerSides {
    bool UpOrDown, Beside;
};

TCornerSides SidesOf(TContact Corner, const TNeighbours& N) {
    switch (Corner) {
    case TContact::UpperLeft:
        return {N.Up, N.Left};
    case TContact::UpperRight:
        return {N.Up, N.Right};
    case TContact::LowerRight:
        return {N.Down, N.Right};
    default:
        return {N.Down, N.Left};
    }
}

// A corner met with both or neither of its sides covered: the incoming angle decides.
TBounce OpenCornerBounce(TContact Corner, long double A) {
    switch (Corner) {
    case TContact::UpperLeft:
        if (A > Pi / 2 && A < Pi)
            return TBounce::Back;
        return A < Pi / 2 ? TBounce::Vertical : TBounce::Horizontal;
    case TContact::UpperRight:
        if (A > Pi && A < 3 * Pi / 2)
            return TBounce::Back;
        return A > 3 * Pi / 2 ? TBounce::Vertical : TBounce::Horizontal;
    case TContact::LowerRight:
        if (A > 3 * Pi / 2 && A < TwoPi)
            return TBounce::Back;
        return A <= Pi ? TBounce::Horizontal : TBounce::Vertical;
    default: // lower left
        if (A > 0 && A < Pi / 2)
            return TBounce::Back;
        return A >= Pi ? TBounce::Horizontal : TBounce::Vertical;
    }
}

} // namespace

bool RectsOverlap(const TFieldRect& A, const TFieldRect& B) {
    return HasEdgeInside(B, A) || HasEdgeInside(A, B);
}

TContact FindContact(const TFieldRect& Probe, long double CX, long double CY, long double W,
                     long double H, long double R) {
    // The order must match TContact, as index 0 becomes Below. The four side bands reach R / 4
    // past the obstacle's ends and come before the corners, so a probe touching both counts as a
    // side.
    const TFieldRect Regions[] = {
        Span(CX - W - R / 4, CX + W + R / 4, CY - H - R, CY - H),
        Span(CX - W - R / 4, CX + W + R / 4, CY + H, CY + H + R),
        Span(CX - W - R, CX - W, CY - H - R / 4, CY + H + R / 4),
        Span(CX + W, CX + W + R, CY - H - R / 4, CY + H + R / 4),
        Span(CX - W - 1.41L * R, CX - W, CY + H, CY + H + 1.21L * R),
        Span(CX + W, CX + W + 1.41L * R, CY + H, CY + H + 1.41L * R),
        Span(CX + W, CX + W + 1.41L * R, CY - H - 1.41L * R, CY - H),
        Span(CX - W - 1.41L * R, CX - W, CY - H - 1.41L * R, CY - H),
    };
    for (int i = 0; i < 8; ++i) {
        if (RectsOverlap(Probe, Regions[i])) {
            return static_cast<TContact>(i + 1);
        }
    }
    return TContact::None;
}

TBounce BounceFor(TContact Contact, long double Angle, const TNeighbours& Neighbours) {
    switch (Contact) {
    case TContact::Below:
    case TContact::Above:
        return TBounce::Vertical;
    case TContact::Left:
    case TContact::Right:
        return TBounce::Horizontal;
    default:
        break;
    }
    // None must not get this far: SidesOf would take it for the lower left corner.
    const TCornerSides Sides = SidesOf(Contact, Neighbours);
    if (Sides.UpOrDown == Sides.Beside) {
        return OpenCornerBounce(Contact, Angle);
    }
    // With only the neighbour beside it covered, the corner is part of a level edge and the ball
    // bounces vertically; with only the one above or below, it is part of an upright edge.
    return Sides.Beside ? TBounce::Vertical : TBounce::Horizontal;
}

long double Bounced(TBounce Bounce, long double Angle, long double Deviation) {
    switch (Bounce) {
    case TBounce::Vertical:
        return WrapAngle(Pi - Angle + Deviation);
    case TBounce::Horizontal:
        // Mirrors left and right: pi / 4 gives 15 pi / 4, which wraps to 7 pi / 4.
        return WrapAngle(2 * TwoPi - Angle + Deviation);
    default:
        return WrapAngle(Angle + Pi + Deviation);
    }
}

long double WrapAngle(long double Angle) {
    long double Wrapped = std::fmod(Angle, TwoPi);
    if (Wrapped < 0) {
        Wrapped += TwoPi;
    }
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which lies outside the range.
    return Wrapped >= TwoPi ? 0 : Wrapped;
}

long double PaddleExitAngle(long double Angle, std::uint8_t MoveDir) {
    if (MoveDir == 1) {
        Angle -= Pi / 6;
    } else if (MoveDir == 2) {
        Angle += Pi / 6;
    }
    // The tests below need the wrapped angle. With the paddle moving right, pi / 4 becomes 5 pi /
    // 12, which is beyond pi / 3, so the ball leaves at pi / 4.
    Angle = WrapAngle(Angle);
    if (Angle > Pi / 3 && Angle < Pi) {
        return Pi / 4;
    }
    if (Angle > Pi && Angle < 5 * Pi / 3) {
        return 7 * Pi / 4;
    }
    return Angle;
}

int SubSteps(long double Distance) {
    // A move of 0.7 gives 2.33, rounded up to 3 sub-steps; a move of 0 still gets one.
    const long double Count = std::ceil(std::fabs(Distance) / MaxSubStep);
    return Count < 1 ? 1 : static_cast<int>(Count);
}

TFieldRect BoxAround(long double X, long double Y, long double HalfWidth, long double HalfHeight) {
    return {static_cast<double>(Y + HalfHeight), static_cast<double>(X - HalfWidth),
            static_cast<double>(Y - HalfHeight), static_cast<double>(X + HalfWidth)};
}

TContact EnteredSide(long double X, long double Y, long double NextX, long double NextY,
                     long double CX, long double CY, long double W, long double H) {
    const auto Inside = [&](long double PX, long double PY) {
        return PX > CX - W && PX < CX + W && PY > CY - H && PY < CY + H;
    };
    if (Inside(X, Y) || !Inside(NextX, NextY)) {
        return TContact::None;
    }
    // Height is tested first, so a move that enters across a corner, from both below and the left,
    // counts as Below.
    if (Y <= CY - H) {
        return TContact::Below;
    }
    if (Y >= CY + H) {
        return TContact::Above;
    }
    return X <= CX - W ? TContact::Left : TContact::Right;
}
