// The angle helpers every response curve shares: the program's own pi and
// degrees per radian, wrapping a phase into -180..180, and the half-turn
// counter that lets a phase computed by atan leave -90..90.
#pragma once

namespace eq {

// The curves were tuned with these values, not the exact ones: they shift
// the phase in the fifth decimal, and stored curves depend on them.
inline constexpr double CurvePi = 3.1415926535;
inline constexpr double DegPerRad = 57.2957877855694;

// Brings a phase in degrees into -180..180 by whole turns: 180 and -180 stay,
// 181 gives -179, 540 gives 180, -900 gives -180. A value above 180 ends in
// (-180, 180], one below -180 in [-180, 180). Constant time whatever the
// value (a long delay gives millions of degrees); NaN and infinities give NaN.
double WrapPhase(double deg);

// Counts the half turns that atan(y / x) cannot see, point by point along one
// sweep of the frequency grid. The phase is then atan(y / x) - count * pi.
// A jump of the ratio from large negative to large positive adds a half turn
// (the phase went below -90), the opposite jump takes one off.
class HalfTurnCounter {
public:
    // y / x at the next grid point; `first` marks point 0 of the sweep.
    int Step(double y, double x, bool first);
    int Count() const { return count_; }

private:
    int count_ = 0;
    int sgnPrev_ = 0;
};

// The half turns of the first point, from the quadrant of (x, y): atan sees
// only the right half-plane, so a start in the left half-plane (x < 0) is a
// half turn down (y < 0) or up (y >= 0).
int QuadrantSeed(double y, double x);

} // namespace eq
