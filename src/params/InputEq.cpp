// Input equaliser bands: the set in use, the band bytes, the mask and the
// copies onto tied inputs.
#include "params/InputEq.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/Frequency.h"
#include "params/Quantisers.h"

#include <algorithm>
#include <stdexcept>

namespace params {

using model::DevImage;
using model::DevRecord;

namespace {

// The highest band type shown; a larger type byte is shown as this type, while the image keeps its
// byte.
constexpr int LastType = 2;

void Check(EqInPlace at, int b)
{
    // The set must be exactly 0 or the Mic offset; any other value throws, like an input outside
    // 0..7 or a band outside 0..2.
    if (at.input < 0 || at.input > 7 || b < 0 || b >= EqInBands ||
        (at.set != 0 && at.set != model::MemMicSetOffset))
        throw std::out_of_range("input equaliser band out of range");
}

devlink::Request BandRequest(const DevImage& image, int input, EqInPlace at, int b)
{
    // The frame is built for input, but from the set of the place passed in, so a copy goes out in
    // the shown input's set.
    return devlink::InEqBandRequest(image, input, b, at.set != 0);
}

// The Q the band's Q text shows (read back, as the limit and the curve take it).
double QValue(const EqBandView& view)
{
    // 0.4 is used when the Q text does not parse.
    return model::ParseNumber(view.qText).value_or(0.4);
}

// The targets of the shown input, in rising order.
std::vector<int> Targets(const EqInLinks& links, EqInPlace at)
{
    return InputTargets(links.inLinked, links.stereo, links.micLine, at.input);
}

} // namespace

int EqInSet(const DevRecord& record, int i)
{
    // Only a Mic/Line value of exactly 1.0 selects the Line set; any other value selects the Mic
    // set.
    return record.MicLine.at(static_cast<size_t>(i)) == 1.0 ? 0 : model::MemMicSetOffset;
}

int EqInRecord(EqInPlace at, int b)
{
    // The band table holds three records per input; the set offset moves the record into the Mic
    // set.
    return model::MemEqInBand[3 * at.input + b] + at.set;
}

int EqInMask(EqInPlace at)
{
    return model::MemEqInMask[at.input] + at.set;
}

EqBandView RestoreEqInBand(const DevImage& image, DevRecord& record, EqInTypeRow& eqInType, EqInPlace at,
                           int b)
{
    Check(at, b);
    const int rec = EqInRecord(at, b);
    EqBandView view = EqBandViewAt(image, rec);
    view.type = std::min<int>(view.type, LastType);
    view.typeCaption = EqTypeCaption(view.type);
    eqInType[b] = int16_t(view.type);
    // Bit b of the set's mask byte is the band's bypass flag.
    record.InBandByp[b] = (image.Mem[EqInMask(at)] >> b & 1) ? 1.0 : 0.0;
    record.InBandFreq[b] = BoundedFrequency(image, rec + 1);
    record.InBandQ[b] = QValue(view);
    // A bypassed band counts as 0 dB of gain in the record, whatever its gain byte holds.
    record.InBandGain[b] = record.InBandByp[b] != 0 ? 0.0 : EqGainDb(view.gainPosition);
    return view;
}

EqBandResult ApplyEqInBand(DevImage& image, DevRecord& record, EqInTypeRow& eqInType, EqInPlace at, int b,
                           const EqBandControls& controls)
{
    Check(at, b);
    const int rec = EqInRecord(at, b);
    const EqBandEntry e = ReadEqBand(image, rec, eqInType[b], controls);
    if (!e.admitted)
        return {std::nullopt, RestoreEqInBand(image, record, eqInType, at, b), {}};

    record.InBandFreq[b] = e.frequency;
    record.InBandGain[b] = record.InBandByp[b] != 0 ? 0.0 : EqGainDb(e.position);
    record.InBandQ[b] = e.q;
    // The mask is rebuilt from all three bypass flags, so a flag flipped by ToggleEqInBypass
    // reaches the image only here.
    image.Mem[EqInMask(at)] = EqBypassMask(record.InBandByp.data(), EqInBands);
    StoreEqBand(image, rec, eqInType[b], e);
    return {BandRequest(image, at.input, at, b), e.view, {}};
}

bool ToggleEqInBypass(DevRecord& record, int b)
{
    if (b < 0 || b >= EqInBands)
        throw std::out_of_range("input equaliser band out of range");
    // Only the record changes; the image mask still holds the old bit until the next apply.
    record.InBandByp[b] = record.InBandByp[b] == 0 ? 1.0 : 0.0;
    return record.InBandByp[b] != 0;
}

SetStatus CopyEqInToLinked(int slot, DevImage& image, const EqInLinks& links, EqInPlace at, int b)
{
    Check(at, b);
    const int src = EqInRecord(at, b);
    for (const int i : Targets(links, at)) {
        const EqInPlace target{i, at.set};
        // The whole mask byte is copied, so the other two bands' bypass bits follow as well.
        image.Mem[EqInMask(target)] = image.Mem[EqInMask(at)];
        // The five bytes are the band record: type, frequency high and low, Q index and gain.
        std::copy_n(image.Mem.begin() + src, 5, image.Mem.begin() + EqInRecord(target, b));
        // Targets before a failure have their copies in the image and their frames already sent.
        if (SendRequest(slot, BandRequest(image, i, at, b)) == SetStatus::Failed)
            return SetStatus::Failed;
    }
    return SetStatus::Sent;
}

SetStatus SendEqInToLinked(int slot, DevImage& image, const EqInLinks& links, EqInPlace at)
{
    Check(at, 0);
    for (const int i : Targets(links, at)) {
        const EqInPlace target{i, at.set};
        for (int b = 0; b < EqInBands; ++b) {
            // Offset 4 is the gain byte; only the gain is copied and the target's mask stays its
            // own.
            image.Mem[EqInRecord(target, b) + 4] = image.Mem[EqInRecord(at, b) + 4];
            // A failure leaves the remaining bands of this target, and all later targets,
            // uncopied.
            if (SendRequest(slot, BandRequest(image, i, at, b)) == SetStatus::Failed)
                return SetStatus::Failed;
        }
    }
    return SetStatus::Sent;
}

} // namespace params
