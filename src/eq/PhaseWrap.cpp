#include "eq/PhaseWrap.h"

#include <cmath>

namespace eq {

double WrapPhase(double deg)
{
    if (!std::isfinite(deg))
        return std::nan("");
    // fmod is exact, so this is the value the turn-by-turn loop reaches.
    if (deg > 180) {
        const double r = std::fmod(deg, 360.0);
        return r > 180 ? r - 360 : r;
    }
    if (deg < -180) {
        const double r = std::fmod(deg, 360.0);
        return (r < -180 ? r + 360 : r) + 0.0; // -720 wraps to +0, as the loop gives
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
