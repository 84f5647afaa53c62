// Output equaliser bands: the peaking limit, the band bytes and the mask.
#include "params/OutputEq.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Frequency.h"
#include "params/Quantisers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace params {

using model::DevImage;
using model::DevRecord;

const QString EqRefusedText = QStringLiteral("Error: Parameter Q non admited. Please change Q or Frequency");
const QString EqRefusedTitle = QStringLiteral("EQ filter");

namespace {
// The processor's own constants: pi as it uses it, and its sample rate.
constexpr double ProcessorPi = 3.1415926535;
constexpr double SampleRate = 48000;
constexpr double MarkerTwipsPerDb = 60;
constexpr int BandsPerOutput = 5;

void CheckBand(int j)
{
    if (j < 0 || j >= 40)
        throw std::out_of_range("band index out of range");
}

// The tip is computed after the restore, so it reads the restored gains. The request stays empty.
EqBandResult Refuse(const DevImage& image, DevRecord& record, BandRow& outEqType, int j)
{
    EqBandResult result{std::nullopt, EqBandFromImage(image, j), {}};
    RestoreEqBand(image, record, outEqType, j);
    result.tip = EqOutputTip(record, j / 5);
    return result;
}
} // namespace

double EqGainDb(int position)
{
    return (EqGainPositions - position) / 2.0 - 12;
}

void ShowEqValues(EqBandView& view, int position, int q)
{
    view.gainPosition = position;
    view.qIndex = q;
    view.gainText = model::NumberText(EqGainDb(position));
    view.qText = model::NumberText(q * 0.1 + 0.4);
    view.bandwidthText = model::NumberText(model::BwTable[q]);
}

void PlaceEqMarker(EqBandView& view, double gainDb, double f)
{
    // A higher gain lowers markerTop, so the marker rises; MarkerHalf centres it on the point.
    view.markerTop =
        static_cast<float>(model::GraphMidY - (gainDb + 0.1) * MarkerTwipsPerDb + model::MarkerHalf);
    // The left edge is logarithmic from 20 Hz: 20 Hz sits at 0, and 200 Hz sits one TwipsPerDecade
    // further right.
    view.markerLeft = static_cast<float>(model::Log10(f / 20) * model::TwipsPerDecade - model::MarkerHalf);
}

QString EqTypeCaption(int type)
{
    if (type < 0 || type >= static_cast<int>(model::FilterTypeNames.size()))
        return {};
    return model::FilterTypeNames[type];
}

// An unreadable text is replaced by the stored frequency before clamping, so the band keeps its
// old frequency.
double EqBandFrequency(const DevImage& image, int a, const QString& typed)
{
    QString text = typed;
    if (!model::ParseNumber(text))
        text = QString::number(StoredFrequency(image, a + 1));
    return model::WholePart(model::ParseNumber(ClampFrequencyText(text)).value_or(LowestFrequency));
}

void RestoreEqBand(const DevImage& image, DevRecord& record, BandRow& outEqType, int j)
{
    CheckBand(j);
    const int a = model::MemEqBand[j];
    const EqBandView view = EqBandFromImage(image, j);
    outEqType[j] = image.Mem[a];
    // Band j = 7 belongs to output 1 and reads bit 2 of that output's mask.
    record.BandByp[j] = (image.Mem[model::MemEqBypMask[j / 5]] >> (j % 5) & 1) ? 1.0 : 0.0;
    record.BandFreq[j] = BoundedFrequency(image, a + 1);
    record.BandQ[j] = model::ParseNumber(view.qText).value_or(0.4);
    // A bypassed band is recorded at 0 dB, so the curve and the tip treat it as flat.
    record.BandGain[j] = record.BandByp[j] != 0 ? 0.0 : EqGainDb(view.gainPosition);
}

QString EqOutputTip(const DevRecord& record, int o)
{
    for (int b = 0; b < BandsPerOutput; ++b)
        if (record.BandGain[5 * o + b] != 0)
            return QStringLiteral("~~~~~~");
    return QStringLiteral("Flat");
}

bool PeakingAdmitted(double f, double q)
{
    // r < 24000 keeps x below pi/2, where tan rises, so tan x < 1 asks for f / q under about
    // 12000. With f = 13000, Q 1 gives tan(0.851) ≈ 1.14 and is refused, while Q 1.2 is admitted.
    const double r = f / q;
    const double x = f * ProcessorPi / q / SampleRate;
    const double t = std::tan(x);
    return r < 24000 && t - 1 < 0 && t + 1 > 0;
}

EqBandEntry ReadEqBand(const DevImage& image, int a, int type, const EqBandControls& controls)
{
    EqBandEntry e;
    e.position = std::clamp(controls.gainPosition, 0, EqGainPositions);
    e.qIndex = std::clamp(controls.qIndex, 0, EqLastQIndex);
    e.frequency = EqBandFrequency(image, a, controls.frequencyText);
    ShowEqValues(e.view, e.position, e.qIndex);
    e.view.frequencyText = model::NumberText(e.frequency);
    // The Q as its text reads back, as the limit and the curve take it.
    e.q = model::ParseNumber(e.view.qText).value_or(0.4);
    // Only type 0 meets the peaking limit; any other type is admitted unchecked.
    e.admitted = type != 0 || PeakingAdmitted(e.frequency, e.q);
    e.view.type = type;
    e.view.typeCaption = EqTypeCaption(type);
    PlaceEqMarker(e.view, EqGainDb(e.position), e.frequency);
    return e;
}

void StoreEqBand(DevImage& image, int a, int type, const EqBandEntry& entry)
{
    // PutLong writes the frequency big-endian into the shared SplitBuf[0..3], so it must run
    // before these reads. Bytes 2 and 3 are the low 16 bits: 1000 Hz stores 3 and 232.
    PutLong(entry.frequency, 0);
    image.Mem[a] = static_cast<uint8_t>(type);
    image.Mem[a + 1] = SplitBuf[2];
    image.Mem[a + 2] = SplitBuf[3];
    image.Mem[a + 3] = static_cast<uint8_t>(entry.qIndex);
    // The gain byte is inverted: position 0 (+12 dB) stores 48, and position 48 (-12 dB) stores 0.
    // EqBandViewAt undoes this.
    image.Mem[a + 4] = static_cast<uint8_t>(EqGainPositions - entry.position);
}

uint8_t EqBypassMask(const double* bypassed, int count)
{
    // Flags {0, 1, 0, 0, 1} set bits 1 and 4, giving mask 18.
    uint8_t mask = 0;
    for (int b = 0; b < count; ++b)
        if (bypassed[b] != 0)
            mask = static_cast<uint8_t>(mask | 1u << b);
    return mask;
}

EqBandResult SetEqBand(DevImage& image, DevRecord& record, BandRow& outEqType, int j,
                       const EqBandControls& controls)
{
    CheckBand(j);
    const int o = j / 5;
    const int a = model::MemEqBand[j];
    const EqBandEntry e = ReadEqBand(image, a, outEqType[j], controls);
    // A refused band writes nothing to the image and sends no frame.
    if (!e.admitted)
        return Refuse(image, record, outEqType, j);

    record.BandFreq[j] = e.frequency;
    record.BandGain[j] = record.BandByp[j] != 0 ? 0.0 : EqGainDb(e.position);
    record.BandQ[j] = e.q;
    // The mask is rebuilt from all five flags of the output, so a bypass flipped by
    // ToggleEqBandBypass reaches the image here, before the frame is built from it.
    image.Mem[model::MemEqBypMask[o]] = EqBypassMask(&record.BandByp[5 * o], BandsPerOutput);
    StoreEqBand(image, a, outEqType[j], e);
    return {devlink::EqBandRequest(image, j), e.view, EqOutputTip(record, o)};
}

EqBandView EqBandFromImage(const DevImage& image, int j)
{
    CheckBand(j);
    return EqBandViewAt(image, model::MemEqBand[j]);
}

EqBandView EqBandViewAt(const DevImage& image, int a)
{
    EqBandView view;
    const int f = BoundedFrequency(image, a + 1);
    // The Q index and gain byte are bounded to 96 and 48; the type byte passes through unchecked.
    const int q = std::min<int>(image.Mem[a + 3], EqLastQIndex);
    const int g = std::min<int>(image.Mem[a + 4], EqGainPositions);
    ShowEqValues(view, EqGainPositions - g, q);
    view.frequencyText = QString::number(f);
    view.type = image.Mem[a];
    view.typeCaption = EqTypeCaption(view.type);
    PlaceEqMarker(view, EqGainDb(view.gainPosition), f);
    return view;
}

int EqGainPosition(double typedDb)
{
    const double g = SnapHalfDb(std::clamp(typedDb, -12.0, 12.0));
    // A snapped +3.5 dB gives (3.5 + 12) x 2 = 31, so the position is 48 - 31 = 17, which EqGainDb
    // maps back to +3.5 dB.
    return EqGainPositions - static_cast<int>(model::NearestInt((g + 12) * 2));
}

bool ToggleEqBandBypass(DevRecord& record, int j)
{
    CheckBand(j);
    // Only the record changes here. The image mask and the frame follow on the next SetEqBand.
    record.BandByp[j] = record.BandByp[j] == 0 ? 1.0 : 0.0;
    return record.BandByp[j] != 0;
}

void SetEqCursorShown(DevImage& image, int o, bool shown)
{
    if (o < 0 || o > 7)
        throw std::out_of_range("output index out of range");
    // View flags 30..37 hold the marker state of outputs 0..7.
    constexpr int FirstOutputFlag = 30;
    image.ViewFlags[FirstOutputFlag + o] = shown ? 1 : 0;
}

FlatEqResult FlatEq(int slot, DevImage& image, DevRecord& record, BandRow& outEqType, int o,
                    const std::array<EqBandControls, 5>& bands)
{
    if (o < 0 || o > 7)
        throw std::out_of_range("output index out of range");
    FlatEqResult result;
    for (int b = 0; b < BandsPerOutput; ++b) {
        EqBandControls flat = bands[b];
        flat.gainPosition = EqFlatPosition;
        result.bands[b] = SetEqBand(image, record, outEqType, 5 * o + b, flat);
        // A refused band has no request, so nothing is sent and the loop moves on. A failed
        // exchange stops the loop and leaves the later bands empty.
        if (result.bands[b]->request && SendRequest(slot, *result.bands[b]->request) == SetStatus::Failed) {
            result.status = SetStatus::Failed;
            break;
        }
    }
    return result;
}

} // namespace params
