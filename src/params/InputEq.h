// The input equaliser: three bands per input, kept in two sets (the Line set
// and the Mic set) of the input's 32-byte block, each band in the output
// band's record (type, frequency high, low, Q index, gain byte) with one
// bypass mask per set. The band of the shown input is applied from its
// controls, and copied onto the inputs tied to it.
#pragma once

#include "params/LinkGroups.h"
#include "params/OutputEq.h"

#include <array>
#include <cstdint>

namespace params {

inline constexpr int EqInBands = 3;
using EqInTypeRow = std::array<int16_t, EqInBands>; // the shown input's band types

// The set input i uses, from this device's own Mic/Line record: 0 (Line set)
// when its mode is Line, else the Mic set's offset.
int EqInSet(const model::DevRecord& record, int i);

// The shown input and the set it is edited in.
struct EqInPlace {
    int input = 0; // 0..7
    int set = 0;   // 0 or MemMicSetOffset
};

// Mem index of band b's record and of the bypass mask, in the place's set.
int EqInRecord(EqInPlace at, int b);
int EqInMask(EqInPlace at);

// Applies band b (0..2) from its controls and its type: the frequency text
// as for an output band (not a number: the stored one; 20..20000; whole
// hertz), the working values (gain 0 while bypassed), the mask from the
// bypass flags, the record, and the band's frame. A peaking band above
// 12000 x Q Hz is refused: nothing is stored, the view and the working
// values are those of the image (RestoreEqInBand).
EqBandResult ApplyEqInBand(model::DevImage& image, model::DevRecord& record, EqInTypeRow& eqInType,
                           EqInPlace at, int b, const EqBandControls& controls);

// Band b as the image holds it: its type and bypass flag, its working values
// and what its controls show. Bytes outside their fields (a type above 2, a
// gain byte above 48, a Q index above 96, a frequency outside 20..20000) are
// bounded for the display; the image keeps them.
EqBandView RestoreEqInBand(const model::DevImage& image, model::DevRecord& record, EqInTypeRow& eqInType,
                           EqInPlace at, int b);

// Flips band b's bypass flag; true when bypassed now. The next apply sends it.
bool ToggleEqInBypass(model::DevRecord& record, int b);

// Who an input's equaliser is copied to (the link group of its mode, else its
// stereo partner), as the device's tables say.
struct EqInLinks {
    const MemberFlags& inLinked;
    const StereoPairs& stereo;
    const MicLineModes& micLine;
};

// Band b of the shown input onto every target, in the shown input's set: the
// whole mask byte and the band record, one frame per target. Stops at the
// first failed exchange, on either link; the failed target keeps the copy.
SetStatus CopyEqInToLinked(int slot, model::DevImage& image, const EqInLinks& links, EqInPlace at, int b);

// The three gain bytes of the shown input onto every target (after "Flat
// Eq"), each band sent with the target's own mask; stops at the first failed
// exchange.
SetStatus SendEqInToLinked(int slot, model::DevImage& image, const EqInLinks& links, EqInPlace at);

} // namespace params
