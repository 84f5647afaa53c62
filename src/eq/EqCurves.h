// The response of one equaliser band at one frequency: the peaking bell, the
// high and low shelves, and the phase of an output's delay. Pure functions of
// the band's settings; the sweeps that store and plot them are in
// CurveSweeps.h.
#pragma once

#include "eq/PhaseWrap.h"

namespace eq {

enum BandType { Peaking = 0, HighShelf = 1, LowShelf = 2 };

// One band as the record holds it: gain in dB (0 while bypassed), centre or
// corner frequency in Hz, Q, and its type.
struct BandSettings {
    int type = Peaking;
    double gain = 0;
    double freq = 1000;
    double q = 1;

    bool operator==(const BandSettings&) const = default;
};

struct CurvePoint {
    double mag = 0;   // dB
    double phase = 0; // degrees
};

// The bell the graph shows, G / (1 + Q^2 (fc/f - f/fc)^2): G at fc, falling
// towards 0 dB away from it.
double PeakingMag(const BandSettings& band, double f);
// The phase of the analog peaking filter; within -90..90, no half turns.
double PeakingPhase(const BandSettings& band, double f);

// The exact magnitude of the analog high (type 1) or low (type 2) shelf.
double ShelfMag(const BandSettings& band, double f);
// The shelf's phase; the counter carries its half turns along the sweep.
double ShelfPhase(const BandSettings& band, double f, HalfTurnCounter& turns, bool first);

// Band at grid point f. A type other than 0, 1 or 2 (a byte from an image)
// contributes nothing: 0 dB and 0 degrees.
CurvePoint BandPoint(const BandSettings& band, double f, HalfTurnCounter& turns, bool first);

// Phase in degrees of a delay of `samples` at 48 kHz, unwrapped.
double DelayPhaseAt(double f, double samples);

} // namespace eq
