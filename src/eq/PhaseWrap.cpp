#include "eq/PhaseWrap.h"

#include <cmath>

namespace eq {

namespace {

// Beyond this every double is a whole even number and 360 x n may round; the
// exact remainder is used there (no phase of the graphs comes near it).
constexpr double ExactTurnsLimit = 1e15;

// deg less the nearest whole number of turns: exact, since deg and the turns
// are within a factor of two of each other. About -180..180.
double LessWholeTurns(double deg)
{
    if (std::abs(deg) >= ExactTurnsLimit)
        return std::fmod(deg, 360.0);
    return deg - 360 * std::nearbyint(deg / 360);
}

} // namespace

double WrapPhase(double deg)
{
    if (!std::isfinite(deg))
        return std::nan("");
    // The value the turn-by-turn loop reaches: from above 180 it stops in
    // (-180, 180], from below -180 in [-180, 180).
    if (deg > 180) {
        double r = LessWholeTurns(deg);
        while (r > 180)
            r -= 360;
        while (r <= -180)
            r += 360;
        return r;
    }
    if (deg < -180) {
        double r = LessWholeTurns(deg);
        while (r >= 180)
            r -= 360;
        while (r < -180)
            r += 360;
        return r + 0.0; // -720 wraps to +0, as the loop gives
    }
    return deg;
}

namespace {
int Sign(double x)
{
    return (x > 0) - (x < 0);
}
} // namespace

int QuadrantSeed(double y, double x)
{
    if (!(x < 0))
        return 0;
    return y < 0 ? 1 : -1;
}

int HalfTurnCounter::Step(double y, double x, bool first)
{
    const double r = y / x;
    const int sgnCur = Sign(r);
    if (first) {
        // Nothing is counted at the first point; its own quadrant decides
        // where the curve starts.
        sgnPrev_ = sgnCur;
        count_ = QuadrantSeed(y, x);
    }
    const double t = std::sin(std::atan(r)); // |t| > 0.6 exactly when |r| > 0.75
    if (t > 0.6 && sgnPrev_ < 0 && sgnCur > 0)
        ++count_;
    else if (t < -0.6 && sgnPrev_ > 0 && sgnCur < 0)
        --count_;
    sgnPrev_ = sgnCur;
    return count_;
}

} // namespace eq
