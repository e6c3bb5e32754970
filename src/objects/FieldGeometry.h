// Geometry of the play field that needs no engine: overlap tests, the contact regions around an
// obstacle, the bounce rules and the ball's angle arithmetic. Positions in cursor units, angles
// in radians (0 up, growing clockwise).
#pragma once

#include <cstdint>

inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
inline constexpr long double TwoPi = 2 * Pi;

// The walls around the field that a ball bounces off: centre and half sizes. The side walls end
// above the paddle's row.
struct TWall {
    long double CenterX, CenterY, HalfWidth, HalfHeight;
};

inline constexpr TWall TopWall{0, 11.4L, 16, 0.8L};
inline constexpr TWall LeftWall{-15.2L, 2.1L, 0.8L, 9.9L};
inline constexpr TWall RightWall{15.2L, 2.1L, 0.8L, 9.9L};

struct TFieldRect {
    double Top, Left, Bottom, Right;
};

// B has an edge inside A on both axes, or A inside B (bounds inclusive). Two rectangles that
// only cross each other do not overlap.
bool RectsOverlap(const TFieldRect& A, const TFieldRect& B);

// The box of a thing with its centre and half sizes.
TFieldRect BoxAround(long double X, long double Y, long double HalfWidth, long double HalfHeight);

// The regions around an obstacle in the order they are tested.
enum class TContact : std::uint8_t {
    None,
    Below,
    Above,
    Left,
    Right,
    UpperLeft,
    UpperRight,
    LowerRight,
    LowerLeft,
};

struct TNeighbours {
    bool Up = false, Right = false, Down = false, Left = false;
};

// The first region of an obstacle (centre, half sizes) that the probe box touches; Radius is the
// width of the contact bands.
TContact FindContact(const TFieldRect& Probe, long double CenterX, long double CenterY,
                     long double HalfWidth, long double HalfHeight, long double Radius);

// The side of an obstacle (centre, half sizes) through which a move from (X, Y) to (NextX, NextY)
// enters it; None unless the move starts outside the obstacle and ends inside.
TContact EnteredSide(long double X, long double Y, long double NextX, long double NextY,
                     long double CenterX, long double CenterY, long double HalfWidth,
                     long double HalfHeight);

enum class TBounce : std::uint8_t { Vertical, Horizontal, Back };

// How a ball flying at Angle (in [0, 2pi)) bounces off the region it touched.
TBounce BounceFor(TContact Contact, long double Angle, const TNeighbours& Neighbours);

// The angle after a bounce with the random deviation d, in [0, 2pi).
long double Bounced(TBounce Bounce, long double Angle, long double Deviation);

long double WrapAngle(long double Angle); // into [0, 2pi)

// The angle a ball leaves the paddle at: the paddle's movement (0 still, 1 left, 2 right) turns
// it by pi/6, and a direction more than 60 degrees from straight up leaves at 45 degrees.
long double PaddleExitAngle(long double Angle, std::uint8_t MoveDir);

// A move is split into this many equal sub-steps, none longer than MaxSubStep, so a ball never
// passes a contact band (0.4 wide) between two tests.
inline constexpr long double MaxSubStep = 0.3L;
int SubSteps(long double Distance);
