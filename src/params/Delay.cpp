// Output delay bytes, texts and samples.
#include "params/Delay.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Quantisers.h"

#include <algorithm>
#include <stdexcept>

namespace params {

using model::DevImage;

namespace {
constexpr int SamplesPerMs = 48;
// The texts count a fine step as 0.0208 ms (not 1/48 ms), so 24 steps show as
// 0.499 ms, and a metre as 0.34 ms of sound.
constexpr int64_t FineTenThousandths = 208;
constexpr int64_t MetresPerThousandMs = 340;
constexpr double FineStepMs = 0.0208;
constexpr double MsPerMetre = 0.34;
constexpr double LastTypedMetres = 129.53932;
constexpr double LastTypedMs = 380.9981;

int CheckOutput(int o)
{
    if (o < 0 || o > 7)
        throw std::out_of_range("output index out of range");
    return o;
}

// The delay in whole thousandths of a millisecond, cut as decimal arithmetic
// cuts it: doubles would make 1 ms and 40 steps 1.8319999 and show 1.831.
int64_t Thousandths(int ms, int fine)
{
    return int64_t{ms} * 1000 + fine * FineTenThousandths / 10;
}
} // namespace

bool DelayInMetres(double unit)
{
    return unit == 1;
}

DelayTexts ShownDelay(int ms, int fine, double unit)
{
    const bool metres = DelayInMetres(unit);
    const QString& unitText = model::DelayUnitText[metres ? 1 : 0];
    const int64_t t = Thousandths(ms, fine);
    // metres in whole hundredths: t / 1000 ms x 0.34 m/ms x 100
    const QString text = metres
                             ? model::NumberText(static_cast<double>(t * MetresPerThousandMs / 10000) / 100)
                             : model::NumberText(static_cast<double>(t) / 1000);
    return {"Delay [" + unitText + " ]", text, text + unitText};
}

int32_t DelaySamplesOf(int ms, int fine, bool bypassed)
{
    return bypassed ? 0 : SamplesPerMs * ms + fine;
}

DelayResult SetDelay(DevImage& image, model::DevRecord& record, const OutputRow& delayByp, int o, int ms,
                     int fine)
{
    const int d = model::MemDelay[CheckOutput(o)];
    ms = std::clamp(ms, 0, DelayLastMs);
    fine = std::clamp(fine, 0, DelayLastFine);
    record.DelayCoarse[o] = ms;
    record.DelayFine[o] = fine;
    PutLong(ms, 0);
    image.Mem[d] = SplitBuf[2];
    image.Mem[d + 1] = SplitBuf[3];
    image.Mem[d + 2] = static_cast<uint8_t>(fine);
    return {devlink::OutDelayRequest(image, o), ShownDelay(ms, fine, record.DelayUnit),
            DelaySamplesOf(ms, fine, delayByp[o] != 0)};
}

DelayBypassResult ToggleDelayBypass(DevImage& image, OutputRow& delayByp, int o)
{
    CheckOutput(o);
    delayByp[o] = delayByp[o] != 0 ? 0 : 1;
    image.Mem[model::MemDelayBypMask] = MaskOf(delayByp);
    // The samples follow the delay the frame carries, so the graph no longer
    // shows the delay as it was before the toggle.
    const DelaySteps delay = DelayFromImage(image, o);
    return {devlink::OutDelayRequest(image, o), delayByp[o] != 0,
            DelaySamplesOf(delay.ms, delay.fine, delayByp[o] != 0)};
}

DelaySteps DelayFromTyped(double typed, double unit)
{
    double time =
        DelayInMetres(unit) ? std::min(typed, LastTypedMetres) / MsPerMetre : std::min(typed, LastTypedMs);
    if (!(time >= 0)) // below zero, or not a number
        time = 0;
    // The whole milliseconds as decimal arithmetic finds them: 3.4 m is 10 ms,
    // though 3.4 / 0.34 is 9.999999999999998 in doubles. Millionths of a ms lie
    // far below one fine step.
    time = model::Nearest(time * 1e6) / 1e6;
    const double ms = model::WholePart(time);
    const int64_t fine = model::NearestInt((time - ms) / FineStepMs);
    return {std::clamp(static_cast<int>(ms), 0, DelayLastMs),
            static_cast<int>(std::clamp<int64_t>(fine, 0, DelayLastFine))};
}

DelaySteps DelayFromImage(const DevImage& image, int o)
{
    const int d = model::MemDelay[CheckOutput(o)];
    return {std::min(image.Mem[d] * 256 + image.Mem[d + 1], DelayLastMs),
            std::min<int>(image.Mem[d + 2], DelayLastFine)};
}

} // namespace params
