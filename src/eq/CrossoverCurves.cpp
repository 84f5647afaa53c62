#include "eq/CrossoverCurves.h"

#include "model/Numbers.h"

#include <cmath>

namespace eq {

namespace {

constexpr double BesselScale12 = 0.52;
constexpr double BesselScale24 = 0.649;

double Db(double ratio)
{
    return 20 * model::Log10(ratio);
}

// Butterworth of order n.
double ButterworthMag(int n, bool highPass, double fc, double f)
{
    const double den = std::sqrt(std::pow(fc, 2 * n) + std::pow(f, 2 * n));
    return Db((highPass ? std::pow(f, n) : std::pow(fc, n)) / den);
}

// Second-order Bessel term with frequency scale s.
double BesselMag(double s, bool highPass, double fc, double f)
{
    if (highPass) {
        const double h = fc / s;
        return Db(3 * std::pow(f, 2) / std::sqrt(std::pow(3 * f * h, 2) + std::pow(h * h - 3 * f * f, 2)));
    }
    const double w = f / (s * fc);
    return Db(3 / std::sqrt(std::pow(3 * w, 2) + std::pow(3 - w * w, 2)));
}

// Magnitude of each type: `terms` equal Butterworth terms of `order`, or
// Bessel terms of scale `bessel` where order is 0.
struct MagnitudeRule {
    int order;
    double bessel;
    int terms;
};
constexpr MagnitudeRule MagnitudeRules[CrossoverTypes] = {
    {0, 0, 0},             // bypass
    {1, 0, 1},             // Butterworth -6
    {2, 0, 1},             // Butterworth -12
    {1, 0, 2},             // Linkwitz-Riley -12
    {0, BesselScale12, 1}, // Bessel -12
    {3, 0, 1},             // Butterworth -18
    {4, 0, 1},             // Butterworth -24
    {2, 0, 2},             // Linkwitz-Riley -24
    {0, BesselScale24, 2}, // Bessel -24
};

double Magnitude(int type, bool hp, double fc, double f)
{
    const MagnitudeRule& rule = MagnitudeRules[type];
    if (rule.terms == 0)
        return 0;
    const double term =
        rule.order ? ButterworthMag(rule.order, hp, fc, f) : BesselMag(rule.bessel, hp, fc, f);
    return rule.terms == 2 ? term + term : term;
}

double FirstOrderPhase(bool highPass, double fc, double f)
{
    return highPass ? (CurvePi / 2 + std::atan(-f / fc)) * DegPerRad : std::atan(-f / fc) * DegPerRad;
}

// One section of the phase table: a first-order section (q 0) or a
// second-order one of quality q at frequency fs.
struct Section {
    double q;
    double fs;
};

double SectionPhase(const Section& s, bool hp, double f, HalfTurnCounter& turns, bool first)
{
    if (s.q == 0)
        return FirstOrderPhase(hp, s.fs, f);
    return hp ? PhaseHP2(s.q, f, s.fs, turns, first) : PhaseLP2(s.q, f, s.fs, turns, first);
}

double Phase(int type, bool hp, double fc, double f, HalfTurnCounter& turns, bool first)
{
    const auto sum = [&](Section a, std::optional<Section> b = std::nullopt) {
        double phase = SectionPhase(a, hp, f, turns, first);
        if (b)
            phase = phase + SectionPhase(*b, hp, f, turns, first);
        return phase;
    };
    switch (type) {
    case XoButterworth6:
        return sum({0, fc});
    case XoButterworth12:
        return sum({0.707, fc});
    case XoLinkwitzRiley12:
        return sum({0, fc}, Section{0, fc});
    case XoBessel12: // the phase section is scaled the other way from the magnitude
        return sum({0.577, hp ? fc * BesselScale12 : fc / BesselScale12});
    case XoButterworth18:
        return sum({0, fc}, Section{1.0, fc});
    case XoButterworth24:
        return sum({1.307, fc}, Section{0.541, fc});
    case XoLinkwitzRiley24:
        return sum({0.707, fc}, Section{0.707, fc});
    case XoBessel24: {
        const double fs = hp ? fc * BesselScale24 : fc;
        return sum({0.522, fs}, Section{0.806, fs});
    }
    default:
        return 0;
    }
}

// Steps shared by both sides: ratio -x/q over 1 - x^2, its half turns.
double SecondOrderBase(double q, double f, double fs, HalfTurnCounter& turns, bool first)
{
    const double x = f / fs;
    const double num = -x / q;
    double den = 1 - std::pow(x, 2);
    if (den == 0)
        den = 1e-17;
    const int k = turns.Step(num, den, first);
    return std::atan(num / den) - k * CurvePi;
}

} // namespace

double CrossoverCurveFreq(double recordFreq)
{
    if (!(recordFreq >= 20)) // also NaN
        return 20;
    return recordFreq > 20000 ? 20000 : recordFreq;
}

double PhaseLP2(double q, double f, double fs, HalfTurnCounter& turns, bool first)
{
    return SecondOrderBase(q, f, fs, turns, first) * DegPerRad;
}

double PhaseHP2(double q, double f, double fs, HalfTurnCounter& turns, bool first)
{
    return (SecondOrderBase(q, f, fs, turns, first) + CurvePi) * DegPerRad;
}

std::optional<CurvePoint> CrossoverPoint(int type, bool highPass, double fc, double f, HalfTurnCounter& turns,
                                         bool first)
{
    if (type < 0 || type >= CrossoverTypes)
        return std::nullopt;
    if (type == XoBypass)
        return CurvePoint{};
    return CurvePoint{Magnitude(type, highPass, fc, f), Phase(type, highPass, fc, f, turns, first)};
}

} // namespace eq
